/*
 * Routes every message either to one replaceable presenter, held in a function-local static, or to
 * the modal QMessageBox matching its kind. The caption falls back from the given title to the
 * application's display name, then to a fixed name.
 */
#include "common/ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace kinetra::ui {
namespace {

MessagePresenter& presenter() {
    static MessagePresenter p;
    return p;
}

}  // namespace

void showMessage(QWidget* parent, MessageKind kind, const QString& text, const QString& title) {
    QString caption = title;
    if (caption.isEmpty()) caption = QApplication::applicationDisplayName();
    if (caption.isEmpty()) caption = QStringLiteral("Kinetra");
    if (presenter()) {
        presenter()(parent, kind, caption, text);
        return;
    }
    switch (kind) {
    case MessageKind::Error:
        QMessageBox::critical(parent, caption, text);
        break;
    case MessageKind::Warning:
        QMessageBox::warning(parent, caption, text);
        break;
    case MessageKind::Information:
        QMessageBox::information(parent, caption, text);
        break;
    }
}

// The old presenter is moved out before p is stored, so the caller can put it back later; an empty
// p makes showMessage use the boxes again.
MessagePresenter setMessagePresenter(MessagePresenter p) {
    MessagePresenter previous = std::move(presenter());
    presenter() = std::move(p);
    return previous;
}

}  // namespace kinetra::ui
