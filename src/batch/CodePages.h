#pragma once
// The Windows 8-bit code pages of Rich Text Format documents (\ansicpg): bytes 0x80 to
// 0xFF of Central European, Cyrillic, Greek, Turkish, Hebrew, Arabic, Baltic and
// Vietnamese text.
#include <string>
#include <string_view>

namespace kinetra {

// Appends the UTF-8 text of 8-bit bytes in the given Windows code page (1250 to 1258 but
// 1252). Bytes the code page leaves undefined become U+FFFD. False, and nothing appended,
// for any other code page.
bool decodeWindowsCodePage(int codePage, std::string_view bytes, std::string& out);

}  // namespace kinetra
