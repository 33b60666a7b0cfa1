#pragma once
// Locale-independent number formats of the reports, result tables and saved files.
#include <string>

namespace kinetra {

// Fixed point: rounded to `decimals` decimals, "." as decimal point, "-" when negative,
// no thousands separator, right-aligned with blanks in at least `width` characters
// (a longer number widens the field): formatFixed(100, 2, 5) == "100.00".
std::string formatFixed(double value, int decimals, int width = 0);

// The 12-character exponent form of rate constants: a blank (zero, positive) or "-",
// one digit, ".", three digits, "E", the exponent's sign and four exponent digits,
// the mantissa rounded to four significant digits: 1.23E-3 -> " 1.230E-0003",
// -12.5 -> "-1.250E+0001".
std::string formatExponent12(double value);

// The general number format: up to 15 significant digits, no trailing zeros,
// scientific notation only for very small (< 1E-5) or very large (more than 15
// integer digits) values, with the given decimal separator: 0.5, 1.5E-6, 1E20.
std::string formatGeneral(double value, char decimalSeparator = '.');

// Shortest text that reads back to the same double (for tsv/json output).
std::string formatRoundTrip(double value);
// 17 significant digits in exponent-free form where sensible, as "%.17g".
std::string formatPrecise(double value);

}  // namespace kinetra
