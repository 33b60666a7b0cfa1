/*
 * Provides the data-set tab: an Evaluation page with a toolbar, a message pane and a per-row
 * chart, followed by the plot pages that DataSetPlotPages adds. Open, Add and Evaluate pass the
 * shared state to openDataSet, addDataSet and evaluateDataSet. The texts they return are written
 * to the status panels and the message pane, and the buttons and row selector are enabled from the
 * outcome. The signals dataSetCleared, rowsReplaced and dataSetEvaluated tell the other views when
 * the rows are about to change, have changed or have been evaluated. The row selector draws a row
 * only after an evaluation has set DataEvaluated, and only inside the current rows.
 */
#include "datasets/ui/DataSetTab.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLocale>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <qcustomplot.h>

#include "common/ArithmeticError.h"
#include "common/ui/ChartExport.h"
#include "common/ui/ChartStyle.h"
#include "common/ui/MessageBox.h"
#include "datasets/DataSetCommands.h"
#include "datasets/DataSetEvaluation.h"
#include "kinetics/ResidualPlot.h"
#include "plots/ui/DataSetPlotPages.h"

namespace kinetra::ui {

namespace {

// The hourglass while a command runs; the normal cursor again however it ends.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    // Qt keeps a stack of override cursors that needs one restore per set, so active_ makes
    // restore idempotent: an early restore before an error box and the destructor never pop twice.
    void restore() {
        if (active_) QApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_ = true;
};

// Axis labels with at most `decimals` decimals and no trailing zeros ("0.##").
class TrimmedTicker : public QCPAxisTicker {
public:
    explicit TrimmedTicker(int decimals) : decimals_(decimals) {}

protected:
    QString getTickLabel(double tick, const QLocale& locale, QChar, int) override {
        // Ticks within 1E-12 of zero become 0, so rounding residue never prints as "-0" or "0.00".
        if (qAbs(tick) < 1E-12) tick = 0;
        QString text = locale.toString(tick, 'f', decimals_);
        const QChar point = locale.decimalPoint().isEmpty() ? QChar('.') : locale.decimalPoint().at(0);
        // Zeros are stripped only after a decimal point, so "100" stays; with 2 decimals "0.50"
        // becomes "0.5" and "1.00" becomes "1".
        if (text.contains(point)) {
            while (text.endsWith(QChar('0'))) text.chop(1);
            if (text.endsWith(point)) text.chop(1);
        }
        return text;
    }

private:
    int decimals_;
};

QColor plotColor(PlotColor c, const QColor& fallback) {
    switch (c) {
        case PlotColor::Blue: return Qt::blue;
        case PlotColor::Red: return Qt::red;
        case PlotColor::Default: break;
    }
    return fallback;
}

void fillCurve(QCPCurve* curve, const std::vector<PlotPoint>& points) {
    QVector<double> t, x, y;
    for (const PlotPoint& p : points) {
        // QCPCurve orders points by t; using the point index as t keeps the given order, which is
        // why the data are passed as already sorted.
        t.push_back(t.size());
        x.push_back(p.x);
        y.push_back(p.y);
    }
    curve->setData(t, x, y, true);
}

char userDecimalSeparator() {
    const QString point = QLocale().decimalPoint();
    // A separator of more than one character or outside ASCII cannot be passed as one char, so '.'
    // is used.
    if (point.size() == 1 && point.at(0).unicode() < 0x80) return point.at(0).toLatin1();
    return '.';
}

QToolButton* toolButton(QToolBar* bar, const char* name, const QString& hint, QStyle::StandardPixmap icon,
                        const QString& text = {}) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setIcon(bar->style()->standardIcon(icon));
    // With no text the hint doubles as the text, and the button shows only its icon.
    b->setText(text.isEmpty() ? hint : text);
    b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    bar->addWidget(b);
    return b;
}

}  // namespace

DataSetTab::DataSetTab(SharedState& state, StatusPanels& status, QWidget* parent)
    : QWidget(parent), state_(state), status_(status) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName("PageControl2");
    PageControl2->addTab(buildEvaluationPage(), QStringLiteral("Evaluation"));
    // The plot pages, filled by the plots of the data set.
    auto* plotPages = new DataSetPlotPages(state_, status_, PageControl2, this);
    connect(this, &DataSetTab::dataSetCleared, plotPages, &DataSetPlotPages::onDataSetCleared);
    // The index counts the Evaluation page as 0, so it selects one of the pages added by
    // DataSetPlotPages.
    PageControl2->setCurrentIndex(5);
    layout->addWidget(PageControl2);
    // Open and Add call through chooseFile_ and treat an empty function, like an empty path, as a
    // cancel.
    chooseFile_ = [this] { return chooseWithDialog(); };
}

QWidget* DataSetTab::buildEvaluationPage() {
    auto* page = new QWidget(PageControl2);
    page->setObjectName("TabSheetEvaluation");
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);

    ToolBar3 = new QToolBar(page);
    ToolBar3->setObjectName("ToolBar3");
    ToolBar3->setIconSize(QSize(22, 22));
    OpenDataSet = toolButton(ToolBar3, "OpenDataSet", "Open Elusim dataset (table)", QStyle::SP_DialogOpenButton);
    AddDataset = toolButton(ToolBar3, "AddDataset", "Add dataset", QStyle::SP_FileDialogNewFolder);
    AddDataset->setEnabled(false);
    ToolBar3->addSeparator();
    Edit2 = new QSpinBox(ToolBar3);
    Edit2->setObjectName("Edit2");
    Edit2->setToolTip("Accepted deviation [%]");
    // The value is the accepted deviation in percent, passed to openDataSet and evaluateDataSet.
    Edit2->setRange(0, 500);
    Edit2->setValue(20);
    ToolBar3->addWidget(Edit2);
    ToolButton43 = toolButton(ToolBar3, "ToolButton43", "Turn on/off principle of micro reversibility",
                              QStyle::SP_BrowserReload);
    ToolButton43->setCheckable(true);
    // Checked means pmr is on when the set is evaluated; the button stays disabled until a read
    // result has a plot available.
    ToolButton43->setChecked(true);
    ToolButton43->setEnabled(false);
    ToolBar3->addSeparator();
    ToolButton4 = toolButton(ToolBar3, "ToolButton4", "Save plot", QStyle::SP_DialogSaveButton);
    ToolButton6 = toolButton(ToolBar3, "ToolButton6", "Print plot", QStyle::SP_FileIcon);
    ToolButton5 = toolButton(ToolBar3, "ToolButton5", "Copy plot", QStyle::SP_FileDialogDetailedView);
    for (QToolButton* b : {ToolButton4, ToolButton6, ToolButton5}) b->setEnabled(false);
    ToolBar3->addSeparator();
    Edit1 = new QSpinBox(ToolBar3);
    Edit1->setObjectName("Edit1");
    Edit1->setToolTip("Select a data set");
    // The range stays 0..0 until a read with a plot available sets it from DDataLength.
    Edit1->setRange(0, 0);
    Edit1->setValue(0);
    Edit1->setEnabled(false);
    ToolBar3->addWidget(Edit1);
    ToolBar3->addSeparator();
    CalculateDataSet = toolButton(ToolBar3, "CalculateDataSet", "Evaluate", QStyle::SP_MediaPlay, "Evaluate");
    CalculateDataSet->setEnabled(false);
    pageLayout->addWidget(ToolBar3);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    RichEdit1 = new QTextEdit(page);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setAcceptRichText(false);
    QFont paneFont(QStringLiteral("Arial"));
    paneFont.setStyleHint(QFont::SansSerif);
    paneFont.setPixelSize(18);
    paneFont.setBold(true);
    RichEdit1->setFont(paneFont);
    body->addWidget(RichEdit1, 1);

    Panel9 = new QFrame(page);
    Panel9->setObjectName("Panel9");
    auto* panelLayout = new QVBoxLayout(Panel9);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    Chart3 = new QCustomPlot(Panel9);
    Chart3->setObjectName("Chart3");
    Chart3->setMinimumSize(360, 260);
    applyChartStyle(Chart3);
    setAxisTitle(Chart3->xAxis, QStringLiteral("k [1E-3 s-1]"));
    setAxisTitle(Chart3->yAxis, QStringLiteral("k-f(k) [1E-3 s-1]"));
    Chart3->xAxis->setTicker(QSharedPointer<QCPAxisTicker>(new TrimmedTicker(2)));
    Chart3->yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new TrimmedTicker(4)));
    // The x range is fixed at 0.01 to 1 here, after each row is drawn and on a double click; only
    // the y range follows the data.
    Chart3->xAxis->setRange(0.01, 1);
    Chart3->setSelectionRectMode(QCP::srmZoom);
    connect(Chart3, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent*) { Chart3DblClick(); });
    PointSeries1 = Chart3->addGraph();
    PointSeries1->setObjectName("PointSeries1");
    PointSeries1->setLineStyle(QCPGraph::lsNone);
    PointSeries1->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCross, Qt::blue, 5));
    Series2 = new QCPCurve(Chart3->xAxis, Chart3->yAxis);
    Series2->setObjectName("Series2");
    Series2->setPen(QPen(Qt::black, 1));
    Series3 = new QCPCurve(Chart3->xAxis, Chart3->yAxis);
    Series3->setObjectName("Series3");
    Series3->setPen(QPen(Qt::black, 1));
    Series5 = new QCPCurve(Chart3->xAxis, Chart3->yAxis);
    Series5->setObjectName("Series5");
    Series5->setPen(QPen(QColor(0, 0, 128), 2));  // navy
    panelLayout->addWidget(Chart3);
    Panel9->setVisible(false);
    body->addWidget(Panel9, 1);
    pageLayout->addLayout(body, 1);

    OpenDialog1 = new QFileDialog(this, QStringLiteral("Open"));
    OpenDialog1->setObjectName("OpenDialog1");
    OpenDialog1->setNameFilter(QStringLiteral("Elusim Data Set (*.tab)"));
    OpenDialog1->setDefaultSuffix(QStringLiteral("tab"));
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);

    connect(OpenDataSet, &QToolButton::clicked, this, &DataSetTab::OpenDataSetClick);
    connect(AddDataset, &QToolButton::clicked, this, &DataSetTab::AddDatasetClick);
    connect(CalculateDataSet, &QToolButton::clicked, this, &DataSetTab::CalculateDataSetClick);
    connect(Edit1, &QSpinBox::valueChanged, this, &DataSetTab::Edit1Change);
    connect(ToolButton4, &QToolButton::clicked, this, &DataSetTab::ToolButton4Click);
    connect(ToolButton5, &QToolButton::clicked, this, &DataSetTab::ToolButton5Click);
    connect(ToolButton6, &QToolButton::clicked, this, &DataSetTab::ToolButton6Click);
    return page;
}

QString DataSetTab::chooseWithDialog() {
    if (OpenDialog1->exec() != QDialog::Accepted) return {};
    const QStringList files = OpenDialog1->selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void DataSetTab::addMessage(const QString& line) {
    QTextCursor cursor(RichEdit1->document());
    cursor.movePosition(QTextCursor::End);
    // A new block is inserted only when the text is not empty, so the first message has no blank
    // line above it.
    if (!RichEdit1->document()->isEmpty()) cursor.insertBlock();
    cursor.insertText(line);
    RichEdit1->setTextCursor(cursor);
    RichEdit1->ensureCursorVisible();
}

void DataSetTab::setPlotControls(bool available) {
    for (QToolButton* b : {ToolButton4, ToolButton5, ToolButton6}) b->setEnabled(available);
    Panel9->setVisible(available);
    Edit1->setEnabled(available);
}

void DataSetTab::showTexts(const DataSetCommandResult& result) {
    // Each of the five status panels is overwritten only when the result carries text for it; the
    // others keep their text.
    for (int i = 0; i < 5; ++i)
        if (result.panels[static_cast<size_t>(i)])
            status_.setPanelText(i, QString::fromStdString(*result.panels[static_cast<size_t>(i)]));
    for (const std::string& line : result.messages) addMessage(QString::fromStdString(line));
}

void DataSetTab::showReadResult(const DataSetCommandResult& result, bool open) {
    showTexts(result);
    // After a data error neither Evaluate nor the plot controls can be used, and Add keeps its
    // state.
    if (result.outcome == DataSetOutcome::DataError) {
        CalculateDataSet->setEnabled(false);
        setPlotControls(false);
        return;
    }
    // Add is enabled only by an Open, so a set can be appended only after one has been opened.
    if (open) AddDataset->setEnabled(true);
    CalculateDataSet->setEnabled(true);
    setPlotControls(result.plotAvailable);
    ToolButton43->setEnabled(result.plotAvailable);
    if (result.plotAvailable) {
        // Selecting the first row shows nothing yet: the rows are not evaluated then.
        const QSignalBlocker block(Edit1);
        Edit1->setRange(0, std::max(state_.DDataLength - 1, 0));
        Edit1->setValue(0);
    }
}

void DataSetTab::OpenDataSetClick() {
    // The flag is cleared even when the dialog is then cancelled.
    state_.DataEvaluated = false;
    const QString chosen = chooseFile_ ? chooseFile_() : QString();
    if (chosen.isEmpty()) return;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    WaitCursor wait;
    // Listeners are told before the command runs, so they drop views of the old rows.
    emit dataSetCleared();
    DataSetCommandResult result;
    try {
        result = openDataSet(state_, path.toStdString(), Edit2->value());
    } catch (const std::exception& e) {
        // The cursor is restored before the modal box, so the box does not show the hourglass.
        wait.restore();
        showError(this, QString::fromStdString(e.what()));
        return;
    }
    RichEdit1->clear();
    emit rowsReplaced();
    // The read texts are shown before a fault box, so the panes show what was read before the
    // fault.
    showReadResult(result, true);
    wait.restore();
    if (result.outcome == DataSetOutcome::Fault) {
        showError(this, QString::fromStdString(result.errorText));
        return;
    }
    // openDataSet may itself have evaluated the rows; its flag decides whether evaluation
    // listeners are told.
    if (state_.DataEvaluated) emit dataSetEvaluated();
}

void DataSetTab::AddDatasetClick() {
    state_.DataEvaluated = false;
    const QString chosen = chooseFile_ ? chooseFile_() : QString();
    if (chosen.isEmpty()) return;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    WaitCursor wait;
    emit dataSetCleared();
    DataSetCommandResult result;
    try {
        result = addDataSet(state_, path.toStdString());
    } catch (const std::exception& e) {
        wait.restore();
        showError(this, QString::fromStdString(e.what()));
        return;
    }
    // On a kind mismatch the tab returns without showing texts or signalling new rows, although
    // dataSetCleared has already been sent.
    if (result.outcome == DataSetOutcome::KindMismatch) return;
    emit rowsReplaced();
    // The message pane is not cleared, so the lines of an added set follow those already there.
    showReadResult(result, false);
}

void DataSetTab::CalculateDataSetClick() {
    WaitCursor wait;
    DataSetCommandResult result;
    try {
        result = evaluateDataSet(state_, Edit2->value(), ToolButton43->isChecked());
    } catch (const std::exception& e) {
        wait.restore();
        showError(this, QString::fromStdString(e.what()));
        return;
    }
    wait.restore();
    if (result.outcome == DataSetOutcome::Fault) {
        showError(this, QString::fromStdString(result.errorText));
        return;
    }
    // Texts are shown only on success; a fault shows only its error box.
    showTexts(result);
    emit dataSetEvaluated();
    // Isomerization rows redraw the row currently selected, because evaluation does not change the
    // selector's value.
    if (state_.typus == kKindIsomerization) Edit1Change();
}

void DataSetTab::clearRowPlot() {
    PointSeries1->data()->clear();
    Series2->data()->clear();
    Series3->data()->clear();
    Series5->data()->clear();
}

void DataSetTab::Edit1Change() {
    if (state_.DDataLength <= 0 || !state_.DataEvaluated) return;
    const int row = Edit1->value();
    // The selector's range may be older than the rows (they can be replaced elsewhere).
    if (row < 0 || row >= static_cast<int>(state_.DData.size())) return;
    clearRowPlot();
    KinDataRec& rec = state_.DData[static_cast<size_t>(row)];
    IsomerizationPlotData plot;
    try {
        // The row is passed as a reference into the shared rows, and a throw is reported with its
        // 0-based index and file name.
        plot = IsomerizationPlot(rec, state_.pmr, userDecimalSeparator());
    } catch (const std::exception& e) {
        // The chart is replotted so the series cleared above no longer show the previous row.
        Chart3->replot();
        showError(this, QString::fromStdString(rowFaultText(e.what(), row, rec.filename)));
        return;
    }
    if (plot.drawn) {
        QColor color = Qt::blue;
        // The cross marks take the colour of the first curve point, with blue as the fallback.
        if (!plot.curve.empty()) color = plotColor(plot.curve.front().color, Qt::blue);
        PointSeries1->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCross, color, 5));
        QVector<double> x, y;
        x.reserve(static_cast<int>(plot.curve.size()));
        y.reserve(static_cast<int>(plot.curve.size()));
        for (const PlotPoint& p : plot.curve) {
            x.push_back(p.x);
            y.push_back(p.y);
        }
        PointSeries1->setData(x, y);
        fillCurve(Series2, plot.zeroLine);
        fillCurve(Series3, plot.ksimMarker);
        fillCurve(Series5, plot.kdcMarker);
        bool found = false;
        const QCPRange values = PointSeries1->getValueRange(found);
        // The y range joins the points, both markers and zero, with a 5% margin: values from -2 to
        // 3 give size 5 and margin 0.25, so -2.25 to 3.25; a zero size gives a margin of 0.05.
        // Without points the previous limits are kept.
        if (found) {
            QCPRange range = values;
            for (QCPCurve* c : {Series3, Series5}) {
                bool f = false;
                const QCPRange r = c->getValueRange(f);
                if (f) range.expand(r);
            }
            range.expand(0.0);  // the zero line
            const double margin = 0.05 * (range.size() > 0 ? range.size() : 1.0);
            chart3Bottom_ = range.lower - margin;
            chart3Top_ = range.upper + margin;
        }
        Chart3->xAxis->setRange(0.01, 1);
        Chart3->yAxis->setRange(chart3Bottom_, chart3Top_);
        addMessage(QString::fromStdString(plot.reportLine));
    }
    Chart3->replot();
}

void DataSetTab::Chart3DblClick() {
    Chart3->xAxis->setRange(0.01, 1);
    // These limits are the ones the last drawn row computed, so zooming with the selection
    // rectangle can be undone.
    Chart3->yAxis->setRange(chart3Bottom_, chart3Top_);
    Chart3->replot();
}

void DataSetTab::ToolButton4Click() { savePlotAs(Chart3, this); }

void DataSetTab::ToolButton5Click() { copyChartToClipboard(Chart3); }

void DataSetTab::ToolButton6Click() { printChart(Chart3, this); }

void DataSetTab::onRowsReplacedElsewhere() {
    // Rows replaced elsewhere have not been evaluated here, so Evaluate and the plot controls are
    // disabled; Add keeps its state.
    CalculateDataSet->setEnabled(false);
    setPlotControls(false);
}

}  // namespace kinetra::ui
