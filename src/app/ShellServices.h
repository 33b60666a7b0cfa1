#pragma once
// Web links and the e-mail hand-off, through the desktop. Tests replace the opener so
// that no browser or mail program starts.
#include <QUrl>
#include <functional>

class QWidget;

namespace kinetra::ui {

using UrlOpener = std::function<bool(const QUrl&)>;

// Opens the address with the user's default program; false when that failed.
bool openUrl(const QUrl& url);
// Installs an opener in place of the desktop's; an empty one restores it.
UrlOpener setUrlOpener(UrlOpener opener);

// The support address that "e-mail contact" writes to.
QString supportAddress();
// The mail link of a new message to the support address with the subject "Kinetra".
QUrl contactMailUrl();
// Hands a new message to the mail program; when it cannot be handed over, shows
// "E-mail was not transmitted." in an error message box. Returns true when handed over.
bool sendContactMail(QWidget* parent);

}  // namespace kinetra::ui
