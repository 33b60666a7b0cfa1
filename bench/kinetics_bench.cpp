// Time per call of the rate-constant routines on the reference chromatogram.
#include <benchmark/benchmark.h>

#include "../tests/kinetics/ReferenceRecords.h"
#include "kinetics/Kinetics.h"

namespace {

using kinetra::KinDataRec;

// The reference chromatogram with the response factors f(A) = 1, f(B) = 2.
KinDataRec reference(double h1, double h2) {
    KinDataRec r = kinetra::reference(h1, h2);
    r.fa = 1;
    r.fb = 2;
    return r;
}

void BM_Enantiomerization(benchmark::State& state) {
    const KinDataRec base = reference(100, 90);
    for (auto _ : state) {
        KinDataRec r = base;
        kinetra::Enantiomerization(r);
        benchmark::DoNotOptimize(r.kdc);
    }
}
BENCHMARK(BM_Enantiomerization);

// A higher: the scan runs rising up to the limit (about 10 000 residuals).
void BM_IsomerizationRising(benchmark::State& state) {
    const KinDataRec base = reference(100, 90);
    for (auto _ : state) {
        KinDataRec r = base;
        kinetra::Isomerization(r, false);
        benchmark::DoNotOptimize(r.kdc);
    }
}
BENCHMARK(BM_IsomerizationRising);

// B higher: the scan ends at its 60th step where the residual falls.
void BM_IsomerizationFalling(benchmark::State& state) {
    const KinDataRec base = reference(90, 100);
    for (auto _ : state) {
        KinDataRec r = base;
        kinetra::Isomerization(r, false);
        benchmark::DoNotOptimize(r.kdc);
    }
}
BENCHMARK(BM_IsomerizationFalling);

void BM_Reaction(benchmark::State& state) {
    const KinDataRec base = reference(100, 90);
    for (auto _ : state) {
        KinDataRec r = base;
        kinetra::Reaction(r, false);
        benchmark::DoNotOptimize(r.kdc);
    }
}
BENCHMARK(BM_Reaction);

}  // namespace
