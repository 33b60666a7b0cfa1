/*
 * Builds synthetic data-set rows that the table evaluation accepts. A small seeded generator draws
 * each row's retention times, plate numbers, concentrations and simulation constants. It then
 * derives widths, peak heights, areas, separation factor and resolution from those draws and
 * rounds each value as a printed table would. A bisection over the plateau height hp finds the
 * height at which the evaluation returns the scattered target constant. A row is kept only if the
 * full evaluation of its kind then gives a positive kdc. Rejected attempts draw new numbers, and
 * the total number of attempts is capped.
 */
#include "datasets/DataSetGenerator.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>

#include "kinetics/Kinetics.h"

namespace kinetra {

namespace {

// xoshiro256** seeded by splitmix64: the same numbers on every platform, unlike the
// standard library's distributions.
class Random {
public:
    // Each of the four state words comes from the seed after one more fixed increment, mixed by
    // the splitmix64 steps, so the words differ from one another.
    explicit Random(std::uint64_t seed) {
        for (auto& s : s_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }
    // The output is taken from s_[1] before the state is stepped, so the first call already
    // depends on all of the seeding.
    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // The top 53 bits, scaled by 2^-53, give a value in [0, 1) at full double resolution.
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Both lo and hi must be positive for the logs; every factor of ten inside the range is then
    // equally likely, e.g. over 2E-4 to 2.5E-3.
    double logUniform(double lo, double hi) {
        return std::exp(uniform(std::log(lo), std::log(hi)));
    }
    double normal() {  // Box-Muller
        // 1 - uniform() lies in (0, 1], so the log never sees zero; only the cosine value of the
        // pair is returned, one standard normal draw per call.
        const double u1 = 1.0 - uniform();
        const double u2 = uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

// The rate constant the evaluation gives for the row at the plateau height hp, or
// nothing when the row cannot be evaluated there.
std::optional<double> evaluatedConstant(KinDataRec rec, double hp, bool enantiomerization) {
    // rec is a copy, so setting hp never changes the caller's row; every failure, whether flagged
    // by good, by ok or by a throw, becomes nothing so the bisection can give up.
    rec.hp = hp;
    try {
        if (enantiomerization) {
            Enantiomerization(rec);
            if (!rec.good) return std::nullopt;
            return rec.kdc;
        }
        // Without a backward term (data-set rows keep ratioAB = 0) the rate equation is
        // linear and its root is c (ln(X + B) - L).
        const IsoTerms t = Iso_Terme(rec, true);
        // The log needs X + B > 0, and the negated test also rejects NaN.
        if (!t.ok || !(t.X + t.B > 0)) return std::nullopt;
        return t.c * (std::log(t.X + t.B) - t.L);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Plateau height at which the evaluation returns `target`, by bisection.
std::optional<double> plateauFor(const KinDataRec& rec, double target, bool enantiomerization) {
    // The bracket runs from 0.5 to 0.5 below the lower peak, e.g. h1 = 100 and h2 = 80 give [0.5,
    // 79.5]; its ends must give constants on opposite sides of the target, else there is no root
    // and the row is dropped.
    double lo = 0.5;
    double hi = std::min(rec.h1, rec.h2) - 0.5;
    const auto flo = evaluatedConstant(rec, lo, enantiomerization);
    const auto fhi = evaluatedConstant(rec, hi, enantiomerization);
    if (!flo || !fhi) return std::nullopt;
    double glo = *flo - target;
    const double ghi = *fhi - target;
    if ((glo < 0) == (ghi < 0)) return std::nullopt;
    // 80 halvings shrink the bracket by 2^80, past double resolution at these heights; only glo is
    // kept because the sign at the lower end alone decides which half holds the root.
    for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (lo + hi);
        const auto f = evaluatedConstant(rec, mid, enantiomerization);
        if (!f) return std::nullopt;
        const double g = *f - target;
        if ((g < 0) == (glo < 0)) {
            lo = mid;
            glo = g;
        } else {
            hi = mid;
        }
    }
    return 0.5 * (lo + hi);
}

// Rounds to a number of significant digits, as a simulation's table would print them.
double rounded(double v, int digits) {
    // Zero and non-finite values come back unchanged; e.g. rounded(1.234567, 4) prints "1.235" and
    // reads back 1.235.
    if (v == 0 || !std::isfinite(v)) return v;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return std::strtod(buf, nullptr);
}

}  // namespace

std::vector<KinDataRec> generateDataSetRows(const DataSetGeneratorOptions& options) {
    const bool enantiomerization = options.kind == kKindEnantiomerization;
    // sqrt(8 ln 2) is the ratio of a Gaussian's half-height width to its standard deviation.
    const double widthFactor = std::sqrt(8 * std::log(2.0));
    Random rnd(options.seed);
    std::vector<KinDataRec> rows;
    rows.reserve(static_cast<size_t>(std::max(options.rows, 0)));
    int attempts = 0;
    // The cap is rows * 50 + 100 attempts, e.g. 5100 for 100 rows; once it is reached fewer rows
    // than asked are returned, and rows <= 0 gives an empty vector.
    while (static_cast<int>(rows.size()) < options.rows && attempts < options.rows * 50 + 100) {
        ++attempts;
        KinDataRec r;
        char name[64];
        // Names count accepted rows, so a rejected attempt leaves no gap, e.g. "sim00001" for the
        // first row.
        std::snprintf(name, sizeof name, "%s%05d", options.namePrefix.c_str(),
                      static_cast<int>(rows.size()) + 1);
        r.filename = name;
        r.model = options.model;
        r.typ = options.kind;
        r.t0 = rounded(rnd.uniform(0.8, 1.6), 4);
        const double kA = rnd.uniform(1.5, 8.0);
        const double separation = rnd.uniform(1.08, 1.6);
        // The times are rounded first, and k1 and k2 are derived from the rounded times so the
        // columns agree: t0 = 1, kA = 3, separation 1.2 give trA = 4, trB = 4.6, k1 = 3 and k2 =
        // 3.6.
        r.trA = rounded(r.t0 * (1 + kA), 6);
        r.trB = rounded(r.t0 * (1 + kA * separation), 6);
        r.k1 = rounded((r.trA - r.t0) / r.t0, 6);
        r.k2 = rounded((r.trB - r.t0) / r.t0, 6);
        r.n1 = std::round(rnd.uniform(2500, 9000));
        r.n2 = std::round(r.n1 * rnd.uniform(0.9, 1.15));
        // The Gaussian plate relation N = 8 ln 2 (tr / w)^2 is solved for w and then multiplied by
        // 60.
        r.wh1 = rounded(60 * widthFactor * r.trA / std::sqrt(r.n1), 6);
        r.wh2 = rounded(60 * widthFactor * r.trB / std::sqrt(r.n2), 6);
        if (enantiomerization) {
            r.ca0 = 1;
            r.cb0 = 1;
        } else {
            r.ca0 = rounded(rnd.uniform(0.3, 0.7), 4);
            r.cb0 = rounded(1 - r.ca0, 4);
        }
        // Peak heights in percent of the higher peak: mostly the narrower first peak
        // is the higher one.
        const double areaRatio = r.cb0 / r.ca0;
        // Heights go as area over width, e.g. ca0 = cb0 = 1, wh1 = 10 and wh2 = 12.5 give 0.8, so
        // h1 = 100 and h2 = 80.
        const double heightRatio = areaRatio * r.wh1 / r.wh2;  // h2 / h1 without conversion
        if (heightRatio <= 1) {
            r.h1 = 100;
            r.h2 = rounded(100 * heightRatio, 5);
        } else {
            r.h2 = 100;
            r.h1 = rounded(100 / heightRatio, 5);
        }
        // A row whose lower peak is under 10 is dropped before any constant is drawn.
        if (std::min(r.h1, r.h2) < 10) continue;
        r.ks1 = rounded(rnd.logUniform(2E-4, 2.5E-3), 5);
        r.ks_1 = enantiomerization ? r.ks1 : rounded(r.ks1 * r.ca0 / r.cb0, 5);
        r.km = rounded(r.ks1 * rnd.uniform(0.0, 1.0), 5);
        // This equals simulatedForwardConstant; the target multiplies it by exp(scatter * z) with
        // z standard normal, so scatter is the standard deviation of ln(target / ksim).
        const double ksim = (r.km + r.k1 * r.ks1) / (r.k1 + 1);
        const double target = ksim * std::exp(options.scatter * rnd.normal());
        const auto hp = plateauFor(r, target, enantiomerization);
        if (!hp) continue;
        r.hp = rounded(*hp, 6);
        const double a1 = r.h1 * r.wh1;
        const double a2 = r.h2 * r.wh2;
        r.a1 = rounded(100 * a1 / (a1 + a2), 5);
        r.a2 = rounded(100 - r.a1, 5);
        r.threshold = 0.1;
        r.alpha = rounded(r.k2 / r.k1, 6);
        r.r = rounded(1.18 * (r.trB - r.trA) * 60 / (r.wh1 + r.wh2), 5);
        // The constant a simulation program's own evaluation would print in column 26.
        KinDataRec e = r;
        try {
            if (enantiomerization) Enantiomerization(e);
            else Isomerization(e, true);
        } catch (const std::exception&) {
            continue;
        }
        if (!e.good || !(e.kdc > 0)) continue;
        r.kdc = e.kdc;
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace kinetra
