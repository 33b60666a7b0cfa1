#pragma once
// Small rows and table files shared by the data-set tests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "common/TextDecoding.h"
#include "kinetics/KinDataRec.h"

namespace kinetra::test {

// The worked example of the rate-constant routines: kdc about 1.01E-3 1/s (R/S) or
// 1.36E-3 1/s (E/Z without backward term). km = 0 and ks1 = kdc (k1 + 1) / k1 put the
// simulation's ksim close to the evaluated constant.
inline KinDataRec exampleRow(const std::string& kind, const std::string& name = "row") {
    KinDataRec r;
    r.filename = name;
    r.model = "Plate Model";
    r.typ = kind;
    r.t0 = 1;
    r.trA = 10;
    r.trB = 12;
    r.k1 = 9;
    r.k2 = 11;
    r.ca0 = 1E-8;
    r.cb0 = 1E-8;
    r.wh1 = 15;
    r.wh2 = 18;
    r.n1 = 4000;
    r.n2 = 6000;
    r.h1 = 100;
    r.hp = 20;
    r.h2 = 90;
    r.a1 = 50;
    r.a2 = 50;
    r.ks1 = kind == kKindEnantiomerization ? 1.12E-3 : 1.51E-3;
    r.ks_1 = r.ks1;
    r.km = 0;
    r.threshold = 0.1;
    r.alpha = 1.2;
    r.r = 1.5;
    return r;
}

// A file in the test's temporary folder holding `contents`; removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string& contents, const std::string& suffix = ".tab") {
        static std::atomic<int> counter{0};
        path_ = ::testing::TempDir() + "kinetra_ds_" + std::to_string(::getpid()) + "_" +
                std::to_string(counter++) + suffix;
        writeFileAtomic(path_, contents);
    }
    ~TempFile() { std::remove(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace kinetra::test
