/*
 * Provides the shared branding pieces: colours, fonts with sans-serif fallbacks, fixed text lines,
 * band painting, label placement and screen centring. Windows use addLabel to place their texts,
 * paint with paintBands in their paint events, and call centreOnScreen when they are shown.
 */
#include "app/Brand.h"

#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace kinetra::ui::brand {

QColor skyBlue() { return QColor(166, 202, 240); }

QColor highlight(const QWidget* w) {
    // With no widget there is no palette, so a fixed blue stands in.
    return w ? w->palette().color(QPalette::Highlight) : QColor(0, 120, 215);
}

QFont textFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // Families are tried in this order, so the text stays sans-serif where Arial is missing.
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont titleFont() {
    QFont font = textFont(32, true);
    font.setItalic(true);
    return font;
}

QString headingLine() { return QStringLiteral("Kinetic evaluation of dynamic chromatograms"); }
QString yearLine() { return QStringLiteral("2026"); }
QString rightsLine() { return QStringLiteral("Copyright \u00A9 2026 the Kinetra developers. All rights reserved."); }
QString webPage() { return QStringLiteral("https://kinetra.example.org/"); }

void paintBands(QPainter& painter, const QRect& client, const QWidget* w) {
    painter.fillRect(client, Qt::white);
    // The top band spans the full width and is kBand tall; the left band starts below it, so the
    // two never overlap. For the 538 x 307 About window that gives 538 x 73 on top and 73 x 234 on
    // the left.
    painter.fillRect(QRect(client.left(), client.top(), client.width(), kBand), highlight(w));
    painter.fillRect(QRect(client.left(), client.top() + kBand, kBand, client.height() - kBand), skyBlue());
}

QLabel* addLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& color, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
    label->setGeometry(geometry);
    return label;
}

void centreOnScreen(QWidget* window) {
    // If the window has no screen, it is left where it is.
    if (QScreen* screen = window->screen()) {
        const QRect area = screen->geometry();
        // Example: a 538-wide window on a 1920-wide screen goes to left + 691.
        window->move(area.left() + (area.width() - window->width()) / 2,
                     area.top() + (area.height() - window->height()) / 2);
    }
}

}  // namespace kinetra::ui::brand
