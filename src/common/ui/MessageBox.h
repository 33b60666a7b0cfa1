#pragma once
// Message boxes of the program. Every error, warning or note the user sees goes through
// showMessage, so that a test can replace the presenter and nothing waits for a click.
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace kinetra::ui {

enum class MessageKind { Error, Warning, Information };

using MessagePresenter =
    std::function<void(QWidget* parent, MessageKind kind, const QString& title, const QString& text)>;

// Shows a modal message box with an OK button (or calls the installed presenter).
// The title defaults to the application's name.
void showMessage(QWidget* parent, MessageKind kind, const QString& text, const QString& title = {});
inline void showError(QWidget* parent, const QString& text) {
    showMessage(parent, MessageKind::Error, text);
}

// Installs a presenter in place of the modal box; an empty function restores the box.
// Returns the presenter that was installed before.
MessagePresenter setMessagePresenter(MessagePresenter presenter);

// Runs one command of an event handler. An exception that ends it (an ArithmeticError,
// a file that cannot be read) is shown in an error message box with its text; whatever
// the command changed before stays changed. Returns false when the command failed.
template <typename Command>
bool runCommand(QWidget* parent, Command&& command) {
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        showError(parent, QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace kinetra::ui
