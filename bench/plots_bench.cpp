// The plot computations over a data set of 1,000,000 rows: density surface, 2D and 3D
// statistics, each to finish well under 0.2 s.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "plots/Correlation.h"
#include "plots/CorrelationSurface.h"
#include "plots/Statistics.h"

namespace {

using namespace kinetra;

// Deterministic rows looking like an evaluated data set: ksim up to 2E-3 s-1, kdc within
// about 20 % of it, one row in ten without solution.
const std::vector<KinDataRec>& dataSet() {
    static const std::vector<KinDataRec> rows = [] {
        std::vector<KinDataRec> v(1000000);
        std::uint64_t s = 12345;
        auto next = [&s] {
            s = s * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<double>(s >> 11) / 9007199254740992.0;  // [0, 1)
        };
        for (KinDataRec& r : v) {
            r.ksim = 1e-5 + next() * 2e-3;
            r.kdc = r.ksim * (0.8 + 0.4 * next());
            r.h1 = 20 + 80 * next();
            r.h2 = 20 + 80 * next();
            r.good = next() > 0.1;
            r.alpha = 1 + next();
            r.n1 = 1000 + 20000 * next();
            r.n2 = 1000 + 20000 * next();
            r.ca0 = 1;
            r.cb0 = 0.5 + next();
            r.ksim_1 = r.ksim * (0.5 + next());
            r.hp = 30 * next();
            r.r = 3 * next();
        }
        return v;
    }();
    return rows;
}

T3DArray& grid() {
    static T3DArray g;
    return g;
}

void BM_DensitySurface(benchmark::State& state) {
    const auto& rows = dataSet();
    CorrelationSurfaceSettings s;
    s.density = 5;  // stepped down to 4 for the 2E-3 s-1 extent
    for (auto _ : state) {
        CorrelationSurface out = Draw3DCorrelation(rows, true, s, grid());
        benchmark::DoNotOptimize(out.surface.maxY);
    }
}
BENCHMARK(BM_DensitySurface)->Unit(benchmark::kMillisecond);

void BM_Statistics2D(benchmark::State& state) {
    const auto& rows = dataSet();
    Statistics2DSettings s;
    s.quantity = state.range(0) ? "(c0(A)/c0(B))/(k-1/k1)" : "Alpha";
    for (auto _ : state) {
        Statistics2D out = Draw2DStatistics(rows, true, s, grid());
        benchmark::DoNotOptimize(out.series11.data());
    }
}
BENCHMARK(BM_Statistics2D)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Statistics3D(benchmark::State& state) {
    const auto& rows = dataSet();
    Statistics3DSettings s;
    s.quantity = state.range(0) ? "(c0(A)/c0(B))/(k-1/k1)" : "Alpha";
    for (auto _ : state) {
        Statistics3D out = Draw3DStatistics(rows, true, s, grid());
        benchmark::DoNotOptimize(out.surface.maxY);
    }
}
BENCHMARK(BM_Statistics3D)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Regression(benchmark::State& state) {
    const auto& rows = dataSet();
    for (auto _ : state) {
        CorrelationStatistics out = Statistic(rows, true, 100);
        benchmark::DoNotOptimize(out.reportLines.data());
    }
}
BENCHMARK(BM_Regression)->Unit(benchmark::kMillisecond);

}  // namespace
