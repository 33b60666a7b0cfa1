/*
 * Turns raw file bytes into UTF-8 text, and moves files to and from disk. decodeText picks a
 * decoder by byte-order mark, and without a mark by whether the bytes validate as UTF-8. The
 * sanitiser and the UTF-16 and code-page decoders all emit through appendUtf8, so their output is
 * well-formed UTF-8. splitLines returns views into the text it is given, so that text must outlive
 * them. Reading also handles unseekable inputs; writing goes through a temporary file that is
 * renamed over the target.
 */
#include "common/TextDecoding.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace kinetra {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not valid.
size_t utf8SequenceLength(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // A stray continuation byte (10xxxxxx) and the bytes F8..FF match none of the lead patterns
    // below, so they fall to the final else and count as invalid.
    if (c < 0x80) return 1;
    size_t len;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    else return 0;
    // A sequence cut off by the end of the text is invalid, rather than read past the end.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Rejects overlong forms: C0 80 decodes to 0 in two bytes, which is below 0x80, so it is
    // invalid.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return 0;
    // Surrogate halves and values above U+10FFFF are refused: F4 90 80 80 decodes to 0x110000.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool isValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t len = utf8SequenceLength(s, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string sanitizeUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t len = utf8SequenceLength(s, i);
        if (len == 0) {
            appendUtf8(out, 0xFFFD);
            // Only one byte is replaced and skipped, so a broken sequence of n bytes can yield up
            // to n U+FFFD and resynchronises on the next byte.
            ++i;
        } else {
            out.append(s.substr(i, len));
            i += len;
        }
    }
    return out;
}

std::string decodeUtf16(std::string_view s, bool bigEndian) {
    std::string out;
    out.reserve(s.size());
    // An odd trailing byte belongs to no unit; it becomes one U+FFFD after the loop.
    const size_t units = s.size() / 2;
    auto unit = [&](size_t k) -> char32_t {
        const auto lo = static_cast<unsigned char>(s[2 * k + (bigEndian ? 1 : 0)]);
        const auto hi = static_cast<unsigned char>(s[2 * k + (bigEndian ? 0 : 1)]);
        // In little-endian order the low byte comes first: the bytes 41 00 give the unit 0x0041.
        return static_cast<char32_t>((hi << 8) | lo);
    };
    for (size_t k = 0; k < units; ++k) {
        char32_t u = unit(k);
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
            const char32_t v = unit(k + 1);
            if (v >= 0xDC00 && v <= 0xDFFF) {
                // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D
                // << 10) + 0x200 = 0x1F600.
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                ++k;
                continue;
            }
        }
        appendUtf8(out, u);  // lone surrogates become U+FFFD
    }
    if (s.size() % 2 != 0) appendUtf8(out, 0xFFFD);
    return out;
}

// Windows-1252 code points of the bytes 0x80..0x9F; the rest equals Latin-1.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    // Invalid code points are mapped first, so the branches below only see encodable values.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Two bytes carry up to 11 bits: U+00E9 gives C3 A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string decodeWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // ASCII is copied as is, 0x80..0x9F go through the table, and 0xA0..0xFF are their own
        // code points, so byte E9 becomes U+00E9.
        if (c < 0x80) out += ch;
        else if (c < 0xA0) appendUtf8(out, kCp1252High[c - 0x80]);
        else appendUtf8(out, c);
    }
    return out;
}

std::string decodeText(std::string_view bytes) {
    // The UTF-8 mark is dropped and the rest is still sanitised, since a mark does not guarantee
    // valid bytes.
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
        return sanitizeUtf8(bytes.substr(3));
    // Two leading bytes FF FE alone select the UTF-16 decoder; nothing checks the rest.
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        return decodeUtf16(bytes.substr(2), false);
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
        static_cast<unsigned char>(bytes[1]) == 0xFF)
        return decodeUtf16(bytes.substr(2), true);
    // Pure ASCII and valid UTF-8 pass unchanged; anything else is the 8-bit code page.
    bool ascii = true;
    // The ASCII scan is a shortcut; pure ASCII would also pass isValidUtf8.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
    // Bytes without a mark that fail validation are not sanitised but read as the code page, so a
    // lone byte E9 yields é.
    if (ascii || isValidUtf8(bytes)) return std::string(bytes);
    return decodeWindows1252(bytes);
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(text.substr(start, i - start));
            // CR LF counts as one break: "a\r\nb" gives two lines, while "a\n\nb" gives three, the
            // middle one empty.
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    // Text without a final line end keeps its last line; when the text ends in a break, start
    // equals n and nothing is added.
    if (start < n) lines.push_back(text.substr(start));
    return lines;
}

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open file " + path + ": " + std::strerror(errno));
    // A folder opens like a file but has no contents to read (and a meaningless size).
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw std::runtime_error("Cannot read file " + path + ": " + std::strerror(EISDIR));
    std::string data;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure and 0 for an empty file; both cases take the streaming branch.
    if (size > 0) {
        data.resize(static_cast<size_t>(size));
        in.seekg(0, std::ios::beg);
        in.read(data.data(), size);
        // The buffer is trimmed to the bytes actually read, in case fewer arrived than tellg
        // reported.
        data.resize(static_cast<size_t>(in.gcount()));
    } else {
        // Not seekable (a pipe, standard input): read to the end.
        in.clear();
        in.seekg(0, std::ios::beg);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad()) throw std::runtime_error("Cannot read file " + path);
    return data;
}

void writeFileAtomic(const std::string& path, std::string_view contents) {
    // The process id keeps two processes that write the same target from sharing a temporary file.
    // The file lies in the target's folder, so the rename stays within one file system.
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) throw std::runtime_error("Cannot create file " + path + ": " + std::strerror(errno));
    const bool written = std::fwrite(contents.data(), 1, contents.size(), f) == contents.size();
    // errno is saved before fflush, fsync and fclose can overwrite it, so the write's own failure
    // is the one reported.
    const int savedErrno = errno;
    // fsync pushes the data to disk before the rename makes the file visible under the target
    // name.
    const bool flushed = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    const bool closed = std::fclose(f) == 0;
    if (!written || !flushed || !closed) {
        std::remove(tmp.c_str());
        throw std::runtime_error("Cannot write file " + path + ": " + std::strerror(written ? errno : savedErrno));
    }
    // On failure the temporary file is removed and the target keeps its old contents.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        std::remove(tmp.c_str());
        throw std::runtime_error("Cannot write file " + path + ": " + std::strerror(e));
    }
}

}  // namespace kinetra
