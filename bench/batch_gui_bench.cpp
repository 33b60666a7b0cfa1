// The "Batch Job" tab with a large job: how long the window thread is busy when a
// 100,000-line job is pasted and read, and when it is evaluated and the result table
// replaces it in the pane (layout and a repaint included). Target: under 1 s each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QTextEdit>
#include <QToolButton>
#include <cstdlib>
#include <memory>
#include <string>

#include "batch/ui/BatchJobTab.h"

namespace {

using namespace kinetra;
using namespace kinetra::ui;

QString makeJob(int rows) {
    std::string text = "Benchmark job\nname\tt0\ttrA\ttrB\twh1\twh2\tca0\tcb0\tA/B\th1\thp\th2\tn1\tn2\n";
    for (int i = 0; i < rows; ++i) {
        text += "Run " + std::to_string(i + 1) + "\t1.5\t" + std::to_string(9 + (i % 97) * 0.01) +
                "\t12.25\t15.5\t18\t1\t1.05\t1\t100\t" + std::to_string(15 + (i % 97) * 0.05) +
                "\t90.5\t4000\t6000\n";
    }
    return QString::fromStdString(text);
}

struct Fixture {
    SharedState state;
    SimpleStatusPanels status;
    std::unique_ptr<BatchJobTab> tab;
    Fixture() {
        tab = std::make_unique<BatchJobTab>(state, status);
        tab->resize(1000, 700);
        tab->show();
        QApplication::processEvents();
    }
    // Lets the pane lay out and paint what it now holds, as the event loop would.
    void settle() {
        QApplication::processEvents();
        tab->RichEdit3->viewport()->repaint();
    }
};

void BM_PasteAndRead(benchmark::State& st) {
    Fixture f;
    const QString job = makeJob(static_cast<int>(st.range(0)));
    QApplication::clipboard()->setText(job);
    for (auto _ : st) {
        st.PauseTiming();
        f.tab->ToolButton12->click();
        f.settle();
        st.ResumeTiming();
        f.tab->ToolButton1->click();
        f.settle();
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_PasteAndRead)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EvaluateAndShowResultTable(benchmark::State& st) {
    Fixture f;
    QApplication::clipboard()->setText(makeJob(static_cast<int>(st.range(0))));
    f.tab->ToolButton1->click();
    f.settle();
    for (auto _ : st) {
        f.tab->RunBatchJob->click();
        f.settle();
    }
    st.SetItemsProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_EvaluateAndShowResultTable)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
