/*
 * Implements the checked floating-point helpers. Each one tests its operands, or its IEEE result,
 * and throws ArithmeticError of the matching kind through the raise functions; otherwise it
 * returns the plain result.
 */
#include "common/ArithmeticError.h"

#include <cmath>

namespace kinetra {

const char* ArithmeticError::defaultMessage(Kind kind) {
    switch (kind) {
        case Kind::DivisionByZero: return "Floating point division by zero";
        case Kind::InvalidOperation: return "Invalid floating point operation";
        case Kind::Overflow: return "Floating point overflow";
    }
    // Reached only for a Kind value outside the three enumerators, such as one cast from an
    // integer.
    return "Floating point error";
}

ArithmeticError::ArithmeticError(Kind kind, const std::string& message)
    : std::runtime_error(message), kind_(kind) {}

ArithmeticError::ArithmeticError(Kind kind) : ArithmeticError(kind, defaultMessage(kind)) {}

void raiseDivisionByZero() { throw ArithmeticError(ArithmeticError::Kind::DivisionByZero); }
void raiseInvalidOperation() { throw ArithmeticError(ArithmeticError::Kind::InvalidOperation); }
void raiseOverflow() { throw ArithmeticError(ArithmeticError::Kind::Overflow); }

double checkedDiv(double a, double b) {
    if (b == 0.0) {
        // 0/0 and NaN/0 are invalid. Any other x/0, inf/0 included, is a division by zero; -0.0
        // compares equal to 0.0, so it counts here too.
        if (a == 0.0 || std::isnan(a)) raiseInvalidOperation();
        raiseDivisionByZero();
    }
    if (std::isinf(a) && std::isinf(b)) raiseInvalidOperation();
    const double r = a / b;
    // An infinite quotient from an infinite operand passes through, so inf/2 returns inf; only
    // finite operands such as 1e308/1e-10 raise overflow.
    if (std::isinf(r) && std::isfinite(a) && std::isfinite(b)) raiseOverflow();
    return r;
}

double checkedMul(double a, double b) {
    if ((a == 0.0 && std::isinf(b)) || (b == 0.0 && std::isinf(a))) raiseInvalidOperation();
    const double r = a * b;
    if (std::isinf(r) && std::isfinite(a) && std::isfinite(b)) raiseOverflow();
    return r;
}

double checkedAdd(double a, double b) {
    // inf + (-inf) is invalid, while inf + inf of the same sign returns inf without error.
    if (std::isinf(a) && std::isinf(b) && (a > 0) != (b > 0)) raiseInvalidOperation();
    const double r = a + b;
    if (std::isinf(r) && std::isfinite(a) && std::isfinite(b)) raiseOverflow();
    return r;
}

// Negation is exact, so inf - inf reaches the opposite-sign check in checkedAdd.
double checkedSub(double a, double b) { return checkedAdd(a, -b); }

double checkedLn(double x) {
    if (x == 0.0) raiseDivisionByZero();
    if (x < 0.0) raiseInvalidOperation();
    return std::log(x);
}

double checkedSqrt(double x) {
    if (x < 0.0) raiseInvalidOperation();
    return std::sqrt(x);
}

double checkedExp(double x) {
    const double r = std::exp(x);
    if (std::isinf(r) && std::isfinite(x)) raiseOverflow();
    return r;
}

// Cannot see the inputs, so any infinity, even one passed in, raises overflow; NaN is returned
// unchanged.
double checkedFinite(double r) {
    if (std::isinf(r)) raiseOverflow();
    return r;
}

}  // namespace kinetra
