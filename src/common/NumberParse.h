#pragma once
// The strict number syntax of the data files (chromatograms, batch jobs, data-set tables):
// leading blanks skipped; optional "+" or "-"; digits with an optional "." (a number may
// begin or end with the point, but holds at least one digit); an optional exponent of
// "e"/"E", an optional sign and digits; nothing after the number, not even a blank.
// "." is the decimal point whatever the locale. "inf", "nan", hex and thousands
// separators are rejected.
#include <string_view>

namespace kinetra {

enum class ParseStatus {
    Ok,        // value holds the number (a value too small for a double reads as 0)
    Invalid,   // the field is empty or does not follow the syntax
    Overflow,  // the syntax is right but the magnitude exceeds the largest double
};

struct ParsedNumber {
    ParseStatus status = ParseStatus::Invalid;
    double value = 0.0;
    bool ok() const noexcept { return status == ParseStatus::Ok; }
};

ParsedNumber parseNumber(std::string_view field) noexcept;

// Convenience: true and the value on success, false otherwise (overflow included).
bool tryParseNumber(std::string_view field, double& value) noexcept;

}  // namespace kinetra
