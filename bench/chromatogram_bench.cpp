// Throughput of the chromatogram core: file import, detection and measurement, spline.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "chromatogram/ChromatogramImport.h"
#include "chromatogram/CubicSpline.h"
#include "chromatogram/PeakDetection.h"
#include "chromatogram/SyntheticChromatogram.h"
#include "common/TextDecoding.h"

// Heap accounting, to report the spline's peak working memory per sample.
namespace {
// gLive is the number of heap bytes currently allocated through the replaced operators. gPeak is
// the high-water mark of gLive since it was last reset.
std::atomic<long long> gLive{0}, gPeak{0};
void noteAlloc(std::size_t n) {
    // The `+=` on the atomic returns the new total, so `now` includes this allocation.
    const long long now = gLive += static_cast<long long>(n);
    long long peak = gPeak.load();
    // On failure compare_exchange_weak reloads `peak`, so the loop ends once gPeak is at least
    // `now`, even when other threads race.
    while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
    }
}
}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    // Sixteen extra bytes hold the requested size in front of the block, so delete can subtract it
    // from gLive. The 16-byte offset keeps the returned pointer on a 16-byte boundary whenever
    // malloc's is.
    void* p = std::malloc(n + 16);
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = n;
    noteAlloc(n);
    return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    char* base = static_cast<char*>(p) - 16;
    // Uses the size stored in the prefix, not any caller-given size, so live bytes return exactly
    // to their earlier value.
    gLive -= static_cast<long long>(*reinterpret_cast<std::size_t*>(base));
    std::free(base);
}
// The sized form ignores its argument and goes through the prefix like every other delete.
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using namespace kinetra;

SyntheticChromatogramParams paramsFor(std::size_t samples) {
    SyntheticChromatogramParams p;
    // The step is chosen so that `samples` points starting at 0 end at tEnd; for 100000 samples,
    // dt = 2E-4 and tEnd = 19.9998. `samples` must be at least 1, or the unsigned subtraction
    // wraps.
    p.dt = 20.0 / static_cast<double>(samples);
    p.tEnd = p.dt * static_cast<double>(samples - 1);
    return p;
}

const std::string& millionLineFile() {
    // Built once on first call and shared by both import benchmarks; it is first touched before
    // their timed loops.
    static const std::string text = syntheticChromatogramText(paramsFor(1000000));
    return text;
}

void BM_ImportTwoColumnMillionLines(benchmark::State& state) {
    const std::string& text = millionLineFile();
    for (auto _ : state) {
        TDataArray d = ReadChromatogram(text);
        benchmark::DoNotOptimize(d.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ImportTwoColumnMillionLines)->Unit(benchmark::kMillisecond);

void BM_ImportFileFromDisk(benchmark::State& state) {
    // The process id in the name keeps concurrent runs from sharing a file.
    const std::string path = "/tmp/kinetra-bench-" + std::to_string(::getpid()) + ".txt";
    writeFileAtomic(path, millionLineFile());
    for (auto _ : state) {
        TDataArray d = ImportChromatogramFile(path);
        benchmark::DoNotOptimize(d.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(millionLineFile().size()));
    std::remove(path.c_str());
}
BENCHMARK(BM_ImportFileFromDisk)->Unit(benchmark::kMillisecond);

void BM_DetectAndMeasure(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const TDataArray d = ReadChromatogram(syntheticChromatogramText(paramsFor(n)));
    PeakMarkers markers;
    for (auto _ : state) {
        // Detection spans the whole trace, and the markers object is reused on every pass.
        const PeakMeasurement m = DetectPeaks(d, d.front().x, d.back().x, DetectionParams{}, &markers);
        if (!m.found) state.SkipWithError("peaks not found");
        benchmark::DoNotOptimize(m);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
}
BENCHMARK(BM_DetectAndMeasure)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_CalcCubicSpline(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0));
    const TDataArray d = makeSyntheticChromatogram(paramsFor(n));
    TCubicSplineArray src(n);
    // Times are scaled by 100 before the spline, and the values are copied unchanged.
    for (std::size_t i = 0; i < n; ++i) src[i] = {100 * d[i].x, d[i].y};
    const int m = static_cast<int>(5 * n);
    // dst is allocated before measuring, so only memory taken inside CalcCubicSpline counts.
    TCubicSplineArray dst(static_cast<std::size_t>(m));
    long long peakWork = 0;
    for (auto _ : state) {
        const long long before = gLive.load();
        // Resetting the peak to the current live total makes peakWork the call's own extra memory;
        // the value kept is the last iteration's.
        gPeak = before;
        CalcCubicSpline(src, m, 0.2, dst);
        peakWork = gPeak.load() - before;
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
    // Working memory beyond src and the caller's dst, per sample; a band row is 88 bytes.
    state.counters["peak_bytes_per_sample"] = static_cast<double>(peakWork) / static_cast<double>(n);
    // Example: 8.8 MB of work for 100000 samples is 88 bytes per sample, which is one band row.
    state.counters["band_rows_per_sample"] = static_cast<double>(peakWork) / static_cast<double>(n) / 88.0;
}
BENCHMARK(BM_CalcCubicSpline)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
