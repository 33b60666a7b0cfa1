#pragma once
// Tab-separated field readers of batch jobs and data-set tables. Each reader cuts the
// next field off the front of the rest of a line: the text up to the first tab, or all
// of the rest when there is no tab; the field and the tab behind it are removed.
// One error flag serves a whole reading pass: a reader only ever sets it to true.
#include <string>
#include <string_view>

namespace kinetra {

// Text field. An empty field sets the error flag; its text is returned either way.
std::string ExtractString(std::string& rest, bool& error);
// Number field in the strict syntax of the data files (common/NumberParse.h). A faulty
// or empty field sets the error flag and yields 0.0.
double ExtractValue(std::string& rest, bool& error);

// The same on a view of the line, without copying (the rest shrinks from the front).
std::string_view ExtractStringView(std::string_view& rest, bool& error);
double ExtractValue(std::string_view& rest, bool& error);

}  // namespace kinetra
