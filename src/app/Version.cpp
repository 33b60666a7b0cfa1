/*
 * Builds the version text from the build-time KINETRA_VERSION macro, empty when that macro is
 * missing or empty.
 */
#include "app/Version.h"

namespace kinetra {

QString versionText() {
#ifdef KINETRA_VERSION
    const QString version = QStringLiteral(KINETRA_VERSION);
    if (!version.isEmpty()) return QStringLiteral("Version ") + version;
#endif
    return {};
}

}  // namespace kinetra
