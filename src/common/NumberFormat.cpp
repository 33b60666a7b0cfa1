#include "common/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kinetra {

namespace {

// Decimal digits (without point) and decimal exponent of |value| rounded to
// `significant` significant digits: value ~ d.ddd x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal toDecimal(double magnitude, int significant) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                             significant - 1);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    const size_t e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    return d;
}

}  // namespace

std::string formatFixed(double value, int decimals, int width) {
    if (std::isnan(value)) return std::string(width > 3 ? width - 3 : 0, ' ') + "NAN";
    if (std::isinf(value)) {
        std::string s = value > 0 ? "INF" : "-INF";
        return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, ' ') + s;
    }
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string s(buf, res.ptr);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
    return s;
}

std::string formatExponent12(double value) {
    if (std::isnan(value)) return "         NAN";
    if (std::isinf(value)) return value > 0 ? "         INF" : "        -INF";
    std::string out;
    out += std::signbit(value) && value != 0.0 ? '-' : ' ';
    if (value == 0.0) return out + "0.000E+0000";
    const Decimal d = toDecimal(std::fabs(value), 4);
    out += d.digits[0];
    out += '.';
    out += d.digits.substr(1, 3);
    out += 'E';
    out += d.exponent < 0 ? '-' : '+';
    char exp[16];
    std::snprintf(exp, sizeof exp, "%04d", std::abs(d.exponent));
    out += exp;
    return out;
}

std::string formatGeneral(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0.0) return "0";
    std::string out = value < 0 ? "-" : "";
    const Decimal d = toDecimal(std::fabs(value), 15);
    std::string digits = d.digits;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int e = d.exponent;
    if (e >= 15 || e < -5) {
        out += digits[0];
        if (digits.size() > 1) {
            out += decimalSeparator;
            out += digits.substr(1);
        }
        out += 'E';
        if (e < 0) out += '-';
        out += std::to_string(std::abs(e));
        return out;
    }
    if (e < 0) {
        out += '0';
        out += decimalSeparator;
        out += std::string(static_cast<size_t>(-e - 1), '0');
        out += digits;
        return out;
    }
    const size_t intDigits = static_cast<size_t>(e) + 1;
    if (digits.size() <= intDigits) {
        out += digits;
        out += std::string(intDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, intDigits);
        out += decimalSeparator;
        out += digits.substr(intDigits);
    }
    return out;
}

std::string formatRoundTrip(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string formatPrecise(double value) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17);
    return std::string(buf, res.ptr);
}

}  // namespace kinetra
