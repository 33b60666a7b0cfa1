#pragma once
// The splash window shown while the program starts. Its one-shot timer Timer1 removes it
// 3600 ms after it was created (or as soon as the event loop runs, if start-up took longer).
#include <QWidget>

class QLabel;
class QTimer;

namespace kinetra::ui {

class TOpening : public QWidget {
    Q_OBJECT
public:
    explicit TOpening(QWidget* parent = nullptr);

    QLabel* label1() const { return Label1; }
    QTimer* timer1() const { return Timer1; }

    // Centres the window on the screen and shows it above the other windows.
    void showCentred();

public slots:
    void Timer1Timer();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;
};

}  // namespace kinetra::ui
