#pragma once
// Floating-point faults treated as errors: division by zero, invalid operations
// (0/0, logarithm or square root of a negative number) and overflow. The checked
// helpers raise ArithmeticError exactly at the faulting operation, so whatever a
// computation wrote before the fault stays written. Underflow is silent.
#include <stdexcept>
#include <string>

namespace kinetra {

class ArithmeticError : public std::runtime_error {
public:
    enum class Kind { DivisionByZero, InvalidOperation, Overflow };
    ArithmeticError(Kind kind, const std::string& message);
    explicit ArithmeticError(Kind kind);
    Kind kind() const noexcept { return kind_; }

    static const char* defaultMessage(Kind kind);

private:
    Kind kind_;
};

[[noreturn]] void raiseDivisionByZero();
[[noreturn]] void raiseInvalidOperation();
[[noreturn]] void raiseOverflow();

// a / b. b == 0: division by zero, or invalid operation for 0/0 (and NaN/0).
// A finite quotient of finite operands that becomes infinite: overflow.
double checkedDiv(double a, double b);
// a * b, a + b, a - b with overflow detection (finite operands, infinite result)
// and invalid operation for inf - inf or 0 * inf.
double checkedMul(double a, double b);
double checkedAdd(double a, double b);
double checkedSub(double a, double b);
// Natural logarithm: ln 0 is a division by zero, ln of a negative number invalid.
double checkedLn(double x);
// Square root of a negative number: invalid operation.
double checkedSqrt(double x);
// e^x: overflow when the result is infinite for a finite x; underflow to 0 is silent.
double checkedExp(double x);
// Any result that came out infinite from finite inputs: overflow.
double checkedFinite(double r);

}  // namespace kinetra
