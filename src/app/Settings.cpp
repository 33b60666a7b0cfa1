/*
 * Implements the line-preserving INI document. fromText normalizes line ends and splits the text
 * into lines_; value and setValue find a section header and then scan the key lines up to the next
 * header; toText joins the lines back together. Integer parsing, the file read and the atomic
 * write sit alongside.
 */
#include "app/Settings.h"

#include <QFile>
#include <QSaveFile>

#include <limits>

namespace kinetra {
namespace {

// A trimmed line that starts with '[' and contains ']' is a header, and any text after the bracket
// is ignored; for example, " [Position] ; x" names Position.
bool isSectionHeader(const QString& line, QString* name) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('['))) return false;
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0) return false;
    if (name) *name = t.mid(1, close - 1).trimmed();
    return true;
}

// Blank lines and lines starting with ';' or '#' are not keys, nor is a line whose '=' is missing
// or comes first; a value may itself contain '='.
bool isKeyLine(const QString& line, QString* key, QString* value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0) return false;
    if (key) *key = t.left(eq).trimmed();
    if (value) *value = t.mid(eq + 1).trimmed();
    return true;
}

}  // namespace

IniFile IniFile::fromText(const QString& text) {
    IniFile ini;
    QString t = text;
    // The byte-order mark is dropped, and CRLF and lone CR become LF so that the split sees one
    // separator. The empty piece after a final line end is removed so that toText does not add a
    // blank line on every round trip.
    if (t.startsWith(QChar(0xFEFF))) t.remove(0, 1);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    ini.lines_ = t.split(QLatin1Char('\n'));
    if (!ini.lines_.isEmpty() && ini.lines_.last().isEmpty()) ini.lines_.removeLast();
    return ini;
}

int IniFile::findSection(const QString& section) const {
    QString name;
    for (int i = 0; i < lines_.size(); ++i)
        if (isSectionHeader(lines_[i], &name) && name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int IniFile::sectionEnd(int header) const {
    int i = header + 1;
    while (i < lines_.size() && !isSectionHeader(lines_[i], nullptr)) ++i;
    return i;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const int header = findSection(section);
    if (header < 0) return std::nullopt;
    const int end = sectionEnd(header);
    QString k, v;
    for (int i = header + 1; i < end; ++i)
        if (isKeyLine(lines_[i], &k, &v) && k.compare(key.trimmed(), Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QString line = key + QLatin1Char('=') + value;
    const int header = findSection(section);
    if (header < 0) {
        // A new section is set off from the earlier content by one blank line.
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty()) lines_.append(QString());
        lines_.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines_.append(line);
        return;
    }
    const int end = sectionEnd(header);
    QString k;
    // A new key goes right after the section's last non-blank line, so any blank lines before the
    // next header stay in place.
    int lastContent = header;
    for (int i = header + 1; i < end; ++i) {
        if (isKeyLine(lines_[i], &k, nullptr) && k.compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
            lines_[i] = line;
            return;
        }
        if (!lines_[i].trimmed().isEmpty()) lastContent = i;
    }
    lines_.insert(lastContent + 1, line);
}

QString IniFile::toText() const {
    if (lines_.isEmpty()) return {};
    return lines_.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

std::optional<int> parseSettingsInteger(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    // Example: "-2147483648" passes the loop because its magnitude equals max+1, and it becomes
    // the int minimum after negation; "+2147483648" fails the final range check.
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= t.size()) return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
        if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

IniFile readIniFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return IniFile::fromText(QString::fromUtf8(file.readAll()));
}

// QSaveFile replaces the target only on a successful commit; otherwise its error string becomes
// the reason.
bool writeIniFile(const QString& path, const IniFile& ini, QString* errorText) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(ini.toText().toUtf8());
        if (file.commit()) return true;
    }
    if (errorText) *errorText = file.errorString();
    return false;
}

}  // namespace kinetra
