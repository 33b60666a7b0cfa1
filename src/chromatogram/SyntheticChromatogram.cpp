/*
 * Samples the two-peak model on the grid t = i·dt from 0 to tEnd, adding baseline, drift and
 * seeded noise, and prints the same samples as text lines.
 */
#include "chromatogram/SyntheticChromatogram.h"

#include <cmath>
#include <cstdio>

namespace kinetra {

namespace {

// splitmix64: a small generator whose sequence is the same on every platform.
struct Noise {
    std::uint64_t state;
    double next() {  // uniform in [-0.5, 0.5)
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z = z ^ (z >> 31);
        // The top 53 bits scaled by 2^-53 lie in [0, 1); subtracting 0.5 centres the noise, so
        // p.noise is its peak-to-peak span.
        return static_cast<double>(z >> 11) * 0x1.0p-53 - 0.5;
    }
};

}  // namespace

TDataArray makeSyntheticChromatogram(const SyntheticChromatogramParams& p) {
    TDataArray out;
    // The negated comparisons also reject NaN, which returns an empty array.
    if (!(p.dt > 0) || !(p.tEnd >= 0)) return out;
    // The 1e-9 keeps a quotient that lands just below a whole number from dropping the last
    // sample; with the defaults this gives 4001 points ending at t = 20.
    const size_t n = static_cast<size_t>(std::floor(p.tEnd / p.dt + 1e-9)) + 1;
    out.reserve(n);
    Noise noise{p.seed};
    const double sqrt2 = std::sqrt(2.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * p.dt;
        const double z1 = (t - p.tR1) / p.sigma1;
        const double z2 = (t - p.tR2) / p.sigma2;
        const double peaks = p.height1 * std::exp(-0.5 * z1 * z1) + p.height2 * std::exp(-0.5 * z2 * z2);
        // Molecules converted on the column elute between the two apexes.
        const double plateau = p.plateau * 0.5 * (std::erf(z1 / sqrt2) - std::erf(z2 / sqrt2));
        const double y = p.baseline + p.drift * t + peaks + plateau + p.noise * noise.next();
        out.push_back({t, y});
    }
    return out;
}

std::string syntheticChromatogramText(const SyntheticChromatogramParams& params) {
    const TDataArray points = makeSyntheticChromatogram(params);
    std::string s;
    s.reserve(points.size() * 24);
    char buf[64];
    for (const TDataPoint& p : points) {
        const int len = std::snprintf(buf, sizeof buf, "%.6f\t%.6f\n", p.x, p.y);
        s.append(buf, static_cast<size_t>(len));
    }
    return s;
}

}  // namespace kinetra
