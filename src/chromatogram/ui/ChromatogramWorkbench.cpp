/*
 * Builds the evaluation controls, the chromatogram chart Chart4, the report pane RichEdit2 and the
 * residual chart Chart8 into the host widgets of a SingleChromatogramTab, and runs their handlers
 * against one loaded trace, Data2D. A click in the file list imports the selected file into Data2D
 * and draws it. Integrate evaluates the part of the trace that is visible in Chart4. It runs on
 * the Evaluate button, on every parameter change and on a kind click, and it writes markers,
 * shared rows, the residual curve and the report text. The processing tools change Data2D in place
 * and redraw it, and the spline tool reimports the file first. The toggled layout and the shared
 * rows go through SharedState: the row list, DataEvaluated, pmr and the two panel widths sp1 and
 * sp2.
 */
#include "chromatogram/ui/ChromatogramWorkbench.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "chromatogram/ChromatogramImport.h"
#include "chromatogram/CubicSpline.h"
#include "chromatogram/EvaluationReport.h"
#include "chromatogram/TraceTools.h"
#include "chromatogram/ui/ChromatogramChart.h"
#include "chromatogram/ui/ResidualChart.h"
#include "chromatogram/ui/SingleChromatogramTab.h"
#include "chromatogram/ui/ToolIcons.h"
#include "chromatogram/ui/VisibleRange.h"
#include "common/ArithmeticError.h"
#include "common/ui/ChartExport.h"
#include "common/ui/KeyPressChecker.h"
#include "common/ui/MessageBox.h"

namespace kinetra::ui {
namespace {

// Passes the length explicitly, so the whole byte string is converted as UTF-8 without a search
// for a terminating zero.
QString fromStd(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Encodes the name with QFile::encodeName, the encoding the local file system expects, for the
// core's std::string file functions.
std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The decimal separator of the user's number settings, for the saved chromatogram text.
char userDecimalSeparator() {
    // Qt 6 returns the separator as a string. Only a single ASCII character can go into the char,
    // so any other separator falls back to '.'. For example, ',' is used as it is.
    const QString point = QLocale().decimalPoint();
    if (point.size() == 1 && point.at(0).unicode() < 128) return static_cast<char>(point.at(0).unicode());
    return '.';
}

// Tool bars here are fixed in place and show icons only. The object name lets findChild locate
// each bar.
QToolBar* makeToolBar(QWidget* parent, const char* name) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(20, 20));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return bar;
}

// The narrowest width at which a spin box still shows every value of its range in full:
// the widest value's text, the edit field's margins and the cursor, and what the style
// takes for the frame and the arrow buttons.
int fittingSpinWidth(const QSpinBox& spin) {
    // Group separators are left out so that 20000 is measured as "20000", not "20,000". A QSpinBox
    // does not show them by default.
    QLocale locale = spin.locale();
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const QFontMetrics metrics = spin.fontMetrics();
    // The digit with the largest advance in the spin box's own font.
    QChar widestDigit = QLatin1Char('0');
    for (char d = '1'; d <= '9'; ++d)
        if (metrics.horizontalAdvance(QLatin1Char(d)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(d);
    int text = 0;
    // Only the two ends are measured. No value in between has more digits than both, and a
    // negative value in between is never longer than the minimum. For -10000..10000 the widest
    // text is "-" plus five widest digits.
    for (int value : {spin.minimum(), spin.maximum()}) {
        // Every digit as wide as the widest: a value in between may use other digits.
        QString s = spin.prefix() + locale.toString(value) + spin.suffix();
        // Digits are replaced in place, so the prefix, suffix and sign keep their real widths.
        for (QChar& c : s)
            if (c.isDigit()) c = widestDigit;
        text = std::max(text, metrics.horizontalAdvance(s));
    }
    // Builds a style option that matches the spin box, so the style can report what its frame and
    // arrow buttons take.
    QStyleOptionSpinBox option;
    option.initFrom(&spin);
    option.frame = spin.hasFrame();
    option.buttonSymbols = spin.buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp |
                         QStyle::SC_SpinBoxDown;
    // A nominal 200 px width is used. The edit field's rect from the style is 200 minus the frame
    // and the buttons, whatever the real width is.
    option.rect = QRect(0, 0, 200, spin.sizeHint().height());
    const QRect field =
        spin.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, &spin);
    // QLineEdit keeps 2 px either side of its text and needs 1 px for the cursor.
    return text + 2 * 2 + 1 + (option.rect.width() - field.width());
}

// Holds the peak-shape bar and the override bar: side by side where both fit in full,
// one above the other where they do not, so a wide window keeps the row for the chart.
class ToolBarPair : public QWidget {
public:
    // Both bars are reparented to this widget and start stacked. resizeEvent switches the
    // direction once the width allows it.
    ToolBarPair(QWidget* parent, QToolBar* first, QToolBar* second)
        : QWidget(parent), first_(first), second_(second), layout_(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
        setObjectName(QStringLiteral("ToolBarPair"));
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(0);
        first->setParent(this);
        second->setParent(this);
        layout_->addWidget(first);
        layout_->addWidget(second);
        // Takes the spare width side by side, no height one above the other.
        layout_->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // Margins and spacing are 0, so the two hints add up exactly. With hints of 300 and 280
        // px, a width of 580 puts the bars side by side and 579 stacks them.
        const bool sideBySide = width() >= first_->sizeHint().width() + second_->sizeHint().width();
        const auto direction = sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // The direction is set only when it changes, so an ordinary resize does not invalidate the
        // layout again.
        if (layout_->direction() != direction) layout_->setDirection(direction);
        QWidget::resizeEvent(event);
    }

private:
    // Pointers only. Both bars are children of this widget and are deleted with it.
    QToolBar* first_;
    QToolBar* second_;
    QBoxLayout* layout_;
};

}  // namespace

// The tab is the QObject parent, so the workbench is deleted with the tab. The order of the builds
// sets the order of the rows inside each host layout.
ChromatogramWorkbench::ChromatogramWorkbench(SingleChromatogramTab& tab, SharedState& state,
                                             StatusPanels& status)
    : QObject(&tab), tab_(tab), state_(state), status_(status) {
    setObjectName(QStringLiteral("ChromatogramWorkbench"));
    buildChartToolBars();

    // Chart4 must exist before any control can call Integrate. The minimum height keeps it visible
    // when the report pane grows.
    Chart4 = new ChromatogramChart(tab_.chartHost());
    Chart4->setMinimumHeight(120);
    tab_.chartHost()->layout()->addWidget(Chart4);

    buildReportToolBar();
    buildReport();
    // The toggled layout may narrow the file column down to 50 pixels.
    tab_.panel3()->setMinimumWidth(50);

    // The click position is not used. importSelectedFile reads the selected path from the tab, so
    // a click on the file that is already selected reads it again.
    connect(tab_.shellListView(), &QListView::clicked, this, [this] { ShellListView1Click(); });
    // Signal-to-signal connection: every rowsReplaced of the workbench is re-emitted by the tab.
    connect(this, &ChromatogramWorkbench::rowsReplaced, &tab_, &SingleChromatogramTab::rowsReplaced);
}

// The tab is the parent for every dialog and message box opened here.
QWidget* ChromatogramWorkbench::widget() const { return &tab_; }

QSpinBox* ChromatogramWorkbench::addSpin(QToolBar* bar, const char* name, const QString& caption,
                                         const QString& hint, int min, int max, int value) {
    // An empty caption adds no label. Edit10 and Edit28 follow their check boxes directly.
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption, bar);
        label->setToolTip(hint);
        label->setContentsMargins(4, 0, 2, 0);
        bar->addWidget(label);
    }
    auto* spin = new QSpinBox(bar);
    spin->setObjectName(QLatin1String(name));
    // The range must come before the value. On the default range 0..99, Edit10's 500 would be
    // clamped to 99.
    spin->setRange(min, max);
    spin->setValue(value);
    spin->setToolTip(hint);
    spin->setAccelerated(true);
    // The width is computed after the range is set, because fittingSpinWidth measures the minimum
    // and maximum.
    spin->setFixedWidth(fittingSpinWidth(*spin));
    bar->addWidget(spin);
    return spin;
}

// The int icon is cast to ToolIcon. An empty hint falls back to the caption as the tool tip.
QToolButton* ChromatogramWorkbench::addTool(QToolBar* bar, const char* name, const QString& caption,
                                            const QString& hint, int icon) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(hint.isEmpty() ? caption : hint);
    button->setIcon(toolIcon(static_cast<ToolIcon>(icon)));
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

void ChromatogramWorkbench::buildChartToolBars() {
    QWidget* host = tab_.chartToolBarHost();

    // Upper bar: kind of interconversion, "Evaluate", dead time and detection.
    ToolBar10 = makeToolBar(host, "ToolBar10");
    // setChecked emits no clicked signal, so RadioButtonClick does not run here and the
    // kind-dependent controls stay disabled.
    RadioButton1 = new QRadioButton(QStringLiteral("R/S"), ToolBar10);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setToolTip(QStringLiteral("Enantiomerization"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("E/Z"), ToolBar10);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setToolTip(QStringLiteral("Isomerization/ Epimerization"));
    RadioButton5 = new QRadioButton(QStringLiteral("A->B"), ToolBar10);
    RadioButton5->setObjectName(QStringLiteral("RadioButton5"));
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton5}) {
        r->setContentsMargins(2, 0, 2, 0);
        ToolBar10->addWidget(r);
        // The buttons are connected on clicked, not toggled. A click on the kind that is already
        // checked still re-enables the controls and evaluates again.
        connect(r, &QRadioButton::clicked, this, &ChromatogramWorkbench::RadioButtonClick);
    }
    ToolBar10->addSeparator();
    IntegrateButton = new QPushButton(QStringLiteral("Evaluate"), ToolBar10);
    IntegrateButton->setObjectName(QStringLiteral("IntegrateButton"));
    IntegrateButton->setToolTip(QStringLiteral("Evaluate"));
    ToolBar10->addWidget(IntegrateButton);
    // The same slot also runs when copyReportLine clicks the button programmatically.
    connect(IntegrateButton, &QPushButton::clicked, this, &ChromatogramWorkbench::Integrate);
    ToolBar10->addSeparator();
    // The spin values go into EvaluationParams as raw integers, in the units given by the tool
    // tips.
    Edit9 = addSpin(ToolBar10, "Edit9", QStringLiteral("t0"), QStringLiteral("Setting t0 in 100 ms"), 1, 20000, 10);
    Edit11 = addSpin(ToolBar10, "Edit11", QStringLiteral("N"), QStringLiteral("Noise level"), 0, 10000, 20);
    Edit25 = addSpin(ToolBar10, "Edit25", QStringLiteral("tR"), QStringLiteral("Adjust mean tR [0.01 min)"),
                     -10000, 10000, 0);
    ToolBar10->addSeparator();
    ToolButton39 = addTool(ToolBar10, "ToolButton39", QStringLiteral("pmr"),
                           QStringLiteral("Turn on/off principle of micro reversibility"),
                           int(ToolIcon::Reversibility));
    // Integrate reads the checked state after the click, so each click evaluates with the new pmr
    // setting.
    ToolButton39->setCheckable(true);
    connect(ToolButton39, &QToolButton::clicked, this, &ChromatogramWorkbench::Integrate);

    // Middle bar: peak shape.
    ToolBar11 = makeToolBar(host, "ToolBar11");
    Edit4 = addSpin(ToolBar11, "Edit4", QStringLiteral("S1"), QStringLiteral("Slope peak1"), -10000, 10000, 0);
    Edit6 = addSpin(ToolBar11, "Edit6", QStringLiteral("W1"), QStringLiteral("Peak width 1 corr."), -1000, 1000, 0);
    Edit5 = addSpin(ToolBar11, "Edit5", QStringLiteral("S2"), QStringLiteral("Slope peak 2"), -10000, 10000, 0);
    Edit7 = addSpin(ToolBar11, "Edit7", QStringLiteral("W2"), QStringLiteral("Peak width 2 corr."), -1000, 1000, 0);

    // Bar of the area and equilibrium overrides and the response factors. With the designed
    // file column of 250 px the chart part is about 570 px wide, less than all controls need
    // in two rows, so these take a row of their own there rather than an overflow menu.
    ToolBar12 = makeToolBar(host, "ToolBar12");
    CheckBox1 = new QCheckBox(QStringLiteral("A0"), ToolBar12);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setToolTip(QStringLiteral("Apply new peak ratio (1/10% of A)"));
    ToolBar12->addWidget(CheckBox1);
    // No caption: the check box CheckBox1 labels this field.
    Edit10 = addSpin(ToolBar12, "Edit10", QString(), QStringLiteral("Setting new peak ratio (1/10% of A)"), 1,
                     1000, 500);
    CheckBox3 = new QCheckBox(QStringLiteral("A/B(inf)"), ToolBar12);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setToolTip(QStringLiteral("Apply new peak ratio (1/10% of A)"));
    ToolBar12->addWidget(CheckBox3);
    Edit28 = addSpin(ToolBar12, "Edit28", QString(), QStringLiteral("Setting infinite peak  [1/1000]"), 1, 10000,
                     1000);
    for (QCheckBox* c : {CheckBox1, CheckBox3}) {
        c->setContentsMargins(4, 0, 0, 0);
        // Connected on clicked, so only a user's change of an override evaluates again.
        connect(c, &QCheckBox::clicked, this, &ChromatogramWorkbench::Integrate);
    }
    ToolBar12->addSeparator();
    Label24 = new QLabel(QStringLiteral("f(A)"), ToolBar12);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->setContentsMargins(4, 0, 2, 0);
    ToolBar12->addWidget(Label24);
    fa = new QLineEdit(QStringLiteral("1"), ToolBar12);
    fa->setObjectName(QStringLiteral("fa"));
    ToolBar12->addWidget(fa);
    Label22 = new QLabel(QStringLiteral("f(B)"), ToolBar12);
    Label22->setObjectName(QStringLiteral("Label22"));
    Label22->setContentsMargins(4, 0, 2, 0);
    ToolBar12->addWidget(Label22);
    fb = new QLineEdit(QStringLiteral("1"), ToolBar12);
    fb->setObjectName(QStringLiteral("fb"));
    ToolBar12->addWidget(fb);
    for (QLineEdit* e : {fa, fb}) {
        // Wide enough for "0000.00", plus 8 px for the frame and margins.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) + 8);
        installKeyPressChecker(e);
    }
    // Every change of an evaluation parameter evaluates again.
    for (QSpinBox* s : {Edit9, Edit4, Edit6, Edit5, Edit7, Edit11, Edit25, Edit10, Edit28})
        connect(s, &QSpinBox::valueChanged, this, &ChromatogramWorkbench::Integrate);

    // Until a kind is clicked the kind-dependent controls are disabled.
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, Edit10, ToolButton39, Label24, fa, Label22, fb,
                                                      CheckBox3, Edit28})
        w->setEnabled(false);

    // ToolBar10 takes its own row. The shape bar and the override bar share the row below through
    // ToolBarPair.
    host->layout()->addWidget(ToolBar10);
    host->layout()->addWidget(new ToolBarPair(host, ToolBar11, ToolBar12));
}

void ChromatogramWorkbench::buildReportToolBar() {
    QWidget* host = tab_.reportToolBarHost();
    ToolBar1 = makeToolBar(host, "ToolBar1");
    // ToolButton79 saves Data2D as text. ToolButton84 has the same caption and saves the chart as
    // a picture.
    ToolButton79 = addTool(ToolBar1, "ToolButton79", QStringLiteral("Save chromatogram"),
                           QStringLiteral("Save chromatogram"), int(ToolIcon::SaveText));
    ToolButton85 = addTool(ToolBar1, "ToolButton85", QStringLiteral("Copy chromatogram"),
                           QStringLiteral("Copy chromatogram"), int(ToolIcon::CopyChart));
    ToolButton84 = addTool(ToolBar1, "ToolButton84", QStringLiteral("Save chromatogram"),
                           QStringLiteral("Save chromatogram"), int(ToolIcon::SavePicture));
    ToolButton90 = addTool(ToolBar1, "ToolButton90", QStringLiteral("Print"), QString(), int(ToolIcon::Print));
    // addTool has already copied the caption into the tool tip. This clears it, so the Print
    // button has no tool tip.
    ToolButton90->setToolTip(QString());
    ToolBar1->addSeparator();
    ToolButton86 = addTool(ToolBar1, "ToolButton86", QStringLiteral("Copy retention data"),
                           QStringLiteral("Copy retention data"), int(ToolIcon::CopyReport));
    ToolButton35 = addTool(ToolBar1, "ToolButton35", QStringLiteral("Copy values"),
                           QStringLiteral("Copy retention data for EXCEL spreadsheet"), int(ToolIcon::CopyValues));
    ToolButton38 = addTool(ToolBar1, "ToolButton38", QStringLiteral("Copy rate constants"),
                           QStringLiteral("Copy rate constants"), int(ToolIcon::CopyRate));
    ToolBar1->addSeparator();
    ToolButton33 = addTool(ToolBar1, "ToolButton33", QStringLiteral("Toggle View"), QStringLiteral("Toggle View"),
                           int(ToolIcon::ToggleView));
    // ToolButton33Click and ToolButton89Click both read this checked state to tell the toggled
    // layout from the normal one.
    ToolButton33->setCheckable(true);
    ToolButton89 = addTool(ToolBar1, "ToolButton89", QStringLiteral("Copy toggled view"),
                           QStringLiteral("Copy toggled view"), int(ToolIcon::CopyToggled));
    ToolButton83 = addTool(ToolBar1, "ToolButton83", QStringLiteral("[min]"), QString(), int(ToolIcon::AxisTitle));
    // The tool tip is cleared here as on ToolButton90.
    ToolButton83->setToolTip(QString());
    ToolButton83->setCheckable(true);
    // Starts checked. ToolButton83Click passes the checked state to the time axis title after each
    // click.
    ToolButton83->setChecked(true);
    ToolButton40 = addTool(ToolBar1, "ToolButton40", QStringLiteral("Adjust height"), QStringLiteral("Adjust height"),
                           int(ToolIcon::AdjustHeight));

    // The processing tools change the trace before it is evaluated again.
    ToolBar1->addSeparator();
    ToolButton81 = addTool(ToolBar1, "ToolButton81", QStringLiteral("Remove peak"), QStringLiteral("Remove peak"),
                           int(ToolIcon::RemovePeak));
    ToolButton13 = addTool(ToolBar1, "ToolButton13", QStringLiteral("Baseline correction"),
                           QStringLiteral("Baseline correction"), int(ToolIcon::Baseline));
    ToolButton82 = addTool(ToolBar1, "ToolButton82", QStringLiteral("Smooth plot"), QStringLiteral("Smooth plot"),
                           int(ToolIcon::Smooth));
    ToolButton37 = addTool(ToolBar1, "ToolButton37", QStringLiteral("Cubic Spline Function"),
                           QStringLiteral("Cubic Spline Function"), int(ToolIcon::Spline));
    // No caption. The factor goes straight to SplineChromatogram.
    Edit24 = addSpin(ToolBar1, "Edit24", QString(), QStringLiteral("Spline factor"), 1, 99, 20);
    connect(ToolButton81, &QToolButton::clicked, this, &ChromatogramWorkbench::ToolButton81Click);
    connect(ToolButton13, &QToolButton::clicked, this, &ChromatogramWorkbench::ToolButton13Click);
    connect(ToolButton82, &QToolButton::clicked, this, &ChromatogramWorkbench::ToolButton82Click);
    connect(ToolButton37, &QToolButton::clicked, this, &ChromatogramWorkbench::ToolButton37Click);
    // Each step of the factor reimports the file before splining, so the steps do not compound on
    // an already splined trace.
    connect(Edit24, &QSpinBox::valueChanged, this, &ChromatogramWorkbench::ToolButton37Click);

    connect(ToolButton79, &QToolButton::clicked, this, &ChromatogramWorkbench::ToolButton79Click);
    connect(ToolButton85, &QToolButton::clicked, this, &ChromatogramWorkbench::CopyChromatogram);
    connect(ToolButton84, &QToolButton::clicked, this, &ChromatogramWorkbench::SaveChromatogram);
    connect(ToolButton90, &QToolButton::clicked, this, &ChromatogramWorkbench::ToolButton90Click);
    connect(ToolButton86, &QToolButton::clicked, this, &ChromatogramWorkbench::CopyData);
    connect(ToolButton35, &QToolButton::clicked, this, &ChromatogramWorkbench::ToolButton35Click);
    connect(ToolButton38, &QToolButton::clicked, this, &ChromatogramWorkbench::ToolButton38Click);
    connect(ToolButton33, &QToolButton::clicked, this, &ChromatogramWorkbench::ToolButton33Click);
    connect(ToolButton89, &QToolButton::clicked, this, &ChromatogramWorkbench::ToolButton89Click);
    connect(ToolButton83, &QToolButton::clicked, this, &ChromatogramWorkbench::ToolButton83Click);
    // Adjust height has no slot of its own and calls Alignheight directly.
    connect(ToolButton40, &QToolButton::clicked, this, &ChromatogramWorkbench::Alignheight);
    host->layout()->addWidget(ToolBar1);
}

// Puts the report and the residual chart side by side in one row. The stretch of 1 against 0 gives
// the spare width to the report.
void ChromatogramWorkbench::buildReport() {
    QWidget* host = tab_.reportHost();
    auto* row = new QWidget(host);
    row->setObjectName(QStringLiteral("ReportRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    RichEdit2 = new QTextEdit(row);
    RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
    // Pasted text loses its formatting, so the report stays plain text, as reportLines and the
    // copy functions expect.
    RichEdit2->setAcceptRichText(false);
    RichEdit2->setTabChangesFocus(false);  // typed tabs stay in the text
    RichEdit2->setLineWrapMode(QTextEdit::NoWrap);
    // Each tab stop is as wide as the text "tR2 [min]" plus 8 px, so tab-separated columns line
    // up.
    RichEdit2->setTabStopDistance(RichEdit2->fontMetrics().horizontalAdvance(QStringLiteral("tR2 [min]")) + 8);
    RichEdit2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    CopyCtrlC1 = new QAction(QStringLiteral("&Copy"), RichEdit2);
    CopyCtrlC1->setObjectName(QStringLiteral("CopyCtrlC1"));
    CopyCtrlC1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // WidgetShortcut limits Ctrl+C to RichEdit2.
    CopyCtrlC1->setShortcutContext(Qt::WidgetShortcut);
    connect(CopyCtrlC1, &QAction::triggered, this, &ChromatogramWorkbench::CopyCtrlC1Click);
    // Replaces QTextEdit's own context menu with one that holds only CopyCtrlC1.
    RichEdit2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichEdit2, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(RichEdit2);
        menu.addAction(CopyCtrlC1);
        // For a scroll area the request position is in viewport coordinates, so it is mapped from
        // the viewport. exec blocks until the menu closes.
        menu.exec(RichEdit2->viewport()->mapToGlobal(pos));
    });
    layout->addWidget(RichEdit2, 1);

    Chart8 = new ResidualChart(row);
    // Hidden until RadioButtonClick selects E/Z or A->B.
    Chart8->setVisible(false);
    layout->addWidget(Chart8, 0);
    host->layout()->addWidget(row);
}

// ---------------------------------------------------------------- parameters

EvaluationKind ChromatogramWorkbench::selectedKind() const {
    // Enantiomerization is also the result when neither of the other two buttons is checked.
    if (RadioButton2->isChecked()) return EvaluationKind::Isomerization;
    if (RadioButton5->isChecked()) return EvaluationKind::Reaction;
    return EvaluationKind::Enantiomerization;
}

// f(A) and f(B) are not set here. Integrate parses the typed text and fills them in.
EvaluationParams ChromatogramWorkbench::evaluationParams() const {
    EvaluationParams p;
    p.kind = selectedKind();
    p.deadTime = Edit9->value();
    p.slope1 = Edit4->value();
    p.widthCorr1 = Edit6->value();
    p.slope2 = Edit5->value();
    p.widthCorr2 = Edit7->value();
    p.noise = Edit11->value();
    p.plateauShift = Edit25->value();
    p.ratioOverride = CheckBox1->isChecked();
    p.peakRatio = Edit10->value();
    p.equilibriumOverride = CheckBox3->isChecked();
    p.equilibriumRatio = Edit28->value();
    p.pmr = ToolButton39->isChecked();
    return p;
}

std::vector<std::string> ChromatogramWorkbench::reportLines() const {
    std::vector<std::string> lines;
    const QString text = RichEdit2->toPlainText();
    // Without this check, splitting an empty text would give one empty line instead of no lines.
    if (text.isEmpty()) return lines;
    // toPlainText separates blocks with '\n', so each element is one report line. For example,
    // "a\nb" gives {"a", "b"}.
    for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(line.toStdString());
    return lines;
}

// ---------------------------------------------------------------- import

bool ChromatogramWorkbench::importSelectedFile() {
    // Returns true when nothing is selected, without touching the display. Returns false after a
    // message box on any failure.
    const QString path = tab_.selectedFilePath();
    if (path.isEmpty()) return true;

    TDataArray data;
    bool scaleFailed = false;
    QString error;
    try {
        // data is assigned only when the import returns. An exception leaves it empty.
        data = ImportChromatogramFile(localPath(path));
    } catch (const ArithmeticError& e) {
        // The file was read but its signal cannot be scaled: the display is reset.
        scaleFailed = true;
        // ArithmeticError is caught before std::exception, so this case takes its own path.
        error = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        // Unreadable file or unusable header: everything stays as it was.
        showError(widget(), QString::fromUtf8(e.what()));
        return false;
    }

    // Undoing the zoom restores the vertical scale of before the zoom; an import then
    // makes it automatic again.
    Chart4->clearAll();
    Chart4->undoZoom();
    Chart4->setVerticalAutomatic();
    Chart8->clearSeries();
    Chart8->undoZoom();
    // Cleared before the failure check. After a scale failure the tools find Data2D empty and
    // return early.
    Data2D.clear();
    if (scaleFailed) {
        showError(widget(), error);
        return false;
    }
    // Moved, not copied. The local vector is not used again.
    Data2D = std::move(data);
    Chart4->setTrace(Data2D);
    return true;
}

// The result is ignored here. Only ToolButton37Click acts on it.
void ChromatogramWorkbench::ShellListView1Click() { importSelectedFile(); }

// ---------------------------------------------------------------- evaluation

void ChromatogramWorkbench::RadioButtonClick() {
    const EvaluationKind kind = selectedKind();
    // R/S leaves both groups disabled. E/Z enables the A0 ratio and pmr. A->B also enables the
    // response factors. The infinite ratio is enabled for every kind.
    const bool iso = kind != EvaluationKind::Enantiomerization;
    const bool reaction = kind == EvaluationKind::Reaction;
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, Edit10, ToolButton39}) w->setEnabled(iso);
    for (QWidget* w : std::initializer_list<QWidget*>{Label24, fa, Label22, fb}) w->setEnabled(reaction);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox3, Edit28}) w->setEnabled(true);
    // The residual chart shows only for E/Z and A->B.
    Chart8->setVisible(iso);
    Integrate();
}

void ChromatogramWorkbench::Integrate() {
    // The report and markers are cleared before the empty check, so with no trace the pane stays
    // empty.
    RichEdit2->clear();
    Chart4->clearMarkers();
    if (Data2D.empty()) return;

    EvaluationParams params = evaluationParams();
    if (params.kind == EvaluationKind::Reaction) {
        // Checked before anything else changes, so that a bad entry keeps the rows.
        for (auto [edit, value] : {std::pair{fa, &params.fa}, std::pair{fb, &params.fb}}) {
            const std::string text = edit->text().toStdString();
            if (!parseResponseFactor(text, *value)) {
                showError(widget(), fromStd(invalidNumberMessage(text)));
                return;
            }
        }
    }

    // Only the time range visible in Chart4 is evaluated.
    const QCPRange window = Chart4->timeRange();
    EvaluationResult result;
    QString error;
    try {
        // A throw is held, not rethrown, so whatever the core set in result before the throw is
        // still applied below.
        kinetra::Integrate(Data2D, window.lower, window.upper, params, result);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }

    if (result.measurement.found) Chart4->setMarkers(result.markers);
    // The shared rows become a single record, marked as not yet evaluated. Listeners learn of it
    // through rowsReplaced.
    if (result.rowsReplaced) {
        state_.setRows({result.record});
        state_.DataEvaluated = false;
        emit rowsReplaced();
    }
    // The pmr setting goes into the shared state only when the core reports that it set it.
    if (result.pmrSet) state_.pmr = params.pmr;
    if (result.residualCleared) {
        Chart8->clearSeries();
        // The residual curve is replaced only when the core flags it.
        Chart8->draw(result.residual);
    }
    // On an error the message is shown and the report stays empty, after the partial results above
    // have been applied.
    if (!error.isEmpty()) {
        showError(widget(), error);
        return;
    }
    RichEdit2->setPlainText(fromStd(reportText(result.report)));
}

// ---------------------------------------------------------------- report and clipboard

void ChromatogramWorkbench::setReportSelection(int firstLine, int lineCount) {
    // The cursor starts at block firstLine (0-based) and extends lineCount blocks.
    QTextCursor cursor(RichEdit2->document()->findBlockByNumber(firstLine));
    if (!cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, lineCount))
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    RichEdit2->setTextCursor(cursor);
}

void ChromatogramWorkbench::copyReportLine(bool valuesLine) {
    // clicked() runs Integrate, so the report matches the current controls before a line is taken
    // from it.
    IntegrateButton->click();
    const std::vector<std::string> lines = reportLines();
    const std::optional<std::string> text = valuesLine ? valuesLineForCopy(lines) : rateConstantLineForCopy(lines);
    // When the core finds no line to copy, the clipboard and selection stay unchanged.
    if (!text) return;
    // Blocks are 0-based, so the values line is the report's second line and the rate constant
    // line its fourth.
    setReportSelection(valuesLine ? 1 : 3, 1);
    // The plain text comes from the core's formatting, and the HTML comes from the selected report
    // line. The clipboard takes ownership of the QMimeData.
    auto* mime = new QMimeData;
    mime->setText(fromStd(*text));
    mime->setHtml(RichEdit2->textCursor().selection().toHtml());
    QGuiApplication::clipboard()->setMimeData(mime);
}

void ChromatogramWorkbench::ToolButton35Click() { copyReportLine(true); }
void ChromatogramWorkbench::ToolButton38Click() { copyReportLine(false); }

void ChromatogramWorkbench::CopyData() {
    RichEdit2->selectAll();
    RichEdit2->copy();
    QTextCursor cursor = RichEdit2->textCursor();
    // Moving to the start collapses the selection, so the whole text does not stay highlighted
    // after the copy.
    cursor.movePosition(QTextCursor::Start);
    RichEdit2->setTextCursor(cursor);
}

// Copies only the current selection. With nothing selected, nothing is copied.
void ChromatogramWorkbench::CopyCtrlC1Click() { RichEdit2->copy(); }

void ChromatogramWorkbench::CopyChromatogram() {
    // The chart is replotted first, so the copied image shows its current state.
    Chart4->replot();
    copyChartToClipboard(Chart4);
}

void ChromatogramWorkbench::SaveChromatogram() { savePlotAs(Chart4, widget()); }

// These take the same route as the buttons but without a dialog, and report success.
bool ChromatogramWorkbench::saveChartTo(const QString& path) { return savePlotToFile(Chart4, path, widget()); }

void ChromatogramWorkbench::ToolButton90Click() { printChart(Chart4, widget()); }

bool ChromatogramWorkbench::printChartTo(QPrinter& printer) { return ui::printChartTo(Chart4, printer); }

void ChromatogramWorkbench::ToolButton79Click() {
    // The dialog proposes the file that was read and asks before replacing any file.
    const QString path = QFileDialog::getSaveFileName(widget(), QStringLiteral("Save chromatogram"),
                                                      tab_.selectedFilePath());
    // A cancelled dialog returns an empty path.
    if (path.isEmpty()) return;
    saveChromatogramTo(path);
}

bool ChromatogramWorkbench::saveChromatogramTo(const QString& path) {
    try {
        // The decimal separator follows the user's locale, as userDecimalSeparator allows.
        saveChromatogramText(localPath(path), Data2D, userDecimalSeparator());
        return true;
    } catch (const std::exception& e) {
        showError(widget(), QString::fromUtf8(e.what()));
    }
    return false;
}

// ---------------------------------------------------------------- view controls

void ChromatogramWorkbench::setToggledLayout() {
    // Saves the normal width into sp1 before applying sp2, so setNormalLayout can restore it.
    state_.sp1 = tab_.panel3Width();
    tab_.setPanel3Width(state_.sp2);
    Chart4->setRightMargin(15);
    Chart4->setLabelSeparation(50);
}

void ChromatogramWorkbench::setNormalLayout() {
    // Saves the toggled width into sp2 and restores sp1. Example: with the panel at 250 and sp2 at
    // 400, toggling gives 400 and this restores 250.
    state_.sp2 = tab_.panel3Width();
    tab_.setPanel3Width(state_.sp1);
    Chart4->setRightMargin(5);
    Chart4->setLabelSeparation(20);
}

void ChromatogramWorkbench::ToolButton33Click() {
    if (ToolButton33->isChecked()) {
        const int windowWidth = tab_.window()->width();
        state_.sp1 = tab_.panel3Width();
        // sp2 is clamped before use. In an 800 px window, 900 becomes 750 and 30 becomes 50. A
        // value up to the window width, such as 790, is kept.
        if (state_.sp2 > windowWidth) state_.sp2 = windowWidth - 50;
        if (state_.sp2 < 50) state_.sp2 = 50;
        tab_.setPanel3Width(state_.sp2);
        Chart4->setRightMargin(15);
        Chart4->setLabelSeparation(50);
    } else {
        setNormalLayout();
    }
}

void ChromatogramWorkbench::ToolButton89Click() {
    // Markers are cleared so that the copied image has none.
    Chart4->clearMarkers();
    // In the toggled layout already: copy it as it is, so that the width of the normal
    // layout is not replaced by the toggled one.
    const bool switchLayout = !ToolButton33->isChecked();
    if (switchLayout) setToggledLayout();
    // Processes the pending layout requests now, so the new panel width reaches the chart before
    // the height is fitted and the image is taken.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    Alignheight();
    CopyChromatogram();
    if (switchLayout) setNormalLayout();
}

void ChromatogramWorkbench::ToolButton83Click() { Chart4->setTimeTitleVisible(ToolButton83->isChecked()); }

void ChromatogramWorkbench::Alignheight() {
    // Switches to a manual vertical scale even with no trace loaded.
    Chart4->setVerticalManual();
    if (Data2D.empty()) return;
    const QCPRange window = Chart4->timeRange();
    // The vertical range is fitted to the samples inside the visible time range.
    const SignalRange r = visibleSignalRange(Data2D, window.lower, window.upper);
    Chart4->setVerticalRange(QCPRange(r.lower, r.upper));
}

// ---------------------------------------------------------------- processing tools

void ChromatogramWorkbench::redrawTrace() {
    // Markers go with clearAll. undoZoom comes before setTrace, so the changed trace is shown
    // unzoomed.
    Chart4->clearAll();
    Chart4->undoZoom();
    Chart4->setTrace(Data2D);
}

void ChromatogramWorkbench::ToolButton81Click() {
    if (Data2D.empty()) return;
    const QCPRange window = Chart4->timeRange();
    try {
        // The tool works on the visible time range and redraws only when it reports a change.
        if (RemovePeak(Data2D, window.lower, window.upper)) redrawTrace();
    } catch (const std::exception& e) {
        showError(widget(), QString::fromUtf8(e.what()));
    }
}

void ChromatogramWorkbench::ToolButton13Click() {
    if (Data2D.empty()) return;
    const QCPRange window = Chart4->timeRange();
    try {
        // Works like Remove peak: visible range only, redraw only on a reported change.
        if (BaselineCorrection(Data2D, window.lower, window.upper)) redrawTrace();
    } catch (const std::exception& e) {
        showError(widget(), QString::fromUtf8(e.what()));
    }
}

void ChromatogramWorkbench::ToolButton82Click() {
    // No empty check here, and the redraw runs in every case.
    SmoothPlot(Data2D);
    redrawTrace();
}

void ChromatogramWorkbench::ToolButton37Click() {
    // The spline always starts from the samples as stored in the file.
    if (!importSelectedFile()) return;
    try {
        // The factor from Edit24 is passed as is. The trace is redrawn only when the spline
        // reports a change.
        if (SplineChromatogram(Data2D, Edit24->value())) redrawTrace();
    } catch (const std::exception& e) {
        showError(widget(), QString::fromUtf8(e.what()));
    }
}

}  // namespace kinetra::ui
