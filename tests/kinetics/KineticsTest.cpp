// Rate constants of R/S, E/Z and A->B: the reference chromatogram, the search edge
// cases and the arithmetic faults with the record fields they leave behind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/ArithmeticError.h"
#include "ReferenceRecords.h"
#include "kinetics/Kinetics.h"

namespace kinetra {
namespace {

using Kind = ArithmeticError::Kind;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Runs f, expects an ArithmeticError of the given kind.
template <class F>
void expectFault(Kind kind, F f) {
    try {
        f();
        ADD_FAILURE() << "no arithmetic error raised";
    } catch (const ArithmeticError& e) {
        EXPECT_EQ(e.kind(), kind) << e.what();
    }
}

// ---------------------------------------------------------------- R/S

TEST(Enantiomerization, ReferenceChromatograms) {
    struct Case {
        const char* name;
        double h1, h2;
        bool widths;  // false: both widths 0, σ from the mean plate number
        double approx;
        double exact;  // the same operations in the same order give the same bits
    } cases[] = {
        {"A higher", 100, 90, true, 1.01E-3, 0.0010127428877905766},
        {"B higher", 90, 100, true, 8.79E-4, 0.00087947919545376511},
        {"from plate number", 100, 90, false, 8.12E-4, 0.00081190994420248983},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KinDataRec r = reference(c.h1, c.h2);
        if (!c.widths) r.wh1 = r.wh2 = 0;
        Enantiomerization(r);
        EXPECT_TRUE(r.good);
        EXPECT_NEAR(r.kdc, c.approx, 0.005 * c.approx);
        EXPECT_EQ(r.kdc, c.exact);
    }
}

TEST(Enantiomerization, BranchFollowsHeightsAndOnlyAmountRatioMatters) {
    auto kdcOf = [](KinDataRec r) {
        Enantiomerization(r);
        return r.kdc;
    };
    const double aHigher = kdcOf(reference(100, 90));
    const double bHigher = kdcOf(reference(90, 100));
    EXPECT_EQ(kdcOf(reference(100, 100)), aHigher);  // equal heights: first branch
    EXPECT_EQ(kdcOf(reference(kNaN, 90)), bHigher);  // missing height: second branch
    EXPECT_EQ(kdcOf(reference(100, kNaN)), bHigher);

    KinDataRec scaled = reference();
    scaled.ca0 *= 1234.5;
    scaled.cb0 *= 1234.5;
    EXPECT_NEAR(kdcOf(scaled), aHigher, 1E-12 * aHigher);
}

TEST(Enantiomerization, MissingWidthFallsBackToMeanPlateNumber) {
    // σA = trA / √5000 min, the same peak as a width of √(8 ln 2) × 60 × σA s.
    KinDataRec fromPlates = reference();
    fromPlates.wh1 = 0;
    KinDataRec fromWidth = reference();
    fromWidth.wh1 = std::sqrt(8 * std::log(2.0)) * 60 * (10 / std::sqrt(5000.0));
    Enantiomerization(fromPlates);
    Enantiomerization(fromWidth);
    EXPECT_TRUE(fromPlates.good);
    EXPECT_NEAR(fromPlates.kdc, fromWidth.kdc, 1E-12 * fromWidth.kdc);
}

TEST(Enantiomerization, NotEvaluableKeepsPreviousRateConstant) {
    struct Case {
        const char* name;
        void (*change)(KinDataRec&);
    } cases[] = {
        {"B before A", [](KinDataRec& r) { r.trB = 9; }},
        {"same retention", [](KinDataRec& r) { r.trB = r.trA; }},
        {"no widths, no plates", [](KinDataRec& r) { r.wh1 = r.wh2 = r.n1 = r.n2 = 0; }},
        {"retention time missing", [](KinDataRec& r) { r.trB = kNaN; }},
        {"zero-filled record", [](KinDataRec& r) { r = KinDataRec{}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KinDataRec r = reference();
        c.change(r);
        r.kdc = 0.123;
        r.good = true;
        EXPECT_NO_THROW(Enantiomerization(r));
        EXPECT_FALSE(r.good);
        EXPECT_EQ(r.kdc, 0.123);
    }
}

TEST(Enantiomerization, ArithmeticFaultsLeaveResultsUntouched) {
    struct Case {
        const char* name;
        void (*change)(KinDataRec&);
        Kind kind;
    } cases[] = {
        // σ from the widths, mean plate number 0: 2 / 0.
        {"no plate numbers", [](KinDataRec& r) { r.n1 = r.n2 = 0; }, Kind::DivisionByZero},
        {"A at time 0", [](KinDataRec& r) { r.trA = 0; }, Kind::DivisionByZero},
        // A plateau far above both peaks makes the argument of the logarithm negative.
        {"plateau too high", [](KinDataRec& r) { r.hp = 1000; }, Kind::InvalidOperation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KinDataRec r = reference();
        c.change(r);
        r.kdc = 0.123;
        r.good = true;
        r.km_1 = r.ksim = r.ksim_1 = 7;
        expectFault(c.kind, [&] { Enantiomerization(r); });
        EXPECT_EQ(r.kdc, 0.123);
        EXPECT_TRUE(r.good);
        EXPECT_EQ(r.km_1, 7);  // R/S never touches the simulation constants
    }
}

// ---------------------------------------------------------------- E/Z

TEST(Isomerization, ReferenceChromatograms) {
    struct Case {
        const char* name;
        double h1, h2, ratioAB;
        bool pmr;
        double approx;
        double exact;
    } cases[] = {
        {"A higher", 100, 90, 1, false, 6.94E-4, 0.00069437573520335361},
        {"A higher, micro reversibility", 100, 90, 1, true, 7.43E-4, 0.00074322751545035043},
        {"B higher", 90, 100, 1, false, 8.57E-4, 0.00085725405452507977},
        {"no backward term", 100, 90, 0, false, 1.36E-3, 0.0013620174620404056},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KinDataRec r = reference(c.h1, c.h2);
        r.ratioAB = c.ratioAB;
        Isomerization(r, c.pmr);
        EXPECT_TRUE(r.good);
        EXPECT_NEAR(r.kdc, c.approx, 0.005 * c.approx);
        EXPECT_EQ(r.kdc, c.exact);
    }
}

// The shape the scan meets on the reference chromatograms: rising throughout when A
// is higher; when B is higher F(k) = k until the argument of the logarithm turns
// positive, and the first decrease comes at scan step 60.
TEST(Isomerization, ScanShapeOfReferenceResidual) {
    auto firstDecrease = [](KinDataRec r) {
        const IsoTerms t = Iso_Terme(r, false);
        EXPECT_TRUE(t.ok);
        double k = 1E-6;
        double f = Isorate(k, t.tau, t.X, t.B, t.L, t.c);
        for (int step = 1;; ++step) {
            k = k + 5E-6;
            const double prev = f;
            f = Isorate(k, t.tau, t.X, t.B, t.L, t.c);
            if (prev > f) return std::pair{step, k};
            if (k > 0.05) return std::pair{0, k};
        }
    };
    EXPECT_EQ(firstDecrease(reference(100, 90)).first, 0);
    const auto [step, kd] = firstDecrease(reference(90, 100));
    EXPECT_EQ(step, 60);
    EXPECT_NEAR(kd, 3.01E-4, 1E-9);

    KinDataRec r = reference(90, 100);
    const IsoTerms t = Iso_Terme(r, false);
    EXPECT_EQ(Isorate(2E-4, t.tau, t.X, t.B, t.L, t.c), 2E-4);
}

TEST(Isomerization, TermsDependOnPmrOnlyThroughTau) {
    KinDataRec r = reference();
    const IsoTerms a = Iso_Terme(r, false);
    const IsoTerms b = Iso_Terme(r, true);
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(a.tau, -12 * 60);
    EXPECT_EQ(b.tau, -10 * 60);
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.B, b.B);
    EXPECT_EQ(a.L, b.L);
    EXPECT_EQ(a.c, b.c);
    EXPECT_EQ(a.c, -1.0 / 600);

    r.ratioAB = 0.5;
    EXPECT_EQ(Iso_Terme(r, false).tau, -12 * 60 * 0.5);
}

// Without a backward term F(k) = k - root is a straight line.
TEST(Isomerization, NoBackwardTermFindsStraightLineRoot) {
    KinDataRec r = reference();
    r.ratioAB = 0;
    const IsoTerms t = Iso_Terme(r, false);
    const double root = t.c * (std::log(t.X + t.B) - t.L);
    Isomerization(r, false);
    EXPECT_TRUE(r.good);
    EXPECT_NEAR(r.kdc, root, 1E-6);

    // Root below the start (no plateau): the start itself is the result.
    KinDataRec low = reference();
    low.ratioAB = 0;
    low.hp = 0;
    Isomerization(low, false);
    EXPECT_TRUE(low.good);
    EXPECT_EQ(low.kdc, 1E-6);

    // Root above the limit (fast elution, high plateau: about 0.14 1/s): no result,
    // the previous rate constant stays.
    KinDataRec high = reference();
    high.ratioAB = 0;
    high.trA = 0.1;
    high.trB = 0.12;
    high.kdc = 0.123;
    high.good = true;
    Isomerization(high, false);
    EXPECT_FALSE(high.good);
    EXPECT_EQ(high.kdc, 0.123);
}

TEST(Isomerization, DerivedSimulationConstantsOnEveryRun) {
    KinDataRec r = reference();
    r.k1 = 9;
    r.k2 = 11;
    r.km = 2E-4;
    r.ks1 = 4E-4;
    r.ks_1 = 3E-4;
    r.ca0 = 3E-8;
    r.cb0 = 1E-8;
    r.trB = 9;  // not evaluable: the constants are still derived
    r.kdc = 0.123;
    Isomerization(r, false);
    EXPECT_FALSE(r.good);
    EXPECT_EQ(r.kdc, 0.123);
    EXPECT_DOUBLE_EQ(r.km_1, 6E-4);
    EXPECT_DOUBLE_EQ(r.ksim, (2E-4 + 9 * 4E-4) / 10);
    // The retention factor of A multiplies ks_1 over the denominator of B.
    EXPECT_DOUBLE_EQ(r.ksim_1, 3 * (6E-4 / 12 + 9 * 3E-4 / 12));
}

TEST(Isomerization, ArithmeticFaultsKeepFieldsWrittenBefore) {
    struct Case {
        const char* name;
        void (*change)(KinDataRec&);
        Kind kind;
        bool derivedWritten;  // km_1, ksim, ksim_1 all recomputed before the fault
    } cases[] = {
        {"zero-filled record", [](KinDataRec& r) { r = KinDataRec{}; }, Kind::InvalidOperation,
         false},
        {"no B amount", [](KinDataRec& r) { r.cb0 = 0; r.km = 1E-4; }, Kind::DivisionByZero, false},
        {"no plate numbers", [](KinDataRec& r) { r.n1 = r.n2 = 0; }, Kind::DivisionByZero, true},
        {"no A amount (ln 0)", [](KinDataRec& r) { r.ca0 = 0; }, Kind::DivisionByZero, true},
        {"negative reference term, B higher",
         [](KinDataRec& r) { r.ca0 = -1E-8; r.h1 = 90; r.h2 = 100; }, Kind::InvalidOperation, true},
        {"A at time 0", [](KinDataRec& r) { r.trA = 0; r.n1 = 0; }, Kind::DivisionByZero, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KinDataRec r = reference();
        c.change(r);
        r.kdc = 0.123;
        r.good = true;
        r.km_1 = r.ksim = r.ksim_1 = 7;
        expectFault(c.kind, [&] { Isomerization(r, false); });
        EXPECT_EQ(r.kdc, 0.123);
        EXPECT_TRUE(r.good);
        if (c.derivedWritten) {
            EXPECT_NE(r.km_1, 7);
            EXPECT_NE(r.ksim_1, 7);
        } else {
            EXPECT_EQ(r.km_1, 7);
        }
    }

    // k1 = -1 faults in ksim: km_1 before it is kept, ksim_1 after it is not written.
    KinDataRec r = reference();
    r.km = 1E-4;
    r.k1 = -1;
    r.km_1 = r.ksim = r.ksim_1 = 7;
    expectFault(Kind::DivisionByZero, [&] { Isomerization(r, false); });
    EXPECT_DOUBLE_EQ(r.km_1, 1E-4);
    EXPECT_EQ(r.ksim, 7);
    EXPECT_EQ(r.ksim_1, 7);
}

TEST(Isomerization, ResidualValues) {
    // a = B e^(τk) + X; F = k - (ln a - L) c where a > 0, otherwise k.
    EXPECT_DOUBLE_EQ(Isorate(0.01, -100, 2, 3, 0.5, -0.1),
                     0.01 - (std::log(3 * std::exp(-1.0) + 2) - 0.5) * -0.1);
    EXPECT_EQ(Isorate(0.01, 0, -3, 1, 0.5, -0.1), 0.01);    // a < 0
    EXPECT_EQ(Isorate(0.01, 0, -1, 1, 0.5, -0.1), 0.01);    // a = 0
    EXPECT_EQ(Isorate(0.01, 0, kNaN, 1, 0.5, -0.1), 0.01);  // a NaN
    EXPECT_EQ(Reactionrate(0.02, -50, 2, 3, 0.5, -0.1), Isorate(0.02, -50, 2, 3, 0.5, -0.1));
    // A growing exponential (negative ratio A : B) overflows instead of searching on
    // infinite residuals.
    expectFault(Kind::Overflow, [] { Isorate(0.05, 1E5, 1, 1, 0, -0.1); });
}

TEST(Isomerization, NewtonStep) {
    struct Case {
        double lo, hi, k, f;
        double lo2, hi2, k2;
    } cases[] = {
        // A non-negative residual moves the upper bound, a negative (or NaN) the lower.
        {1E-6, 1E-2, 1E-4, 0.5, 1E-6, 1E-4, 1E-5},
        {1E-6, 1E-2, 1E-4, 0.0, 1E-6, 1E-4, 1E-5},
        {1E-6, 1E-2, 1E-4, -0.5, 1E-4, 1E-2, 1E-3},
        {1E-6, 1E-2, 1E-4, kNaN, 1E-4, 1E-2, 1E-3},
    };
    for (const Case& c : cases) {
        double lo = c.lo, hi = c.hi, k = c.k;
        Newton(lo, hi, k, c.f);
        EXPECT_EQ(lo, c.lo2);
        EXPECT_EQ(hi, c.hi2);
        EXPECT_NEAR(k, c.k2, 1E-15);
    }
    // log10 of 1E-6 and of 1 are whole: the mean exponent -3 gives exactly 1E-3, where
    // exp(-3 ln 10) would come out one unit low.
    double lo = 1E-6, hi = 1E-2, k = 1;
    Newton(lo, hi, k, 1);
    EXPECT_EQ(hi, 1);
    EXPECT_EQ(k, 1E-3);
    // A fractional exponent: the geometric mean through exp.
    lo = 1E-4, hi = 0.05, k = 1E-3;
    Newton(lo, hi, k, -1);
    EXPECT_NEAR(k, std::sqrt(1E-3 * 0.05), 1E-15);
}

// ---------------------------------------------------------------- A->B

TEST(Reaction, ResponseFactors) {
    KinDataRec r = reference();
    r.fa = 1;
    r.fb = 2;
    Reaction(r, false);
    EXPECT_TRUE(r.good);
    EXPECT_NEAR(r.kdc, 9.20E-4, 0.005 * 9.20E-4);
    EXPECT_EQ(r.kdc, 0.00092044614173399564);

    // Equal factors: the E/Z result of the same record.
    for (bool pmr : {false, true}) {
        for (double h1 : {100.0, 90.0}) {
            KinDataRec ez = reference(h1, 190 - h1);
            KinDataRec ab = ez;
            ab.fa = ab.fb = 1;
            Isomerization(ez, pmr);
            Reaction(ab, pmr);
            EXPECT_EQ(ab.kdc, ez.kdc) << "pmr " << pmr << " h1 " << h1;
        }
    }
}

TEST(Reaction, ZeroResponseFactor) {
    // Evaluable record: division by zero after the derived constants.
    for (bool zeroA : {true, false}) {
        KinDataRec r = reference();
        r.fa = zeroA ? 0 : 1;
        r.fb = zeroA ? 1 : 0;
        r.km = 1E-4;
        r.kdc = 0.123;
        r.km_1 = 7;
        expectFault(Kind::DivisionByZero, [&] { Reaction(r, false); });
        EXPECT_DOUBLE_EQ(r.km_1, 1E-4);
        EXPECT_EQ(r.kdc, 0.123);
    }
    // Not evaluable: the factors are never used.
    KinDataRec r = reference();
    r.trB = 9;
    r.kdc = 0.123;
    r.good = true;
    EXPECT_NO_THROW(Reaction(r, false));
    EXPECT_FALSE(r.good);
    EXPECT_EQ(r.kdc, 0.123);
}

}  // namespace
}  // namespace kinetra
