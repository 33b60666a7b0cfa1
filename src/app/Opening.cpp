/*
 * Builds a fixed-size, frameless splash window that stays on top without taking focus, with five
 * labels drawn over bands that paintEvent paints, one of them showing the version text. A
 * single-shot 3600 ms timer, started in the constructor, hides the window and schedules its
 * deletion.
 */
#include "app/Opening.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "app/Brand.h"
#include "app/Version.h"

namespace kinetra::ui {
TOpening::TOpening(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
    setObjectName("Opening");
    // A close by other means deletes the window as well, just as the timer path does through
    // deleteLater.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);  // closing the main window alone ends the program
    setFixedSize(427, 260);
    setWindowTitle(QStringLiteral("Kinetra"));

    using namespace brand;
    addLabel(this, headingLine(), textFont(14, true), Qt::white, QRect(16, 26, 427 - 24, 22));
    addLabel(this, QStringLiteral("Kinetra"), titleFont(), highlight(this), QRect(kBand + 20, kBand + 14, 300, 44));
    addLabel(this, yearLine(), textFont(13), Qt::black, QRect(kBand + 22, kBand + 68, 300, 20));
    auto* rights = addLabel(this, rightsLine(), textFont(11), Qt::black, QRect(kBand + 22, kBand + 90, 427 - kBand - 34, 32));
    rights->setWordWrap(true);
    Label1 = addLabel(this, QString(), textFont(13, true), Qt::black, QRect(kBand + 22, kBand + 130, 300, 20));
    Label1->setObjectName("Label1");
    Label1->setText(versionText());  // FormCreate

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(3600);
    connect(Timer1, &QTimer::timeout, this, &TOpening::Timer1Timer);
    Timer1->start();
}

void TOpening::showCentred() {
    brand::centreOnScreen(this);
    show();
    raise();
}

void TOpening::Timer1Timer() {
    Timer1->stop();
    hide();
    // deleteLater rather than delete, because the call arrives from the timeout signal of a timer
    // this window owns.
    deleteLater();
}

void TOpening::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    brand::paintBands(painter, rect(), this);
}

}  // namespace kinetra::ui
