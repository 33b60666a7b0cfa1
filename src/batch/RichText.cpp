#include "batch/RichText.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "batch/CodePages.h"
#include "common/TextDecoding.h"

namespace kinetra {

namespace {

// Groups deeper than this are counted, not stacked: their formatting falls through to
// the deepest stacked group. Keeps hostile nesting from costing memory without bound.
constexpr size_t kMaxGroupStack = 4096;
// Control word names longer than this are not RTF; their letters are skipped.
constexpr size_t kMaxControlWord = 32;

// Copied on '{' and restored on '}', so skip, uc and bold end with the group that set them.
struct GroupState {
    bool skip = false;  // inside a destination that holds no body text
    int uc = 1;         // fallback characters after \uN
    bool bold = false;
};

// ASCII letters only, so a control word ends at the first digit, hyphen, space or any other byte.
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Returns -1 for any non-hex character, which makes the caller drop a malformed \'hh.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}


// A match marks the current group as skipped. The flag lasts until that group's closing brace
// restores the enclosing state.
bool isSkippedDestination(std::string_view word) {
    static constexpr std::array<std::string_view, 52> kSkipped = {
        "fonttbl",   "colortbl",     "stylesheet",  "info",        "pict",
        "object",    "header",       "headerl",     "headerr",     "headerf",
        "footer",    "footerl",      "footerr",     "footerf",     "footnote",
        "annotation", "fldinst",     "listtable",   "listoverridetable", "revtbl",
        "rsidtbl",   "generator",    "xmlnstbl",    "themedata",   "colorschememapping",
        "datastore", "latentstyles", "pgdsctbl",    "filetbl",     "nonshppict",
        "shpinst",   "shptxt",       "sp",          "sn",          "sv",
        "template",  "xe",           "tc",          "txe",         "atnid",
        "atnauthor", "private",      "pntext",      "listtext",    "pnseclvl",
        "pn",        "userprops",    "docvar",      "bkmkstart",   "bkmkend",
        "mmathPr",   "blipuid"};
    return std::find(kSkipped.begin(), kSkipped.end(), word) != kSkipped.end();
}

class RtfReader {
public:
    explicit RtfReader(std::string_view in) : in_(in) {}

    std::vector<RtfParagraph> run() {
        while (pos_ < in_.size()) {
            const char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                openGroup();
            } else if (c == '}') {
                ++pos_;
                if (!closeGroup()) break;  // the document's outermost group is closed
            } else if (c == '\\') {
                ++pos_;
                controlSequence();
            } else if (c == '\r' || c == '\n' || c == '\0') {
                ++pos_;
            } else {
                ++pos_;
                if (consumeFallback()) continue;
                if (c == '\t') {
                    textByte('\t');
                } else if (static_cast<unsigned char>(c) < 0x20) {
                    // other control characters are not text
                } else {
                    textByte(c);
                }
            }
        }
        // Pending bytes are decoded before the last paragraph is closed. An empty trailing
        // paragraph is not emitted.
        flushBytes();
        if (!para_.empty()) endParagraph();
        return std::move(out_);
    }

private:
    void openGroup() {
        // A brace cancels any fallback still owed, so skipped characters never cross a group
        // boundary.
        pendingSkip_ = 0;
        // Beyond the limit, opening a group only increases a counter. Closing such a group
        // restores the state of the deepest stacked group without popping it.
        if (stack_.size() >= kMaxGroupStack) {
            ++overflowDepth_;
            return;
        }
        stack_.push_back(state_);
    }

    // False when the outermost group closes.
    bool closeGroup() {
        pendingSkip_ = 0;
        if (overflowDepth_ > 0) {
            --overflowDepth_;
            flushBytes();
            state_ = stack_.back();
            return true;
        }
        // A closing brace with no open group is ignored and reading goes on.
        if (stack_.empty()) return true;  // a stray closing brace
        flushBytes();
        state_ = stack_.back();
        stack_.pop_back();
        // Popping the last group returns false, which makes run stop, so anything after the
        // outermost group is ignored.
        return !stack_.empty();
    }

    // Skips one fallback character after \uN; true when the character was skipped.
    bool consumeFallback() {
        if (pendingSkip_ <= 0) return false;
        --pendingSkip_;
        return true;
    }

    void controlSequence() {
        if (pos_ >= in_.size()) return;  // a backslash at the very end
        const char c = in_[pos_];
        if (isLetter(c)) {
            const size_t start = pos_;
            while (pos_ < in_.size() && isLetter(in_[pos_])) ++pos_;
            std::string_view word = in_.substr(start, pos_ - start);
            bool hasParam = false;
            long long param = 0;
            bool negative = false;
            if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
                isDigit(in_[pos_ + 1])) {
                negative = true;
                ++pos_;
            }
            while (pos_ < in_.size() && isDigit(in_[pos_])) {
                hasParam = true;
                // Clamped well outside every meaningful value, so huge numbers cannot overflow.
                if (param < 100000000000LL) param = param * 10 + (in_[pos_] - '0');
                ++pos_;
            }
            if (negative) param = -param;
            if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
            // An overlong word has already consumed its letters and parameter, so it is dropped
            // completely.
            if (word.size() > kMaxControlWord) return;
            controlWord(word, hasParam, param);
            return;
        }
        ++pos_;
        // A valid \'hh counts as one fallback character. Outside skipped groups, its byte joins
        // the pending code-page bytes.
        if (c == '\'') {
            const int hi = pos_ < in_.size() ? hexValue(in_[pos_]) : -1;
            const int lo = pos_ + 1 < in_.size() ? hexValue(in_[pos_ + 1]) : -1;
            if (hi < 0 || lo < 0) return;  // a truncated or malformed \'hh is dropped
            pos_ += 2;
            if (consumeFallback()) return;
            if (!state_.skip) bytes_ += static_cast<char>(hi * 16 + lo);
            return;
        }
        // \* skips the group whatever destination follows, known or not.
        if (c == '*') {
            state_.skip = true;
            return;
        }
        // Control symbols also count as fallback characters.
        if (consumeFallback()) return;
        switch (c) {
        case '\\': case '{': case '}': textByte(c); break;
        case '~': textCodePoint(0x00A0); break;
        case '_': textCodePoint(0x2011); break;
        case '\r': case '\n': paragraphMark(); break;  // "\" before a line end is \par
        default: break;                                  // \- \: \| and unknown symbols
        }
    }

    void controlWord(std::string_view word, bool hasParam, long long param) {
        if (word == "bin") {
            // Binary data: skip it whole, wherever it is, so it cannot be read as markup.
            const long long n = hasParam && param > 0 ? param : 0;
            const size_t left = in_.size() - pos_;
            pos_ += static_cast<size_t>(std::min<long long>(n, static_cast<long long>(left)));
            return;
        }
        if (word == "u") {
            if (!state_.skip) unicodeChar(param);
            // The count is set even in skipped groups, so a fallback there is consumed too.
            pendingSkip_ = state_.uc;
            return;
        }
        if (consumeFallback()) return;
        if (word == "uc") {
            state_.uc = static_cast<int>(std::clamp<long long>(param, 0, 16));
            return;
        }
        if (word == "ansicpg") {
            // codePage_ is not part of GroupState, so the code page applies to all bytes flushed
            // later, across groups.
            codePage_ = static_cast<int>(std::clamp<long long>(param, 0, 1000000));
            return;
        }
        if (isSkippedDestination(word)) {
            state_.skip = true;
            return;
        }
        if (word == "b") {
            // \b and \b1 turn bold on, and \b0 turns it off.
            state_.bold = !hasParam || param != 0;
            return;
        }
        if (word == "plain") {
            state_.bold = false;
            return;
        }
        if (state_.skip) return;
        if (word == "par" || word == "line") {
            paragraphMark();
        } else if (word == "tab") {
            textByte('\t');
        } else if (word == "cell" || word == "nestcell") {
            textByte('\t');
            cellTabPending_ = true;
        } else if (word == "row" || word == "nestrow") {
            flushBytes();
            // The tab after the last cell separates nothing.
            if (cellTabPending_ && !para_.empty() && para_.back() == '\t') para_.pop_back();
            paragraphMark();
        } else if (word == "emdash") {
            textCodePoint(0x2014);
        } else if (word == "endash") {
            textCodePoint(0x2013);
        } else if (word == "lquote") {
            textCodePoint(0x2018);
        } else if (word == "rquote") {
            textCodePoint(0x2019);
        } else if (word == "ldblquote") {
            textCodePoint(0x201C);
        } else if (word == "rdblquote") {
            textCodePoint(0x201D);
        } else if (word == "bullet") {
            textCodePoint(0x2022);
        }
    }

    void unicodeChar(long long n) {
        // \uN carries a signed 16-bit number; negative values stand for N + 65536.
        if (n < 0 && n >= -32768) n += 65536;
        if (n < 0 || n > 0x10FFFF) {
            textCodePoint(0xFFFD);
            return;
        }
        const auto cp = static_cast<uint32_t>(n);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // Pending bytes are decoded first so they precede the pair. A second high surrogate
            // turns the held one into U+FFFD.
            flushBytes();
            if (highSurrogate_) appendCodePoint(0xFFFD);
            highSurrogate_ = cp;
            return;
        }
        if (cp >= 0xDC00 && cp <= 0xDFFF) {
            flushBytes();
            if (highSurrogate_) {
                const uint32_t full = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (cp - 0xDC00);
                highSurrogate_ = 0;
                appendCodePoint(full);
            } else {
                appendCodePoint(0xFFFD);
            }
            return;
        }
        textCodePoint(cp);
    }

    // Bytes of 0x80 and above wait in the code-page buffer. ASCII goes straight into the paragraph
    // after the buffer is flushed. A tab leaves cellTabPending_ as it is.
    void textByte(char c) {
        if (state_.skip) return;
        flushBytes();
        noteChar();
        if (static_cast<unsigned char>(c) >= 0x80) {
            bytes_ += c;  // raw 8-bit text is in the document's code page, like \'hh
            return;
        }
        para_ += c;
        if (c != '\t') cellTabPending_ = false;
    }

    void textCodePoint(uint32_t cp) {
        if (state_.skip) return;
        flushBytes();
        appendCodePoint(cp);
    }

    // A high surrogate still held is written out as U+FFFD before the new code point.
    void appendCodePoint(uint32_t cp) {
        if (highSurrogate_) {  // a high surrogate with no low one after it
            highSurrogate_ = 0;
            appendUtf8(para_, 0xFFFD);
        }
        noteChar();
        appendUtf8(para_, cp);
        cellTabPending_ = false;
    }

    // allBold_ survives only if every character of the paragraph was bold.
    void noteChar() {
        if (!state_.bold) allBold_ = false;
        hasText_ = true;
    }

    // Code page 65001 goes through decodeText, and 28591 maps each byte to the code point of the
    // same value. Any other page goes to decodeWindowsCodePage, and when that refuses the page, as
    // for the default 1252, decodeWindows1252 is used.
    void flushBytes() {
        if (bytes_.empty()) return;
        if (highSurrogate_) {
            highSurrogate_ = 0;
            appendUtf8(para_, 0xFFFD);
        }
        noteChar();
        if (codePage_ == 65001) {
            para_ += decodeText(bytes_);
        } else if (codePage_ == 28591) {
            for (char b : bytes_) appendUtf8(para_, static_cast<unsigned char>(b));
        } else if (!decodeWindowsCodePage(codePage_, bytes_, para_)) {
            para_ += decodeWindows1252(bytes_);
        }
        bytes_.clear();
        cellTabPending_ = false;
    }

    void paragraphMark() {
        flushBytes();
        endParagraph();
    }

    // A paragraph without text is never bold, because hasText_ gates allBold_.
    void endParagraph() {
        if (highSurrogate_) {
            highSurrogate_ = 0;
            appendUtf8(para_, 0xFFFD);
        }
        RtfParagraph p;
        p.text = std::move(para_);
        p.bold = hasText_ && allBold_;
        out_.push_back(std::move(p));
        para_.clear();
        hasText_ = false;
        allBold_ = true;
        cellTabPending_ = false;
    }

    std::string_view in_;
    size_t pos_ = 0;
    GroupState state_;
    std::vector<GroupState> stack_;
    // Number of open groups beyond kMaxGroupStack that have not been stacked.
    size_t overflowDepth_ = 0;
    int pendingSkip_ = 0;
    int codePage_ = 1252;
    // Zero means that no high surrogate is held, since real high surrogates are at least 0xD800.
    uint32_t highSurrogate_ = 0;
    std::string bytes_;  // pending 8-bit bytes of the code page
    std::string para_;
    bool hasText_ = false;
    bool allBold_ = true;
    // True while the last thing appended is the tab of a \cell.
    bool cellTabPending_ = false;
    std::vector<RtfParagraph> out_;
};

// Decodes one UTF-8 sequence at s[i]; invalid bytes give U+FFFD and advance by one.
uint32_t nextCodePoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](size_t k) -> int {
        if (i + k >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        const int c1 = cont(1);
        if (c1 >= 0) {
            i += 2;
            return ((b0 & 0x1F) << 6) | c1;
        }
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        const int c1 = cont(1), c2 = c1 >= 0 ? cont(2) : -1;
        if (c2 >= 0) {
            const uint32_t cp = ((b0 & 0x0F) << 12) | (c1 << 6) | c2;
            if (cp >= 0x800 && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                i += 3;
                return cp;
            }
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        const int c1 = cont(1), c2 = c1 >= 0 ? cont(2) : -1, c3 = c2 >= 0 ? cont(3) : -1;
        if (c3 >= 0) {
            const uint32_t cp = ((b0 & 0x07) << 18) | (c1 << 12) | (c2 << 6) | c3;
            if (cp >= 0x10000 && cp <= 0x10FFFF) {
                i += 4;
                return cp;
            }
        }
    }
    ++i;
    return 0xFFFD;
}

void appendUnicodeEscape(std::string& out, uint32_t unit) {
    // \uN takes a signed 16-bit number; "?" is the fallback for readers without Unicode.
    const int n = unit >= 0x8000 ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    out += "\\u";
    out += std::to_string(n);
    out += '?';
}

void appendEscaped(std::string& out, std::string_view text) {
    static const char* const kHex = "0123456789abcdef";
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += c;
            ++i;
        } else if (c == '\t') {
            out += "\\tab ";
            ++i;
        } else if (u < 0x20) {
            out += "\\'";
            out += kHex[u >> 4];
            out += kHex[u & 15];
            ++i;
        } else if (u < 0x80) {
            out += c;
            ++i;
        } else {
            const uint32_t cp = nextCodePoint(text, i);
            if (cp >= 0x10000) {
                const uint32_t v = cp - 0x10000;
                appendUnicodeEscape(out, 0xD800 + (v >> 10));
                appendUnicodeEscape(out, 0xDC00 + (v & 0x3FF));
            } else {
                appendUnicodeEscape(out, cp);
            }
        }
    }
}

}  // namespace

// A leading three-byte prefix, if present, and leading whitespace are ignored before the "{\rtf"
// test.
bool looksLikeRtf(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' ||
                                bytes[i] == '\n'))
        ++i;
    return bytes.substr(i, 5) == "{\\rtf";
}

std::vector<RtfParagraph> readRtf(std::string_view rtf) {
    if (rtf.substr(0, 3) == "\xEF\xBB\xBF") rtf.remove_prefix(3);
    return RtfReader(rtf).run();
}

// Text that is not RTF is decoded and split into lines, each becoming a paragraph that is not
// bold.
std::vector<RtfParagraph> readDocumentParagraphs(std::string_view bytes) {
    if (looksLikeRtf(bytes)) return readRtf(bytes);
    const std::string text = decodeText(bytes);
    std::vector<RtfParagraph> paragraphs;
    for (std::string_view line : splitLines(text)) paragraphs.push_back({std::string(line), false});
    return paragraphs;
}

std::vector<std::string> readRtfLines(std::string_view rtf) {
    std::vector<std::string> lines;
    for (RtfParagraph& p : readRtf(rtf)) lines.push_back(std::move(p.text));
    return lines;
}

std::string writeRtf(const std::vector<RtfParagraph>& lines, std::string_view fontName,
                     int fontSizeHalfPoints) {
    std::string out;
    size_t size = 200;
    for (const RtfParagraph& p : lines) size += p.text.size() + 12;
    out.reserve(size);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 ";
    // A font name cannot hold the table's separators.
    for (char c : fontName)
        if (c != ';' && c != '{' && c != '}' && c != '\\') out += c;
    // The reader above skips the fonttbl group and the \*\generator group, so they yield no
    // paragraphs.
    out += ";}}\r\n{\\*\\generator Kinetra;}\\viewkind4\\pard\\plain\\f0\\fs";
    // The font size is clamped to 2..3276 half-points.
    out += std::to_string(std::clamp(fontSizeHalfPoints, 2, 3276));
    out += "\r\n";
    bool bold = false;
    for (const RtfParagraph& p : lines) {
        // \b or \b0 is written only when the paragraph's bold state differs from the previous one.
        if (p.bold != bold) {
            out += p.bold ? "\\b " : "\\b0 ";
            bold = p.bold;
        }
        appendEscaped(out, p.text);
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

}  // namespace kinetra
