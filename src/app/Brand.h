#pragma once
// The look shared by the splash and the About window: a band across the top in the
// highlight colour, a sky-blue band down the left side, and the program's name.
#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QPainter;
class QRect;
class QWidget;

namespace kinetra::ui::brand {

inline constexpr int kBand = 73;  // width of the left band, height of the top band

QColor skyBlue();
QColor highlight(const QWidget* w);
// 32-pixel bold italic Arial (or the closest sans-serif face installed).
QFont titleFont();
// Arial (or the closest sans-serif face) of the given pixel size.
QFont textFont(int pixelSize, bool bold = false);

QString headingLine();  // in the top band
QString yearLine();
QString rightsLine();
QString webPage();      // the maker's web page

// Paints the white client area with the two bands.
void paintBands(QPainter& painter, const QRect& client, const QWidget* w);

// A text placed at `geometry` on the window, in the given font and colour.
QLabel* addLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& color, const QRect& geometry);

// Moves the window to the middle of its screen.
void centreOnScreen(QWidget* window);

}  // namespace kinetra::ui::brand
