#pragma once
// The version text shown by the splash and the About window: "Version " followed by the
// program's version string, or empty when the program carries no version.
#include <QString>

namespace kinetra {

QString versionText();

}  // namespace kinetra
