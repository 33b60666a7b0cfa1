// Data sets: importing a large table and evaluating many rows on one core and on all
// cores. Targets: a 100,000-row table imported in under 0.5 s; 100,000 R/S rows
// evaluated in under 0.1 s; 10,000 E/Z rows with every core busy.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/TextDecoding.h"
#include "datasets/DataSetCommands.h"
#include "datasets/DataSetEvaluation.h"
#include "datasets/DataSetGenerator.h"
#include "datasets/DataSetTable.h"

namespace {

using namespace kinetra;

// `count` rows made from a smaller set of distinct simulated rows, renamed one by one.
std::vector<KinDataRec> manyRows(const char* kind, int count) {
    DataSetGeneratorOptions options;
    options.kind = kind;
    options.rows = 1000;
    options.seed = 4242;
    const std::vector<KinDataRec> distinct = generateDataSetRows(options);
    std::vector<KinDataRec> rows;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        KinDataRec r = distinct[static_cast<size_t>(i) % distinct.size()];
        r.filename = "sim" + std::to_string(i + 1);
        rows.push_back(std::move(r));
    }
    return rows;
}

// The 100,000-row table, written once and removed when the program ends.
struct LargeTable {
    std::string path = "/tmp/kinetra_bench_dataset_100000.tab";
    LargeTable() { writeFileAtomic(path, formatDataSetTable(manyRows(kKindEnantiomerization, 100000), true)); }
    ~LargeTable() { std::remove(path.c_str()); }
};

const std::string& largeTablePath() {
    static const LargeTable table;
    return table.path;
}

void BM_OpenTable100000Rows(benchmark::State& state) {
    const std::string& path = largeTablePath();
    for (auto _ : state) {
        SharedState shared;
        const DataSetCommandResult res = openDataSet(shared, path, 20);
        if (res.outcome != DataSetOutcome::Read || shared.DDataLength != 100000)
            state.SkipWithError("table not read");
        benchmark::DoNotOptimize(shared.DData.data());
    }
    state.counters["rows/s"] = benchmark::Counter(100000.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpenTable100000Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

void evaluateRows(benchmark::State& state, const char* kind, int count) {
    const int threads = static_cast<int>(state.range(0));
    std::vector<KinDataRec> rows = manyRows(kind, count);
    for (auto _ : state) {
        // Every pass recomputes each row from its retention data.
        const RowPassResult res = evaluateDataSetRows(rows, kind, true, 20, threads);
        if (res.failed) state.SkipWithError(res.errorText.c_str());
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["threads"] = threads;
    state.counters["rows/s"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}

void BM_EvaluateRs100000Rows(benchmark::State& state) {
    evaluateRows(state, kKindEnantiomerization, 100000);
}
BENCHMARK(BM_EvaluateRs100000Rows)->Arg(1)->Arg(0)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EvaluateEz10000Rows(benchmark::State& state) {
    evaluateRows(state, kKindIsomerization, 10000);
}
BENCHMARK(BM_EvaluateEz10000Rows)->Arg(1)->Arg(0)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
