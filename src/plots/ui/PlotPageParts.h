#pragma once
// Building blocks shared by the plot pages of the Data Set tab: tool-bar controls,
// the selector items, the rows a page draws from, point colours and axis tickers.
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <string>

#include "kinetics/ResidualPlot.h"
#include "kinetics/SharedState.h"

class QToolBar;
class QToolButton;
class QComboBox;
class QSpinBox;
class QWidget;
class QCustomPlot;
class QCPGraph;

namespace kinetra::ui {

struct PrintLayout;

// The rows the plots draw from: the first DDataLength rows of DData.
std::span<const KinDataRec> plotRows(const SharedState& state);

// The items of the selectors.
QStringList selectionItems();  // "Solution", "No solution"
QStringList functionItems();   // "Function A", "Function B", "Function A + B"
QStringList quantityItems();   // the eleven quantities in selector order

QColor plotColor(PlotColor color, const QColor& fallback);

// The user's decimal separator, for numbers shown in the application's number format.
char userDecimalSeparator();
// A number typed in the application's number format ("." is accepted as well).
bool parseUserNumber(const QString& text, double& value);

// A tool button with a hint; a caption makes it show text instead of its icon.
QToolButton* addToolButton(QToolBar* bar, const char* name, const QString& hint, int standardIcon,
                           bool checkable = false, const QString& caption = {});
// An editable selector (a typed text is read like a chosen item).
QComboBox* addComboBox(QToolBar* bar, const char* name, const QString& hint, const QStringList& items,
                       const QString& initialText);
// A number box with its up/down buttons.
QSpinBox* addSpinBox(QToolBar* bar, const char* name, const QString& hint, int minimum, int maximum,
                     int value, int step = 1);

// The save, print and copy buttons of a chart, acting on `chart`.
struct ExportButtons {
    QToolButton* save = nullptr;
    QToolButton* print = nullptr;
    QToolButton* copy = nullptr;
};
ExportButtons addExportButtons(QToolBar* bar, const char* saveName, const char* printName,
                               const char* copyName);
void connectExportButtons(const ExportButtons& buttons, QWidget* chart, QWidget* page,
                          const PrintLayout& layout);

// Fills a 2D series with the points as they come (colours are those of the series).
void setGraphPoints(QCPGraph* graph, std::span<const PlotPoint> points);

// Tick labels with at least `minDecimals` and at most `maxDecimals` decimals ("0.0#"),
// at fixed steps when `step` > 0, otherwise where the chart puts them.
void setTickFormat(QCustomPlot* chart, bool bottomAxis, int minDecimals, int maxDecimals,
                   double step = 0);

// Rubber-band zoom with the left mouse button; a double-click calls `undoZoom`.
void enableZoom(QCustomPlot* chart, std::function<void()> undoZoom);

// Scales both axes to the data of all graphs with a small margin; an axis whose minimum is
// fixed at 0 starts there. Without data the axes keep their ranges.
void fitAxes(QCustomPlot* chart, bool keyFromZero, bool valueFromZero);

}  // namespace kinetra::ui
