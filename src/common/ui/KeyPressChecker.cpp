#include "common/ui/KeyPressChecker.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace kinetra::ui {
namespace {

// Filters the typed characters of a number box. Keys without text (cursor keys,
// Delete, Home, End, Tab) keep their usual meaning.
class KeyPressFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace) return false;
        const QString text = key->text();
        if (text.isEmpty()) return false;
        if (text.size() == 1) {
            const QChar c = text.at(0);
            if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')) return false;
            if (c == QLatin1Char(',')) {
                if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
                    if (!edit->isReadOnly()) edit->insert(QStringLiteral("."));
                }
                return true;
            }
        }
        return true;  // every other character, control characters included, is dropped
    }
};

}  // namespace

void installKeyPressChecker(QLineEdit* edit) {
    if (!edit) return;
    edit->installEventFilter(new KeyPressFilter(edit));
}

}  // namespace kinetra::ui
