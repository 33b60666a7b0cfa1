#pragma once
// A double whose arithmetic raises ArithmeticError at the operation that faults
// (division by zero, invalid operation, overflow), so the rate formulas can be
// written as formulas while every step is checked. Underflow stays silent and a
// NaN operand propagates quietly, as with plain doubles.
#include "common/ArithmeticError.h"

namespace kinetra::detail {

struct Num {
    double v = 0;
    constexpr Num() = default;
    constexpr Num(double value) : v(value) {}  // NOLINT: implicit on purpose (literals)
};

inline Num operator+(Num a, Num b) { return checkedAdd(a.v, b.v); }
inline Num operator-(Num a, Num b) { return checkedSub(a.v, b.v); }
inline Num operator*(Num a, Num b) { return checkedMul(a.v, b.v); }
inline Num operator/(Num a, Num b) { return checkedDiv(a.v, b.v); }
inline Num operator-(Num a) { return -a.v; }

inline Num ln(Num x) { return checkedLn(x.v); }
inline Num sqrtOf(Num x) { return checkedSqrt(x.v); }
inline Num expOf(Num x) { return checkedExp(x.v); }

}  // namespace kinetra::detail
