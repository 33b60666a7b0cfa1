#include "chromatogram/ChromatogramImport.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/ArithmeticError.h"
#include "common/NumberParse.h"
#include "common/TextDecoding.h"

namespace kinetra {

namespace {

// Walks the lines of a text: a line ends at CR LF, LF or CR; a line end at the very end
// does not start another line.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}
    bool next(std::string_view& line) {
        const size_t n = text_.size();
        if (pos_ >= n) return false;
        size_t i = pos_;
        while (i < n && text_[i] != '\n' && text_[i] != '\r') ++i;
        line = text_.substr(pos_, i - pos_);
        if (i < n) {
            if (text_[i] == '\r' && i + 1 < n && text_[i + 1] == '\n') ++i;
            ++i;
        }
        pos_ = i;
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// A number field: the value, false when the field does not parse; a magnitude beyond
// the largest double is an arithmetic overflow.
bool readNumber(std::string_view field, double& value) {
    const ParsedNumber p = parseNumber(field);
    if (p.status == ParseStatus::Overflow) raiseOverflow();
    if (p.status != ParseStatus::Ok) return false;
    value = p.value;
    return true;
}

// Characters `first` (1-based) to `first + count - 1` of a UTF-8 line, counted in code
// points; fewer when the line is shorter.
std::string_view characters(std::string_view line, size_t first, size_t count) {
    size_t cp = 0;
    size_t begin = line.size();
    size_t end = line.size();
    for (size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;  // continuation byte
        ++cp;
        if (cp == first) begin = i;
        if (cp == first + count) {
            end = i;
            break;
        }
    }
    if (begin >= end) return {};
    return line.substr(begin, end - begin);
}

// Accepted samples with their raw signal, and the range of the values that count for
// the scaling (those read without removing tabs).
struct RawSamples {
    TDataArray points;  // y holds the raw signal until scaled
    bool haveRange = false;
    double vmin = 0, vmax = 0;

    void add(double x, double v, bool countsForRange) {
        points.push_back({x, v});
        if (!countsForRange) return;
        if (!haveRange) {
            vmin = vmax = v;
            haveRange = true;
        } else {
            if (v < vmin) vmin = v;
            if (v > vmax) vmax = v;
        }
    }
};

void readHeaded(std::string_view text, std::string_view fileName, RawSamples& raw) {
    LineReader lines(text);
    std::string_view line;
    size_t number = 0;
    double dt = 0;
    bool haveRate = false;
    while (lines.next(line)) {
        ++number;
        if (number < 10) continue;
        if (number == 10) {
            if (line.find("Sampling Rate:\t") != std::string_view::npos) {
                double rate = 0;
                if (readNumber(characters(line, 16, 9), rate) && rate > 0) {
                    dt = checkedDiv(checkedDiv(1.0, rate), 60.0);
                    haveRate = true;
                }
            }
            if (!haveRate) break;
            continue;
        }
        if (number < 16) continue;
        double v;
        if (!readNumber(line, v)) continue;
        const double k = static_cast<double>(raw.points.size());
        raw.add(k * dt, v, true);
    }
    if (!haveRate) {
        const std::string what = fileName.empty() ? std::string("The chromatogram file")
                                                  : "The file " + std::string(fileName);
        throw ChromatogramFileError(what + " has no valid sampling rate in line 10 (\"Sampling Rate:\")");
    }
}

// Splits a line at the last of the separators "two blanks", tab, comma, semicolon (in
// this order) that occurs in it, at that separator's first occurrence.
bool splitTwoColumn(std::string_view line, std::string_view& timePart, std::string_view& signalPart) {
    size_t pos = line.find(';');
    size_t width = 1;
    if (pos == std::string_view::npos) pos = line.find(',');
    if (pos == std::string_view::npos) pos = line.find('\t');
    if (pos == std::string_view::npos) {
        pos = line.find("  ");
        width = 2;
    }
    if (pos == std::string_view::npos) return false;
    timePart = line.substr(0, pos);
    signalPart = line.substr(pos + width);
    return true;
}

void readTwoColumn(std::string_view text, RawSamples& raw) {
    LineReader lines(text);
    std::string_view line;
    std::string stripped;
    while (lines.next(line)) {
        std::string_view timePart, signalPart;
        // A line without a separator is skipped (a blank line between data lines adds nothing).
        if (!splitTwoColumn(line, timePart, signalPart)) continue;
        double t;
        if (!readNumber(timePart, t)) continue;
        double v;
        if (readNumber(signalPart, v)) {
            raw.add(t, v, true);
            continue;
        }
        // Second reading: tabs removed from the signal part. Such a value is drawn but does
        // not count for the range of the scaling.
        if (signalPart.find('\t') == std::string_view::npos) continue;
        stripped.clear();
        for (char c : signalPart)
            if (c != '\t') stripped += c;
        if (readNumber(stripped, v)) raw.add(t, v, false);
    }
}

bool hasHighBytes(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

}  // namespace

bool isChromatogramFileName(std::string_view fileName) noexcept {
    const size_t slash = fileName.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const size_t dot = base.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view ext = base.substr(dot);
    return std::find(kChromatogramExtensions.begin(), kChromatogramExtensions.end(), ext) !=
           kChromatogramExtensions.end();
}

TDataArray ReadChromatogram(std::string_view bytes, std::string_view fileName) {
    // Byte-order marks and non-ASCII text go through the decoder; plain ASCII is read as is.
    std::string decoded;
    std::string_view text = bytes;
    if (hasHighBytes(bytes)) {
        decoded = decodeText(bytes);
        text = decoded;
    }

    std::string_view first;
    if (!LineReader(text).next(first)) return {};

    RawSamples raw;
    if (first.find("Version") != std::string_view::npos)
        readHeaded(text, fileName, raw);
    else
        readTwoColumn(text, raw);
    if (raw.points.empty()) return {};

    // Values read only after removing tabs leave no range when none was read directly:
    // the scale cannot be formed, as with all values equal.
    const double range = checkedSub(raw.vmax, raw.vmin);
    const double scale = checkedDiv(100000.0, range);
    for (TDataPoint& p : raw.points) {
        const double d = p.y - raw.vmin;
        if (!std::isfinite(d)) raiseOverflow();
        const double y = d * scale;
        if (!std::isfinite(y)) raiseOverflow();
        p.y = y;
    }
    if (!std::is_sorted(raw.points.begin(), raw.points.end(),
                        [](const TDataPoint& a, const TDataPoint& b) { return a.x < b.x; }))
        std::stable_sort(raw.points.begin(), raw.points.end(),
                         [](const TDataPoint& a, const TDataPoint& b) { return a.x < b.x; });
    return std::move(raw.points);
}

TDataArray ImportChromatogramFile(const std::string& path) {
    const std::string bytes = readFileBytes(path);
    return ReadChromatogram(bytes, path);
}

}  // namespace kinetra
