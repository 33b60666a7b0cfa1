/*
 * Draws the tab's toolbar icons with QPainter vector shapes on a 24 by 24 logical canvas, so no
 * image files are involved. toolIcon renders the chosen ToolIcon at device pixel ratios 1 and 2
 * and puts both pixmaps into one QIcon. drawIcon's switch composes each picture from a few helpers
 * for a paper sheet, text rows, a small chromatogram and a peak curve. Many coordinates end in .5
 * so that 1-pixel strokes fall on pixel centres and stay sharp under antialiasing.
 */
#include "chromatogram/ui/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace kinetra::ui {
namespace {

// Logical edge length of every icon. The 2x pixmap has 48 physical pixels.
constexpr int kSize = 24;

// A peak-shaped path across the icon, from (x0, base) to (x1, base).
QPainterPath peakPath(double x0, double x1, double base, double top) {
    // Example peakPath(10.5, 20.5, 17.5, 8): mid is 15.5, the first curve runs from (10.5, 17.5)
    // through controls (12.5, 17.5) and (13.5, 8) to (15.5, 8), and the second curve mirrors it. A
    // top smaller than base points the peak up, because y grows downward.
    QPainterPath path;
    path.moveTo(x0, base);
    const double mid = (x0 + x1) / 2;
    path.cubicTo(mid - 3, base, mid - 2, top, mid, top);
    path.cubicTo(mid + 2, top, mid + 3, base, x1, base);
    return path;
}

// The pen and brush stay set on the painter after this call, so later shapes inherit the white
// fill unless they set their own.
void drawSheet(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

// Rows are 3 pixels apart, starting 3 below the top and inset 2 on each side. A top of 2.5 with 4
// rows gives y = 5.5, 8.5, 11.5 and 14.5. Rows are not clipped to the rectangle.
void drawLines(QPainter& p, const QRectF& r, int count, const QColor& color) {
    p.setPen(QPen(color, 1));
    for (int i = 0; i < count; ++i) {
        const double y = r.top() + 3 + i * 3;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

// Two humps inside a framed sheet: a tall one near the left and a lower one near the right.
void drawMiniChart(QPainter& p, const QRectF& r) {
    drawSheet(p, r);
    QPainterPath path;
    path.moveTo(r.left() + 1, r.bottom() - 2);
    path.cubicTo(r.left() + 4, r.bottom() - 2, r.left() + 4, r.top() + 2, r.left() + 6, r.top() + 2);
    path.cubicTo(r.left() + 8, r.top() + 2, r.left() + 8, r.center().y() + 2, r.center().x() + 1,
                 r.center().y() + 2);
    path.cubicTo(r.right() - 5, r.center().y() + 2, r.right() - 5, r.top() + 4, r.right() - 3, r.top() + 4);
    path.cubicTo(r.right() - 2, r.top() + 4, r.right() - 2, r.bottom() - 2, r.right() - 1, r.bottom() - 2);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void drawIcon(QPainter& p, ToolIcon icon) {
    const QColor blue(30, 80, 170);
    const QColor red(190, 30, 30);
    switch (icon) {
        case ToolIcon::SaveText: {
            p.setPen(QPen(QColor(40, 40, 40), 1));
            p.setBrush(QColor(60, 100, 170));
            p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(6.5, 3.5, 11, 7));
            p.setBrush(QColor(200, 200, 200));
            p.drawRect(QRectF(7.5, 14.5, 9, 6));
            // Starting at 2.5, the two rows land at 5.5 and 8.5, inside the white label that spans
            // 3.5 to 10.5.
            drawLines(p, QRectF(6.5, 2.5, 11, 7), 2, QColor(90, 90, 90));
            break;
        }
        case ToolIcon::CopyChart:
            // Two overlapping chart copies, the second painted over the first.
            drawMiniChart(p, QRectF(2.5, 2.5, 14, 12));
            drawMiniChart(p, QRectF(7.5, 9.5, 14, 12));
            break;
        case ToolIcon::SavePicture:
            drawMiniChart(p, QRectF(2.5, 4.5, 19, 15));
            p.setPen(QPen(blue, 2));
            p.drawLine(QPointF(17, 14), QPointF(17, 21));
            p.drawLine(QPointF(14, 18), QPointF(17, 21));
            p.drawLine(QPointF(20, 18), QPointF(17, 21));
            break;
        case ToolIcon::Print:
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(6.5, 2.5, 11, 8));
            p.setBrush(QColor(150, 150, 150));
            p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 2, 2);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(6.5, 15.5, 11, 6));
            // The single row lands at y 18.5 on the output sheet.
            drawLines(p, QRectF(6.5, 15.5, 11, 6), 1, QColor(90, 90, 90));
            break;
        case ToolIcon::CopyReport:
            drawSheet(p, QRectF(3.5, 2.5, 12, 15));
            drawLines(p, QRectF(3.5, 2.5, 12, 15), 4, QColor(90, 90, 90));
            drawSheet(p, QRectF(8.5, 6.5, 12, 15));
            drawLines(p, QRectF(8.5, 6.5, 12, 15), 4, QColor(90, 90, 90));
            break;
        case ToolIcon::CopyValues:
            drawSheet(p, QRectF(3.5, 3.5, 17, 17));
            drawLines(p, QRectF(3.5, 3.5, 17, 17), 1, QColor(140, 140, 140));
            p.setPen(QPen(blue, 2));
            p.drawLine(QPointF(6, 10.5), QPointF(18, 10.5));
            // After the grey row at 6.5 and the blue bar at 10.5, the next two rows land at 13.5
            // and 16.5.
            drawLines(p, QRectF(3.5, 10.5, 17, 10), 2, QColor(140, 140, 140));
            break;
        case ToolIcon::CopyRate: {
            QFont f = p.font();
            f.setPixelSize(11);
            f.setBold(true);
            p.setFont(f);
            drawSheet(p, QRectF(2.5, 3.5, 19, 17));
            // A pen set from a colour alone is 1 wide, and drawText takes its colour from the pen.
            p.setPen(red);
            p.drawText(QRectF(2.5, 3.5, 19, 17), Qt::AlignCenter, QStringLiteral("k1"));
            break;
        }
        case ToolIcon::ToggleView:
        // Both icons share the panel drawing. CopyToggled then adds a peak on the right panel, so
        // ToggleView's case must stay directly above.
        case ToolIcon::CopyToggled:
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(QColor(220, 225, 235));
            p.drawRect(QRectF(2.5, 4.5, 7, 15));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9.5, 4.5, 12, 15));
            p.setPen(QPen(blue, 1.5));
            p.drawLine(QPointF(4, 12), QPointF(8, 12));
            p.drawLine(QPointF(6, 10), QPointF(8, 12));
            p.drawLine(QPointF(6, 14), QPointF(8, 12));
            if (icon == ToolIcon::CopyToggled) {
                p.setPen(QPen(Qt::black, 1.2));
                p.setBrush(Qt::NoBrush);
                p.drawPath(peakPath(10.5, 20.5, 17.5, 8));
            }
            break;
        case ToolIcon::AxisTitle: {
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(QPointF(2, 8.5), QPointF(22, 8.5));
            // Tick marks at x 4.5, 12.5 and 20.5.
            for (int x = 4; x <= 20; x += 8) p.drawLine(QPointF(x + 0.5, 8.5), QPointF(x + 0.5, 11));
            QFont f = p.font();
            f.setPixelSize(9);
            f.setBold(true);
            p.setFont(f);
            p.drawText(QRectF(0, 12, 24, 11), Qt::AlignCenter, QStringLiteral("[min]"));
            break;
        }
        case ToolIcon::AdjustHeight:
            p.setPen(QPen(Qt::black, 1.2));
            p.drawPath(peakPath(2.5, 16.5, 19.5, 6.5));
            p.setPen(QPen(blue, 1.5));
            p.drawLine(QPointF(20, 3), QPointF(20, 21));
            p.drawLine(QPointF(17.5, 6), QPointF(20, 3));
            p.drawLine(QPointF(22.5, 6), QPointF(20, 3));
            p.drawLine(QPointF(17.5, 18), QPointF(20, 21));
            p.drawLine(QPointF(22.5, 18), QPointF(20, 21));
            break;
        case ToolIcon::RemovePeak:
            p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
            p.drawPath(peakPath(3.5, 20.5, 19.5, 4.5));
            p.setPen(QPen(red, 1.8));
            p.drawLine(QPointF(3.5, 19.5), QPointF(20.5, 16.5));
            break;
        case ToolIcon::Baseline: {
            p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
            p.drawLine(QPointF(2.5, 20.5), QPointF(21.5, 14.5));
            QPainterPath path = peakPath(2.5, 21.5, 19.5, 5.5);
            p.setPen(QPen(Qt::black, 1.2));
            p.drawPath(path);
            p.setPen(QPen(blue, 1.5));
            p.drawLine(QPointF(2.5, 21.5), QPointF(21.5, 21.5));
            break;
        }
        case ToolIcon::Smooth: {
            QPainterPath noisy;
            noisy.moveTo(2, 14);
            // The zigzag alternates between y 9 (odd i) and y 18 (even i) for x from 4 to 22.
            for (int i = 1; i <= 10; ++i) noisy.lineTo(2 + i * 2, 14 + ((i % 2) ? -5 : 4));
            p.setPen(QPen(QColor(160, 160, 160), 1));
            p.drawPath(noisy);
            p.setPen(QPen(blue, 1.8));
            p.drawLine(QPointF(2, 13.5), QPointF(22, 13.5));
            break;
        }
        case ToolIcon::Spline: {
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(QColor(60, 60, 60));
            // Each cubicTo ends exactly on the next knot, so every dot lies on the drawn curve.
            const QPointF knots[] = {{3, 18}, {8, 8}, {13, 14}, {18, 5}, {21, 12}};
            for (const QPointF& k : knots) p.drawEllipse(k, 1.3, 1.3);
            QPainterPath path;
            path.moveTo(knots[0]);
            path.cubicTo(5, 11, 6, 8, 8, 8);
            path.cubicTo(10, 8, 11, 14, 13, 14);
            path.cubicTo(15, 14, 16, 5, 18, 5);
            path.cubicTo(20, 5, 21, 9, 21, 12);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(blue, 1.5));
            p.drawPath(path);
            break;
        }
        case ToolIcon::Reversibility:
            // Two arrows pointing in opposite directions: the upper one ends at the right, the
            // lower one at the left.
            p.setPen(QPen(Qt::black, 1.5));
            p.drawLine(QPointF(4, 9.5), QPointF(20, 9.5));
            p.drawLine(QPointF(16, 6), QPointF(20, 9.5));
            p.drawLine(QPointF(4, 14.5), QPointF(20, 14.5));
            p.drawLine(QPointF(4, 14.5), QPointF(8, 18));
            break;
    }
}

}  // namespace

// A new icon is painted on each call, without caching. Both pixmaps have a logical size of 24, and
// QIcon picks the one matching the screen's pixel ratio.
QIcon toolIcon(ToolIcon icon) {
    QIcon result;
    for (int scale : {1, 2}) {
        QPixmap pixmap(kSize * scale, kSize * scale);
        pixmap.setDevicePixelRatio(scale);
        // The pixmap starts transparent, so only the drawn shapes are visible on any toolbar
        // background.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        drawIcon(painter, icon);
        // Painting is ended before the pixmap is copied into the icon, so the icon gets the
        // finished image.
        painter.end();
        result.addPixmap(pixmap);
    }
    return result;
}

}  // namespace kinetra::ui
