/*
 * Implements the helpers the kinetra-cli commands share. Inputs are read whole, and folder
 * arguments expand to their sorted chromatogram files. Outputs go to standard output, or
 * atomically to a file that is replaced only on request. parallelFor hands out indices through a
 * shared atomic counter to a pool that includes the calling thread, then rethrows the first
 * exception once all workers have joined. The record, activation and tsv helpers fix the field
 * order and number text that both the tsv and the JSON outputs build on.
 */
#include "cli/CliSupport.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <limits>
#include <mutex>
#include <thread>

#include "chromatogram/ChromatogramImport.h"
#include "cli/Json.h"
#include "common/ArithmeticError.h"
#include "common/NumberFormat.h"
#include "common/TextDecoding.h"
#include "kinetics/Eyring.h"

namespace kinetra::cli {

std::string readInputBytes(const std::string& name) {
    if (name == kStdinName) {
        // Reads standard input to its end; only a bad stream counts as a failure.
        std::string bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
        if (std::cin.bad()) throw std::runtime_error("Cannot read standard input");
        return bytes;
    }
    return readFileBytes(name);
}

std::vector<std::string> expandChromatogramInputs(const std::vector<std::string>& names) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const std::string& name : names) {
        std::error_code ec;
        // "-" is never looked up as a folder; a listing error lands in ec, which is checked after
        // the loop.
        if (name != kStdinName && fs::is_directory(name, ec)) {
            std::vector<std::string> inFolder;
            for (const fs::directory_entry& entry : fs::directory_iterator(name, ec)) {
                std::error_code fileEc;
                // Only regular files are taken, and an entry whose type cannot be read is skipped.
                if (!entry.is_regular_file(fileEc)) continue;
                const std::string fileName = entry.path().filename().string();
                if (isChromatogramFileName(fileName)) inFolder.push_back(entry.path().string());
            }
            // A folder that cannot be listed is kept as a name, so that reading it reports why.
            if (ec) {
                files.push_back(name);
                continue;
            }
            // Sorted within each folder; folders and plain names keep their command-line order.
            std::sort(inFolder.begin(), inFolder.end());
            files.insert(files.end(), inFolder.begin(), inFolder.end());
        } else {
            files.push_back(name);
        }
    }
    return files;
}

void writeOutput(const std::string& path, std::string_view text, bool force) {
    // Standard output is flushed at once, so a write failure is caught here rather than at exit.
    if (path.empty() || path == kStdinName) {
        std::cout << text;
        std::cout.flush();
        if (!std::cout) throw std::runtime_error("Cannot write standard output");
        return;
    }
    std::error_code ec;
    // Without force, an existing path stops the write before anything is touched.
    if (!force && std::filesystem::exists(path, ec))
        throw std::runtime_error("File " + path + " exists; nothing written (use --force to replace it)");
    writeFileAtomic(path, text);
}

void printError(std::string_view where, std::string_view message) {
    std::cerr << "kinetra-cli: ";
    // System messages name the file already ("Cannot open file x.dat: ..."); a name as
    // short as "-" could be found in any message, so it is always put in front.
    const bool named = where.size() > 1 && message.find(where) != std::string_view::npos;
    if (!where.empty() && !named) std::cerr << where << ": ";
    std::cerr << message << '\n';
}

void printNote(std::string_view where, std::string_view message) {
    std::cerr << "kinetra-cli: note: ";
    if (!where.empty()) std::cerr << where << ": ";
    std::cerr << message << '\n';
}

int resolveJobs(int requested) {
    if (requested > 0) return requested;
    // hardware_concurrency may return 0 when it is unknown, so one thread is the fallback.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

void parallelFor(int count, int jobs, const std::function<void(int)>& fn) {
    // There are never more threads than items: jobs 8 with count 3 gives 3 threads, and count 0
    // gives 1 thread and no call.
    const int threads = std::max(1, std::min(jobs, count));
    if (threads <= 1) {
        for (int i = 0; i < count; ++i) fn(i);
        return;
    }
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto worker = [&] {
        // next++ is an atomic fetch-and-add, so each index goes to exactly one worker, and a
        // worker stops at its first index past count.
        for (int i = next++; i < count; i = next++) {
            try {
                fn(i);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads - 1));
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    // The calling thread is the last worker, which is why only threads - 1 new threads are
    // started.
    worker();
    for (std::thread& t : pool) t.join();
    // Rethrown only after every thread has joined, so no worker still uses fn or the captured
    // locals.
    if (failure) std::rethrow_exception(failure);
}

std::vector<RecordField> recordFields(const KinDataRec& rec) {
    using T = RecordField::Type;
    const auto text = [](const char* name, const std::string& v) { return RecordField{name, T::Text, v}; };
    const auto num = [](const char* name, double v) { return RecordField{name, T::Number, {}, v}; };
    // The tsv header, the tsv rows and the JSON keys all take this order, so a field added here
    // appears in all three.
    return {
        text("filename", rec.filename), text("model", rec.model), text("typ", rec.typ),
        num("t0", rec.t0), num("trA", rec.trA), num("trB", rec.trB), num("k1", rec.k1),
        num("k2", rec.k2), num("ca0", rec.ca0), num("cb0", rec.cb0), num("wh1", rec.wh1),
        num("wh2", rec.wh2), num("n1", rec.n1), num("n2", rec.n2), num("h1", rec.h1),
        num("hp", rec.hp), num("h2", rec.h2), num("a1", rec.a1), num("a2", rec.a2),
        num("ks1", rec.ks1), num("ks_1", rec.ks_1), num("km", rec.km), num("km_1", rec.km_1),
        num("ksim", rec.ksim), num("ksim_1", rec.ksim_1), num("kdc", rec.kdc),
        num("threshold", rec.threshold), num("alpha", rec.alpha), num("r", rec.r),
        num("ratioAB", rec.ratioAB), num("fa", rec.fa), num("fb", rec.fb),
        RecordField{"good", T::Flag, {}, 0, rec.good},
    };
}

double backwardConstant(const KinDataRec& rec) {
    // An overflowing product is shown as an infinite value (null in JSON) rather than
    // stopping the output of the other rows.
    try {
        // kdc times ratioAB; checkedMul reports overflow with ArithmeticError, which is caught
        // below.
        return checkedMul(rec.kdc, rec.ratioAB);
    } catch (const ArithmeticError&) {
        return std::numeric_limits<double>::infinity();
    }
}

ActivationValues activationValues(const KinDataRec& rec, std::optional<double> temperature) {
    ActivationValues v;
    // Absent without a temperature, for a row not accepted, and for kdc not above 0; the negated
    // test also turns away NaN.
    if (!temperature || !rec.good || !(rec.kdc > 0)) return v;
    try {
        v.dG = GibbsActivationEnergy(rec.kdc, *temperature);
        v.halfLife = HalfLife(rec.kdc);
        v.present = true;
    } catch (const ArithmeticError&) {
        // Reset, so that a dG computed before HalfLife threw is not shown as present.
        v = {};
    }
    return v;
}

std::string tsvActivation(const ActivationValues& a) {
    // An absent value still gets its two tabs, so every row keeps the column count of the header.
    return a.present ? '\t' + tsvNumber(a.dG) + '\t' + tsvNumber(a.halfLife) : std::string("\t\t");
}

void writeActivationJson(JsonWriter& json, const ActivationValues& a) {
    json.key("dG_kJ_per_mol");
    if (a.present) json.value(a.dG); else json.null();
    json.key("half_life_s");
    if (a.present) json.value(a.halfLife); else json.null();
}

std::string lineList(const std::vector<int>& lines) {
    std::string text;
    // Thirteen numbers give the first ten followed by " and 3 more".
    const size_t shown = std::min<size_t>(lines.size(), 10);
    for (size_t i = 0; i < shown; ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(lines[i]);
    }
    if (lines.size() > shown) text += " and " + std::to_string(lines.size() - shown) + " more";
    return text;
}

std::string tsvNumber(double value) { return formatPrecise(value); }

std::string tsvText(std::string_view text) {
    std::string out(text);
    // Keeps each record on one line and each field in its own column.
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

}  // namespace kinetra::cli
