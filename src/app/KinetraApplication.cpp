/*
 * Names the application, adds the build's version when it is defined, and turns an exception that
 * escapes any event dispatch into an error box over the active window.
 */
#include "app/KinetraApplication.h"

#include <exception>

#include "common/ui/MessageBox.h"

namespace kinetra::ui {

KinetraApplication::KinetraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Kinetra"));
#ifdef KINETRA_VERSION
    setApplicationVersion(QStringLiteral(KINETRA_VERSION));
#endif
}

bool KinetraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showError(activeWindow(), QString::fromUtf8(e.what()));
    } catch (...) {
        showError(activeWindow(), QStringLiteral("An unexpected error ended the command."));
    }
    // Reached only after a caught exception; the event then counts as unhandled and the event loop
    // keeps running.
    return false;
}

}  // namespace kinetra::ui
