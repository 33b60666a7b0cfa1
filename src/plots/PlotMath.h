#pragma once
// Rounding and index conversions shared by the grid and bin computations.
#include <cmath>

namespace kinetra {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0),
// independent of the floating-point rounding mode. Non-finite values pass through.
inline double roundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    const double f = std::floor(v);
    const double frac = v - f;  // exact for every double
    if (frac > 0.5) return f + 1.0;
    if (frac < 0.5) return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

// An integral double as an index in [lo, hi]; false for anything outside (NaN too),
// so no out-of-range value is ever converted to int.
inline bool toIndex(double v, int lo, int hi, int& index) {
    if (!(v >= lo && v <= hi)) return false;
    index = static_cast<int>(v);
    return true;
}

// ln(x) / ln(10): the decimal logarithm of the quantity formulas.
inline double decimalLog(double x) { return std::log(x) / std::log(10.0); }

}  // namespace kinetra
