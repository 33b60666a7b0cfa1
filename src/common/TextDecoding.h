#pragma once
// Text files as users bring them: UTF-8 or UTF-16 (LE/BE) selected by a byte-order mark;
// without one, UTF-8 when the bytes are valid UTF-8, otherwise the Windows-1252 8-bit
// code page. Lines end at CR LF, LF or CR.
#include <string>
#include <string_view>
#include <vector>

namespace kinetra {

// Decodes raw file bytes to UTF-8. Never fails: undecodable sequences become U+FFFD.
std::string decodeText(std::string_view bytes);

// Appends one code point as UTF-8; surrogates and values past U+10FFFF become U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

// Decodes Windows-1252 bytes to UTF-8.
std::string decodeWindows1252(std::string_view bytes);

// Splits text into lines at CR LF, LF or CR. A line end at the very end of the
// text does not start another (empty) line; empty text has no lines.
std::vector<std::string_view> splitLines(std::string_view text);

// Reads a whole file as bytes. Throws std::runtime_error naming the file and the
// system's reason when it cannot be read.
std::string readFileBytes(const std::string& path);

// Writes a file atomically: to a temporary file beside it, then renamed over the
// target, so a failed write never leaves a half-written file. Throws std::runtime_error
// naming the file on failure.
void writeFileAtomic(const std::string& path, std::string_view contents);

}  // namespace kinetra
