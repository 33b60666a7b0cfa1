#pragma once
// The settings file "Kinetra.ini": window placement, splitter positions and the last
// browsed folder. An INI text: section headers in square brackets, then key=value lines.
#include <QString>
#include <QStringList>
#include <optional>

namespace kinetra {

// A line-preserving INI document. Lookups ignore the case of section and key names and
// the blanks around them. Writing a value replaces the key's line where it stands, or
// appends the key at the end of its section (the section at the end of the file), so
// comments and keys the program does not know survive a round trip.
class IniFile {
public:
    IniFile() = default;
    static IniFile fromText(const QString& text);

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& defaultValue) const {
        return value(section, key).value_or(defaultValue);
    }
    void setValue(const QString& section, const QString& key, const QString& value);

    // The document with "\n" line ends, ending with a line end when not empty.
    QString toText() const;

private:
    int findSection(const QString& section) const;  // index of the header line, or -1
    int sectionEnd(int header) const;                // index after the section's last line
    QStringList lines_;
};

// A decimal integer as the settings hold it: an optional sign and digits, within the
// range of a 32-bit signed integer; blanks around it are ignored. Anything else: empty.
std::optional<int> parseSettingsInteger(const QString& text);

// Reads the file as UTF-8 (a byte-order mark is skipped). A missing or unreadable file
// reads as empty.
IniFile readIniFile(const QString& path);

// Writes the document atomically; on failure returns false and the reason.
bool writeIniFile(const QString& path, const IniFile& ini, QString* errorText);

// Section and key names of the settings, in the order the keys are written.
namespace settings {
inline constexpr const char* kPosition = "Position";
inline constexpr const char* kDirectories = "Directories";
inline constexpr const char* kFileName = "Kinetra.ini";
inline constexpr const char* kFolderName = "Kinetra";
}  // namespace settings

}  // namespace kinetra
