// The Single Chromatogram tab with a trace of 1,000,000 samples, offscreen:
//  - a click on a spin button (the noise level) evaluates again and redraws the chart
//    (target: under 50 ms), for R/S and for E/Z with its residual chart;
//  - a click in the file list reads the file and draws it (target: under 0.5 s).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QListView>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <memory>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include "chromatogram/SyntheticChromatogram.h"
#include "chromatogram/ui/ChromatogramChart.h"
#include "chromatogram/ui/ChromatogramWorkbench.h"
#include "chromatogram/ui/ResidualChart.h"
#include "chromatogram/ui/SingleChromatogramTab.h"

using namespace kinetra;
using namespace kinetra::ui;

namespace {

struct Fixture {
    QTemporaryDir dir;
    SharedState state;
    SimpleStatusPanels status;
    QWidget window;
    SingleChromatogramTab* tab = nullptr;

    Fixture() {
        SyntheticChromatogramParams p;
        p.tEnd = 20.0;
        p.dt = 20.0 / 999999.0;  // 1,000,000 samples
        QFile file(dir.filePath(QStringLiteral("million.txt")));
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the trace");
        file.write(QByteArray::fromStdString(syntheticChromatogramText(p)));
        file.close();

        window.resize(1280, 900);
        auto* layout = new QVBoxLayout(&window);
        tab = new SingleChromatogramTab(state, status, &window);
        layout->addWidget(tab);
        window.show();
        tab->setCurrentFolder(dir.path());
        auto* list = tab->findChild<QListView*>(QStringLiteral("ShellListView1"));
        auto* model = qobject_cast<QFileSystemModel*>(list->model());
        const QModelIndex index = model->index(dir.filePath(QStringLiteral("million.txt")));
        list->setCurrentIndex(index);
        if (tab->selectedFilePath().isEmpty()) qFatal("the trace is not selected");
        tab->workbench()->ShellListView1Click();
        if (tab->workbench()->data2D().size() != 1000000) qFatal("the trace was not read");
    }
};

// Built on first use (inside the running application) and destroyed before the
// application, which removes the temporary 19 MB trace file.
std::unique_ptr<Fixture> gFixture;

Fixture& fixture() {
    if (!gFixture) gFixture = std::make_unique<Fixture>();
    return *gFixture;
}

void spinClick(benchmark::State& st, const char* radio) {
    Fixture& f = fixture();
    f.tab->findChild<QRadioButton*>(QLatin1String(radio))->click();
    auto* noise = f.tab->findChild<QSpinBox*>(QStringLiteral("Edit11"));
    ChromatogramWorkbench* wb = f.tab->workbench();
    int step = 1;
    for (auto _ : st) {
        noise->stepBy(step);  // evaluates again
        step = -step;
        wb->chart4()->replot();
        if (wb->chart8()->isVisible()) wb->chart8()->replot();
    }
    if (f.state.DData.empty() || !f.state.DData[0].good) st.SkipWithError("no rate constant");
}

void BM_SpinClickEnantiomerization(benchmark::State& st) { spinClick(st, "RadioButton1"); }
void BM_SpinClickIsomerization(benchmark::State& st) { spinClick(st, "RadioButton2"); }

void BM_LoadAndDraw(benchmark::State& st) {
    Fixture& f = fixture();
    ChromatogramWorkbench* wb = f.tab->workbench();
    for (auto _ : st) {
        wb->ShellListView1Click();
        wb->chart4()->replot();
    }
    st.counters["samples"] = static_cast<double>(wb->data2D().size());
}

}  // namespace

BENCHMARK(BM_SpinClickEnantiomerization)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpinClickIsomerization)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndDraw)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gFixture.reset();
    return 0;
}
