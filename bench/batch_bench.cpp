// Batch jobs in the core: reading a large job into rows, running it, writing the result
// table and the RTF round trip of a large pane.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "batch/BatchJob.h"
#include "batch/RichText.h"
#include "common/TextDecoding.h"

namespace {

using namespace kinetra;

// A job of `rows` lines with slightly varying, realistic enantiomerization data.
std::string makeJob(int rows, bool responseFactors) {
    std::string text = "Benchmark job\nname\tt0\ttrA\ttrB\twh1\twh2\tca0\tcb0\tA/B\th1\thp\th2\tn1\tn2\n";
    text.reserve(static_cast<size_t>(rows) * 90);
    for (int i = 0; i < rows; ++i) {
        const int v = i % 97;
        text += "Run ";
        text += std::to_string(i + 1);
        text += "\t1.5\t";
        text += std::to_string(9 + v * 0.01);
        text += "\t12.25\t15.5\t18\t1\t1.05\t1\t100\t";
        text += std::to_string(15 + v * 0.05);
        text += "\t90.5\t4000\t6000";
        if (responseFactors) text += "\t1.02\t0.98";
        text += '\n';
    }
    return text;
}

void BM_ReadBatchJob(benchmark::State& st) {
    const std::string job = makeJob(static_cast<int>(st.range(0)), false);
    for (auto _ : st) {
        BatchReadResult read = readBatchJobText(job, false);
        benchmark::DoNotOptimize(read.rows.data());
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_ReadBatchJob)->Arg(100000)->Unit(benchmark::kMillisecond);

// The whole core path of one pasted job in R/S: lines -> rows -> run -> result table.
// Target: under 0.3 s for 100,000 lines.
void BM_ReadAndRunEnantiomerization(benchmark::State& st) {
    const std::string job = makeJob(static_cast<int>(st.range(0)), false);
    for (auto _ : st) {
        SharedState state;
        ImportBatchJob(state, splitLines(job), false);
        RunBatchJob(state, BatchKind::Enantiomerization, true);
        std::vector<std::string> table = batchResultTable("Benchmark job", state.DData);
        benchmark::DoNotOptimize(table.data());
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_ReadAndRunEnantiomerization)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RunIsomerization(benchmark::State& st) {
    SharedState state;
    const std::string job = makeJob(static_cast<int>(st.range(0)), false);
    for (auto _ : st) {
        st.PauseTiming();
        state.setRows(readBatchJobText(job, false).rows);
        st.ResumeTiming();
        RunBatchJob(state, BatchKind::Isomerization, true);
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_RunIsomerization)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RtfRoundTrip(benchmark::State& st) {
    std::vector<RtfParagraph> lines;
    for (int i = 0; i < st.range(0); ++i)
        lines.push_back({"Run " + std::to_string(i) + "\t 1.013E-0003", i < 2});
    for (auto _ : st) {
        const std::string doc = writeRtf(lines);
        std::vector<RtfParagraph> back = readRtf(doc);
        benchmark::DoNotOptimize(back.data());
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_RtfRoundTrip)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
