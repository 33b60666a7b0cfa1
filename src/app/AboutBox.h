/*
 * Declares the About dialog, which shows the program name, the version and the memory figures, and
 * exposes its child widgets through read-only getters.
 */
#pragma once
// The About window: program name, version text and the computer's memory figures.
#include <QDialog>

class QLabel;
class QPushButton;

namespace kinetra::ui {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    // Return the dialog's own child widgets; they are null only before the constructor has run.
    QLabel* physMem() const { return PhysMem; }
    QLabel* freeRes() const { return FreeRes; }
    QLabel* label13() const { return Label13; }
    QLabel* label7() const { return Label7; }
    QPushButton* okButton() const { return OKButton; }

    void FormCreate();

public slots:
    void Label7Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* PhysMem = nullptr;
    QLabel* FreeRes = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* OKButton = nullptr;
};

}  // namespace kinetra::ui
