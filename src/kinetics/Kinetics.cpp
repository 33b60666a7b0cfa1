#include "kinetics/Kinetics.h"

#include <cmath>

#include "common/ArithmeticError.h"
#include "kinetics/CheckedNumber.h"

namespace kinetra {

namespace {

using detail::expOf;
using detail::ln;
using detail::Num;
using detail::sqrtOf;

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kLog10OfE = 0.4342944819032518;  // log10 v = ln v * log10(e)

// Search constants of the E/Z and A->B root finding [1/s].
constexpr double kStart = 1E-6;      // first trial and lower limit
constexpr double kStep = 5E-6;       // scan increment
constexpr double kLimit = 0.05;      // upper limit
constexpr double kTolerance = 1E-6;  // |F(k)| below this: converged
constexpr int kMaxIterations = 500;  // bisection steps at most

// √(8 ln 2): width at half height / standard deviation of a Gaussian peak.
double halfWidthFactor() {
    static const double f = std::sqrt(8 * std::log(2.0));
    return f;
}

double sqrtTwoPi() {
    static const double f = std::sqrt(kTwoPi);
    return f;
}

double lnTen() {
    static const double f = std::log(10.0);
    return f;
}

// Mean plate number and the standard deviations of both peaks [min], from the widths
// at half height [s], falling back to the mean plate number where a width is 0.
struct PeakSigmas {
    double nMean = 0;
    double sigmaA = 0;
    double sigmaB = 0;
};

PeakSigmas peakSigmas(const KinDataRec& rec) {
    PeakSigmas p;
    p.nMean = (Num(rec.n1) + rec.n2).v / 2;
    const double w = halfWidthFactor() * 60;
    p.sigmaA = rec.wh1 / w;
    p.sigmaB = rec.wh2 / w;
    if (p.sigmaA == 0 && p.nMean != 0) p.sigmaA = sqrtOf(Num(rec.trA) * rec.trA / p.nMean).v;
    if (p.sigmaB == 0 && p.nMean != 0) p.sigmaB = sqrtOf(Num(rec.trB) * rec.trB / p.nMean).v;
    return p;
}

// exp(-Δt² / (2σ²)) and exp(-Δt² / (8σ²)).
struct Gauss {
    double e2 = 0;
    double e8 = 0;
};

Gauss gaussFactors(double dt, double sigma) {
    const Num dt2 = Num(dt) * dt;
    const Num s2 = Num(sigma) * sigma;
    return {expOf(-dt2 / (Num(2) * s2)).v, expOf(-dt2 / (Num(8) * s2)).v};
}

// √(2 / (N̄ π)); a zero mean plate number is a division by zero.
double plateFactor(double nMean) { return sqrtOf(Num(2) / (Num(nMean) * kPi)).v; }

// Simulation constants derived from the record's own fields; each is stored as soon
// as it is computed, so a fault in a later one keeps the earlier ones.
void updateSimulationConstants(KinDataRec& rec) {
    rec.km_1 = (Num(rec.km) * rec.ca0 / rec.cb0).v;
    rec.ksim = ((Num(rec.km) + Num(rec.k1) * rec.ks1) / (Num(rec.k1) + 1)).v;
    rec.ksim_1 = ((Num(rec.ca0) / rec.cb0) *
                  (Num(rec.km_1) / (Num(rec.k2) + 1) + Num(rec.k1) * rec.ks_1 / (Num(rec.k2) + 1)))
                     .v;
}

// The terms of the implicit rate equation. `responseCorrected` divides the amounts of
// A and B by the detector response factors fa and fb (A->B); the derived simulation
// constants always use the raw amounts.
IsoTerms formTerms(KinDataRec& rec, bool pmr, bool responseCorrected) {
    IsoTerms t;
    t.ok = false;
    PeakSigmas p = peakSigmas(rec);
    // A peak's own plate number, when present, overrides the width.
    if (rec.n1 != 0) p.sigmaA = sqrtOf(Num(rec.trA) * rec.trA / rec.n1).v;
    if (rec.n2 != 0) p.sigmaB = sqrtOf(Num(rec.trB) * rec.trB / rec.n2).v;
    const double dt = (Num(rec.trB) - rec.trA).v;

    updateSimulationConstants(rec);

    if (!(dt > 0 && p.sigmaA > 0 && p.sigmaB > 0)) return t;

    const double tr = pmr ? rec.trA : rec.trB;
    t.tau = (Num(-tr) * 60 * rec.ratioAB).v;

    const Num s = plateFactor(p.nMean);
    const Gauss ga = gaussFactors(dt, p.sigmaA);
    const Gauss gb = gaussFactors(dt, p.sigmaB);

    Num a0 = rec.ca0;
    Num b0 = rec.cb0;
    if (responseCorrected) {
        a0 = a0 / rec.fa;
        b0 = b0 / rec.fb;
    }
    const Num hp = rec.hp;
    const Num peakA = Num(p.sigmaA) * sqrtTwoPi();
    const Num peakB = Num(p.sigmaB) * sqrtTwoPi();
    if (rec.h1 >= rec.h2) {
        t.X = ((b0 * 100 + a0 * (Num(100) - hp * (Num(1) + s))) / dt).v;
        t.B = (b0 * ((Num(100) * gb.e8 - hp * gb.e2) / peakB - Num(100) / dt)).v;
        const Num C = a0 * ((hp - Num(100) * ga.e8) / peakA + (Num(100) - hp * (Num(1) + s)) / dt);
        t.L = ln(std::fabs(C.v)).v;
    } else {
        // Second peak higher (or a height missing): factor (1 - s) in X, and the
        // logarithm of C itself.
        t.X = ((a0 * 100 + b0 * (Num(100) - hp * (Num(1) - s))) / dt).v;
        t.B = (b0 * ((Num(100) * gb.e8 - hp) / peakB - (hp * (Num(1) + s) + 100) / dt)).v;
        const Num C = a0 * ((hp * ga.e2 - Num(100) * ga.e8) / peakA + Num(100) / dt);
        t.L = ln(C).v;
    }
    t.c = (Num(-1) / (Num(rec.trA) * 60)).v;
    t.ok = true;
    return t;
}

// Residual with every operation checked: used only when the fast evaluation produced
// a non-finite value, to raise the fault where it occurs (or to return the quiet
// result of a NaN input).
double checkedResidual(double k, double tau, double X, double B, double L, double c) {
    const Num a = Num(B) * expOf(Num(tau) * k) + X;
    if (!(a.v > 0)) return k;
    return (Num(k) - (ln(a) - L) * c).v;
}

double log10Of(double v) { return checkedLn(v) * kLog10OfE; }

// 10^e as exp(e ln 10); a whole-number exponent gives the exact integer power
// (the double nearest to 10^e).
double powerOfTen(double e) {
    static constexpr double kExact[] = {1E0,  1E1,  1E2,  1E3,  1E4,  1E5,  1E6,  1E7,
                                        1E8,  1E9,  1E10, 1E11, 1E12, 1E13, 1E14, 1E15,
                                        1E16, 1E17, 1E18, 1E19, 1E20, 1E21, 1E22};
    if (std::isfinite(e) && e == std::trunc(e)) {
        if (e >= 0 && e <= 22) return kExact[static_cast<int>(e)];
        if (e < 0 && e >= -22) return 1.0 / kExact[static_cast<int>(-e)];
        return checkedFinite(std::pow(10.0, e));
    }
    return checkedExp(e * lnTen());
}

using Residual = double (*)(double, double, double, double, double, double);

// Root of the residual: a scan for the shape of F, a bracket, and a bisection on a
// logarithmic scale. Writes kdc and good; a failed search keeps the previous kdc.
void solveRate(KinDataRec& rec, const IsoTerms& t, Residual rate) {
    auto F = [&](double k) { return rate(k, t.tau, t.X, t.B, t.L, t.c); };

    // Scan upwards in fixed steps until F first decreases or k passes the limit.
    bool rising = true;
    double k = kStart;
    double f = F(k);
    double kd = 0;
    do {
        k = k + kStep;
        const double fprev = f;
        f = F(k);
        if (fprev > f) {
            rising = false;
            kd = k;
        }
    } while (rising && !(k > kLimit));

    // A rising residual still negative at the limit has no root below it.
    if (rising && f < 0) {
        rec.good = false;
        return;
    }

    double lo = 0;
    double hi = 0;
    bool bisect = true;
    if (rising) {
        f = F(kStart);
        if (f >= 0) {
            k = kStart;
            bisect = false;
        } else {
            lo = kStart;
            hi = kLimit;
            k = (lo + hi) / 2;
        }
    } else {
        f = F(kd);
        if (f >= 0) {
            k = kStart;
            bisect = false;
        } else {
            lo = kd;
            hi = kLimit;
            k = powerOfTen((log10Of(lo) + log10Of(hi)) / 2);
        }
    }

    if (bisect) {
        for (int i = 0; i < kMaxIterations; ++i) {
            f = F(k);
            Newton(lo, hi, k, f);
            f = F(k);
            if (-kTolerance < f && f < kTolerance) break;
        }
    }

    rec.kdc = k;
    rec.good = rec.kdc > 0;
}

}  // namespace

void Enantiomerization(KinDataRec& rec) {
    const PeakSigmas p = peakSigmas(rec);
    const double sA = p.sigmaA;
    const double sB = p.sigmaB;
    const double dt = (Num(rec.trB) - rec.trA).v;
    if (!(dt > 0 && sA > 0 && sB > 0)) {
        rec.good = false;
        return;
    }

    const Num s = plateFactor(p.nMean);
    const Gauss ga = gaussFactors(dt, sA);
    const Gauss gb = gaussFactors(dt, sB);

    const Num ca0 = rec.ca0;
    const Num cb0 = rec.cb0;
    const Num hp = rec.hp;
    Num X, P, Q;
    if (rec.h1 >= rec.h2) {
        X = (ca0 * (Num(100) - hp * (Num(1) + s)) + cb0 * 100) / dt;
        P = ca0 / (Num(sA) * sqrtTwoPi()) * (hp - Num(100) * ga.e8);
        Q = cb0 / (Num(sB) * sqrtTwoPi()) * (hp * gb.e2 - Num(100) * gb.e8);
    } else {
        // Second peak higher (or a height missing): factor (1 - s) in X.
        X = (ca0 * 100 + cb0 * (Num(100) - hp * (Num(1) - s))) / dt;
        P = ca0 / (Num(sA) * sqrtTwoPi()) * (hp * ga.e2 - Num(100) * ga.e8);
        Q = cb0 / (Num(sB) * sqrtTwoPi()) * (hp - Num(100) * gb.e8);
    }

    const Num c = Num(-1) / (Num(rec.trA) * 60);
    const Num lnX = ln(X);
    const Num lnSum = ln(P + X + Q);
    rec.kdc = (c * (lnX - lnSum)).v;
    rec.good = true;
}

IsoTerms Iso_Terme(KinDataRec& rec, bool pmr) { return formTerms(rec, pmr, false); }

IsoTerms Reaction_Terme(KinDataRec& rec, bool pmr) { return formTerms(rec, pmr, true); }

double Isorate(double k, double tau, double X, double B, double L, double c) {
    // Plain arithmetic on the hot path; a non-finite intermediate is re-evaluated with
    // checks so that an overflow is raised rather than carried into the search.
    const double a = B * std::exp(tau * k) + X;
    if (!std::isfinite(a)) return checkedResidual(k, tau, X, B, L, c);
    if (!(a > 0)) return k;
    const double r = k - (std::log(a) - L) * c;
    if (!std::isfinite(r)) return checkedResidual(k, tau, X, B, L, c);
    return r;
}

double Reactionrate(double k, double tau, double X, double B, double L, double c) {
    return Isorate(k, tau, X, B, L, c);
}

void Newton(double& lo, double& hi, double& k, double f) {
    if (f >= 0)
        hi = k;
    else
        lo = k;
    k = powerOfTen((log10Of(lo) + log10Of(hi)) / 2);
}

void Isomerization(KinDataRec& rec, bool pmr) {
    const IsoTerms t = Iso_Terme(rec, pmr);
    if (!t.ok) {
        rec.good = false;
        return;
    }
    solveRate(rec, t, &Isorate);
}

void Reaction(KinDataRec& rec, bool pmr) {
    const IsoTerms t = Reaction_Terme(rec, pmr);
    if (!t.ok) {
        rec.good = false;
        return;
    }
    solveRate(rec, t, &Reactionrate);
}

}  // namespace kinetra
