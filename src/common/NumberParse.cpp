#include "common/NumberParse.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace kinetra {

namespace {
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

ParsedNumber parseNumber(std::string_view field) noexcept {
    ParsedNumber result;
    size_t i = 0;
    const size_t n = field.size();
    while (i < n && field[i] == ' ') ++i;
    const size_t numberStart = i;
    bool negative = false;
    if (i < n && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    const size_t mantissaStart = i;
    size_t digits = 0;
    // Position of the first non-zero digit relative to the point, to tell an
    // out-of-range magnitude that is too large from one that is too small.
    long long firstNonZeroPower = 0;
    bool seenNonZero = false;
    long long intDigits = 0;
    while (i < n && isDigit(field[i])) {
        if (!seenNonZero && field[i] != '0') seenNonZero = true;
        if (seenNonZero) ++intDigits;
        ++i;
        ++digits;
    }
    if (seenNonZero) firstNonZeroPower = intDigits - 1;
    if (i < n && field[i] == '.') {
        ++i;
        long long frac = 0;
        while (i < n && isDigit(field[i])) {
            ++frac;
            if (!seenNonZero && field[i] != '0') {
                seenNonZero = true;
                firstNonZeroPower = -frac;
            }
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return result;  // Invalid: no digit at all
    long long exponent = 0;
    if (i < n && (field[i] == 'e' || field[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (field[i] == '+' || field[i] == '-')) {
            expNegative = field[i] == '-';
            ++i;
        }
        size_t expDigits = 0;
        while (i < n && isDigit(field[i])) {
            if (exponent < 100000000) exponent = exponent * 10 + (field[i] - '0');
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) return result;
        if (expNegative) exponent = -exponent;
    }
    if (i != n) return result;  // anything after the number, a blank included

    // std::from_chars does not take a leading "+"; the sign is applied here.
    double value = 0.0;
    const char* first = field.data() + mantissaStart;
    const char* last = field.data() + n;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (!seenNonZero || firstNonZeroPower + exponent < 0) {
            value = 0.0;  // too small for a double: underflow reads as zero
        } else {
            result.status = ParseStatus::Overflow;
            return result;
        }
    } else if (ec != std::errc() || ptr != last) {
        return result;
    }
    (void)numberStart;
    result.value = negative ? -value : value;
    result.status = ParseStatus::Ok;
    return result;
}

bool tryParseNumber(std::string_view field, double& value) noexcept {
    const ParsedNumber p = parseNumber(field);
    if (!p.ok()) return false;
    value = p.value;
    return true;
}

}  // namespace kinetra
