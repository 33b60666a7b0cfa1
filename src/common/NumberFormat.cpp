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
//
// Rounding works on the shortest decimal text that reads back to the same double,
// with ties away from zero: 1.005 shows as 1.01 and 7.125 as 7.13, as a reader of
// the number expects, although the binary value of 1.005 lies just below the tie.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal shortestDecimal(double magnitude) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
    const size_t e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    return d;
}

// Rounds the shortest decimal of `magnitude` (> 0) to `keep` significant digits (keep may
// be 0 or negative: then the value rounds to 0 or to one unit of the first kept place).
// Returns the digits (exactly max(keep, 1) of them, or "0" with `zero` set) and exponent.
Decimal roundDecimal(double magnitude, int keep, bool& zero) {
    Decimal d = shortestDecimal(magnitude);
    zero = false;
    if (keep <= 0) {
        // Everything is rounded away except, when keep == 0, a carry from the first digit.
        if (keep == 0 && d.digits[0] >= '5') {
            d.digits = "1";
            d.exponent += 1;
            return d;
        }
        zero = true;
        d.digits = "0";
        return d;
    }
    if (static_cast<int>(d.digits.size()) <= keep) {
        d.digits.append(static_cast<size_t>(keep) - d.digits.size(), '0');
        return d;
    }
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            d.exponent += 1;
        }
    }
    return d;
}

Decimal toDecimal(double magnitude, int significant) {
    bool zero = false;
    return roundDecimal(magnitude, significant, zero);
}

}  // namespace

std::string formatFixed(double value, int decimals, int width) {
    if (std::isnan(value)) return std::string(width > 3 ? width - 3 : 0, ' ') + "NAN";
    if (std::isinf(value)) {
        std::string s = value > 0 ? "INF" : "-INF";
        return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, ' ') + s;
    }
    if (decimals < 0) decimals = 0;
    std::string s;
    bool zero = true;
    Decimal d;
    if (value != 0.0) {
        const Decimal exact = shortestDecimal(std::fabs(value));
        d = roundDecimal(std::fabs(value), exact.exponent + 1 + decimals, zero);
    }
    if (!zero && value < 0) s += '-';
    if (zero) {
        s += '0';
        if (decimals > 0) {
            s += '.';
            s.append(static_cast<size_t>(decimals), '0');
        }
    } else {
        // d.digits holds the digits from the first significant one down to 10^-decimals.
        const int e = d.exponent;
        std::string digits = d.digits;
        const int needed = e + 1 + decimals;  // digits from 10^e down to 10^-decimals
        if (static_cast<int>(digits.size()) < needed) digits.append(static_cast<size_t>(needed) - digits.size(), '0');
        if (e >= 0) {
            s += digits.substr(0, static_cast<size_t>(e) + 1);
            if (decimals > 0) {
                s += '.';
                s += digits.substr(static_cast<size_t>(e) + 1, static_cast<size_t>(decimals));
            }
        } else {
            s += '0';
            s += '.';
            s.append(static_cast<size_t>(-e - 1), '0');
            s += digits.substr(0, static_cast<size_t>(decimals + e + 1));
        }
    }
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
