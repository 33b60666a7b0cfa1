/*
 * Builds pretty-printed JSON text in memory. jsonString escapes text and checks its UTF-8, and
 * jsonNumber writes finite doubles with formatPrecise and anything else as null. JsonWriter
 * appends to out_ while stack_ records, for each open object or array, whether it has had a member
 * yet. beforeValue runs ahead of every key and value to place the comma, newline and indentation,
 * except right after a key, where afterKey_ keeps the value on the key's line. Callers must pair
 * each begin with its end and give a key before each value inside an object; the writer does not
 * check either.
 */
#include "cli/Json.h"

#include <cmath>
#include <cstdio>

#include "common/NumberFormat.h"

namespace kinetra::cli {

namespace {

// Length of the valid UTF-8 sequence at text[i], or 0 when the bytes there are not one.
size_t utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    size_t len = 0;
    unsigned min = 0;
    unsigned cp = 0;
    if (c < 0x80) return 1;
    // The lead byte fixes the length and its payload bits: for "é", C3 A9, C3 gives len 2 and cp
    // 3, then the loop makes cp (3 << 6) | 0x29 = 0xE9, which is at least 0x80, so 2 is returned.
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; min = 0x10000; }
    else return 0;
    // A sequence cut off by the end of the text counts as invalid.
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80), values above U+10FFFF
    // and the surrogate range.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

std::string jsonString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"': out += "\\\""; ++i; continue;
            case '\\': out += "\\\\"; ++i; continue;
            case '\b': out += "\\b"; ++i; continue;
            case '\f': out += "\\f"; ++i; continue;
            case '\n': out += "\\n"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            ++i;
            continue;
        }
        const size_t len = utf8SequenceLength(text, i);
        // Only the one bad byte is replaced; scanning resumes at the next byte, so a valid
        // sequence that follows is kept.
        if (len == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD for a byte that is not valid UTF-8
            ++i;
            continue;
        }
        // Valid non-ASCII sequences are copied as they are, not escaped.
        out.append(text.substr(i, len));
        i += len;
    }
    out += '"';
    return out;
}

std::string jsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    return formatPrecise(value);
}

void JsonWriter::newline() {
    out_ += '\n';
    // Indents two spaces per open level; endObject and endArray pop before calling this, so the
    // closing bracket lines up with its parent.
    out_.append(2 * stack_.size(), ' ');
}

void JsonWriter::beforeValue() {
    // A value right after its key stays on the same line and takes no comma.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A top-level value needs no separator.
    if (stack_.empty()) return;
    if (!stack_.back().empty) out_ += ',';
    stack_.back().empty = false;
    newline();
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    out_ += jsonString(name);
    out_ += ": ";
    afterKey_ = true;
    return *this;
}

void JsonWriter::beginObject() {
    beforeValue();
    out_ += '{';
    stack_.push_back({true, true});
}

void JsonWriter::beginArray() {
    beforeValue();
    out_ += '[';
    stack_.push_back({false, true});
}

void JsonWriter::endObject() {
    // An empty container closes on its own line as {} or []; a non-empty one closes on a new line.
    const bool empty = stack_.back().empty;
    stack_.pop_back();
    if (!empty) newline();
    out_ += '}';
    // Closing the outermost container ends the text with a newline.
    if (stack_.empty()) out_ += '\n';
}

void JsonWriter::endArray() {
    const bool empty = stack_.back().empty;
    stack_.pop_back();
    if (!empty) newline();
    out_ += ']';
    if (stack_.empty()) out_ += '\n';
}

void JsonWriter::value(std::string_view text) {
    beforeValue();
    out_ += jsonString(text);
}

void JsonWriter::value(double number) {
    beforeValue();
    out_ += jsonNumber(number);
}

void JsonWriter::value(int number) {
    beforeValue();
    out_ += std::to_string(number);
}

void JsonWriter::value(bool flag) {
    beforeValue();
    out_ += flag ? "true" : "false";
}

void JsonWriter::null() {
    beforeValue();
    out_ += "null";
}

void JsonWriter::raw(std::string_view json) {
    beforeValue();
    out_.append(json);
}

}  // namespace kinetra::cli
