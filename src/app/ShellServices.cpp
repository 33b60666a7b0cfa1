/*
 * Opens web and mail links through the desktop, unless a replacement opener has been installed,
 * and builds the support mail link that sendContactMail hands to it.
 */
#include "app/ShellServices.h"

#include <QDesktopServices>
#include <QUrlQuery>

#include "common/ui/MessageBox.h"

namespace kinetra::ui {
namespace {

// A function-local static, so the opener exists at its first use. An empty function means that the
// desktop opens the link.
UrlOpener& opener() {
    static UrlOpener o;
    return o;
}

}  // namespace

bool openUrl(const QUrl& url) {
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

UrlOpener setUrlOpener(UrlOpener o) {
    // Moving out of the slot leaves it empty before the new opener goes in, so the caller gets the
    // old opener back to reinstall later.
    UrlOpener previous = std::move(opener());
    opener() = std::move(o);
    return previous;
}

QString supportAddress() { return QStringLiteral("support@kinetra.example.org"); }

QUrl contactMailUrl() {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(supportAddress());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), QStringLiteral("Kinetra"));
    url.setQuery(query);
    return url;
}

bool sendContactMail(QWidget* parent) {
    if (openUrl(contactMailUrl())) return true;
    showError(parent, QStringLiteral("E-mail was not transmitted."));
    return false;
}

}  // namespace kinetra::ui
