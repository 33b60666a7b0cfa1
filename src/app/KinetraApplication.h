#pragma once
// The application object. Its event dispatch is the last line of defence of the
// program's general error handler: an exception that escaped a command is shown in an
// error message box instead of ending the program.
#include <QApplication>

namespace kinetra::ui {

class KinetraApplication : public QApplication {
    Q_OBJECT
public:
    KinetraApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kinetra::ui
