// The checked arithmetic helpers: which operations fault, with which kind, and which
// pass quietly (underflow, NaN operands).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "common/ArithmeticError.h"

namespace kinetra {
namespace {

using Kind = ArithmeticError::Kind;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();

TEST(CheckedArithmetic, FaultsAndQuietResults) {
    struct Case {
        const char* name;
        std::function<double()> op;
        // An empty fault means the call must return normally and equal result exactly; result
        // defaults to 0, so the fault rows leave it out.
        std::optional<Kind> fault;  // empty: the plain IEEE result is returned
        double result = 0;
    } cases[] = {
        {"1 / 0", [] { return checkedDiv(1, 0); }, Kind::DivisionByZero},
        {"-1 / -0", [] { return checkedDiv(-1, -0.0); }, Kind::DivisionByZero},
        {"0 / 0", [] { return checkedDiv(0, 0); }, Kind::InvalidOperation},
        {"NaN / 0", [] { return checkedDiv(kNaN, 0); }, Kind::InvalidOperation},
        {"inf / inf", [] { return checkedDiv(kInf, kInf); }, Kind::InvalidOperation},
        {"max / 0.5", [] { return checkedDiv(kMax, 0.5); }, Kind::Overflow},
        {"1 / 4", [] { return checkedDiv(1, 4); }, std::nullopt, 0.25},
        {"1e-300 / 1e300 underflows", [] { return checkedDiv(1E-300, 1E300); }, std::nullopt, 0},
        {"max * 2", [] { return checkedMul(kMax, 2); }, Kind::Overflow},
        {"0 * inf", [] { return checkedMul(0, kInf); }, Kind::InvalidOperation},
        {"inf * 2 stays inf", [] { return checkedMul(kInf, 2); }, std::nullopt, kInf},
        {"max + max", [] { return checkedAdd(kMax, kMax); }, Kind::Overflow},
        {"inf + -inf", [] { return checkedAdd(kInf, -kInf); }, Kind::InvalidOperation},
        {"-max - max", [] { return checkedSub(-kMax, kMax); }, Kind::Overflow},
        {"inf - inf", [] { return checkedSub(kInf, kInf); }, Kind::InvalidOperation},
        {"3 - 5", [] { return checkedSub(3, 5); }, std::nullopt, -2},
        {"ln 0", [] { return checkedLn(0); }, Kind::DivisionByZero},
        {"ln -1", [] { return checkedLn(-1); }, Kind::InvalidOperation},
        {"ln 1", [] { return checkedLn(1); }, std::nullopt, 0},
        {"sqrt -1", [] { return checkedSqrt(-1); }, Kind::InvalidOperation},
        {"sqrt 0", [] { return checkedSqrt(0); }, std::nullopt, 0},
        {"exp 710", [] { return checkedExp(710); }, Kind::Overflow},
        {"exp -1000 underflows", [] { return checkedExp(-1000); }, std::nullopt, 0},
        {"finite inf", [] { return checkedFinite(-kInf); }, Kind::Overflow},
    };
    // A case that expects a fault passes only if the call throws ArithmeticError of that kind,
    // carrying the default text for that kind; a normal return is a failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault) {
            try {
                c.op();
                // Reached only when op() returned normally instead of throwing.
                ADD_FAILURE() << "no arithmetic error raised";
            } catch (const ArithmeticError& e) {
                EXPECT_EQ(e.kind(), *c.fault);
                // Helpers that raise must use the kind's default message, whose texts the Messages
                // test pins down.
                EXPECT_STREQ(e.what(), ArithmeticError::defaultMessage(*c.fault));
            }
        } else {
            // EXPECT_EQ compares doubles exactly; this holds for 0, -2, 0.25 and infinity, but
            // never for a NaN result, so NaN results are checked with std::isnan in the next test.
            EXPECT_EQ(c.op(), c.result);
        }
    }
}

// NaN operands give NaN back without raising, whereas NaN / 0 in the table above raises
// InvalidOperation, so the divisor check comes before the NaN pass-through.
TEST(CheckedArithmetic, NaNOperandsPropagateQuietly) {
    EXPECT_TRUE(std::isnan(checkedDiv(kNaN, 2)));
    EXPECT_TRUE(std::isnan(checkedMul(kNaN, 2)));
    EXPECT_TRUE(std::isnan(checkedAdd(kNaN, 2)));
    EXPECT_TRUE(std::isnan(checkedLn(kNaN)));
    EXPECT_TRUE(std::isnan(checkedSqrt(kNaN)));
    EXPECT_TRUE(std::isnan(checkedExp(kNaN)));
}

TEST(CheckedArithmetic, Messages) {
    EXPECT_STREQ(ArithmeticError(Kind::DivisionByZero).what(), "Floating point division by zero");
    EXPECT_STREQ(ArithmeticError(Kind::InvalidOperation).what(), "Invalid floating point operation");
    EXPECT_STREQ(ArithmeticError(Kind::Overflow).what(), "Floating point overflow");
    // The two-argument constructor replaces the default text but keeps the kind given.
    const ArithmeticError custom(Kind::Overflow, "too large");
    EXPECT_STREQ(custom.what(), "too large");
    EXPECT_EQ(custom.kind(), Kind::Overflow);
}

}  // namespace
}  // namespace kinetra
