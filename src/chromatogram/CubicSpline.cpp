#include "chromatogram/CubicSpline.h"

#include <algorithm>
#include <cmath>

#include "common/ArithmeticError.h"

namespace kinetra {

namespace {

constexpr int kHalfBand = 5;  // position of the diagonal in a band row

inline void requireFinite(double v) {
    if (std::isnan(v)) raiseInvalidOperation();
    if (std::isinf(v)) raiseOverflow();
}

// Index of a_i in the solution vector (D = 3N - 2 is the index of a_N).
inline size_t idxA(size_t i) { return i == 0 ? 0 : 3 * i - 2; }
inline size_t idxM(size_t i) { return 3 * i - 1; }
inline size_t idxL(size_t i) { return 3 * i; }

}  // namespace

namespace {

// Builds and solves the band system of src. The solution ends up in position 0 of each
// band row (s_r in row r): the positions left of the diagonal are no longer needed once a
// row is eliminated, so the right-hand side and the solution need no storage of their own.
// The right-hand sides of the at most six rows being worked on are kept in a small ring.
void solveBand(const TCubicSplineArray& src, double p, TX2Array& band) {
    const size_t N = src.size() - 1;
    const size_t D = 3 * N - 2;

    // Interval lengths and their inverses (10000 for an interval of length 0).
    auto h = [&](size_t i) { return src[i].x - src[i - 1].x; };
    auto g = [&](size_t i) {
        const double hi = h(i);
        return hi == 0 ? 10000.0 : 1 / hi;
    };

    // The band matrix and the right-hand side all 0.
    band.assign(D + 1, {});
    for (auto& row : band) row.fill(0.0);
    const double w = 2 * p;
    const double c = (1 - p) / 3;
    auto set = [&](size_t row, size_t col, double v) { band[row][col + kHalfBand - row] = v; };
    // Right-hand side of row q before elimination: w y_i in the row of a_i, else 0.
    auto initialRhs = [&](size_t q) -> double {
        if (q == 0) return w * src[0].y;
        if ((q + 2) % 3 == 0) return w * src[(q + 2) / 3].y;
        return 0.0;
    };

    // Rows of a_i, M_i and lambda_i; terms of M_0, M_N, lambda_0, lambda_N left out.
    for (size_t i = 0; i <= N; ++i) {
        const size_t r = idxA(i);
        set(r, r, w);
        if (i >= 2) set(r, idxL(i - 1), -g(i));
        if (i >= 1 && i <= N - 1) set(r, idxL(i), g(i) + g(i + 1));
        if (i + 1 <= N - 1) set(r, idxL(i + 1), -g(i + 1));
    }
    for (size_t i = 1; i + 1 <= N; ++i) {
        const double hi = h(i), hn = h(i + 1);
        size_t r = idxM(i);
        if (i >= 2) {
            set(r, idxM(i - 1), c * hi);
            set(r, idxL(i - 1), hi / 6);
        }
        set(r, idxM(i), 2 * c * (hi + hn));
        set(r, idxL(i), (hi + hn) / 3);
        if (i + 1 <= N - 1) {
            set(r, idxM(i + 1), c * hn);
            set(r, idxL(i + 1), hn / 6);
        }
        r = idxL(i);
        set(r, idxA(i - 1), -g(i));
        if (i >= 2) set(r, idxM(i - 1), hi / 6);
        set(r, idxA(i), g(i) + g(i + 1));
        set(r, idxM(i), (hi + hn) / 3);
        set(r, idxA(i + 1), -g(i + 1));
        if (i + 1 <= N - 1) set(r, idxM(i + 1), hn / 6);
    }

    // Forward elimination without pivoting; a zero pivot is taken as 1.
    constexpr size_t kRing = kHalfBand + 1;
    double rhs[kRing];
    for (size_t q = 0; q < kRing && q <= D; ++q) rhs[q] = initialRhs(q);
    for (size_t r = 0; r <= D; ++r) {
        auto& row = band[r];
        double d = row[kHalfBand];
        if (d == 0) d = 1;
        for (int j = kHalfBand; j <= 10; ++j) row[j] = row[j] / d;
        double& sr = rhs[r % kRing];
        sr = sr / d;
        const size_t last = std::min(r + kHalfBand, D);
        for (size_t q = r + 1; q <= last; ++q) {
            const int dq = static_cast<int>(q - r);
            auto& below = band[q];
            const double f = -below[kHalfBand - dq];
            if (f != 0) {
                for (int j = 0; j <= kHalfBand; ++j)
                    below[kHalfBand + j - dq] = below[kHalfBand + j - dq] + f * row[kHalfBand + j];
                rhs[q % kRing] = rhs[q % kRing] + f * sr;
            }
        }
        row[0] = sr;  // row r is final: its right-hand side moves into the band
        if (r + kRing <= D) sr = initialRhs(r + kRing);
    }

    // Back substitution with every diagonal taken as 1, in place in position 0.
    for (size_t r = D; r-- > 0;) {
        const size_t reach = std::min<size_t>(kHalfBand, D - r);
        double sum = 0;
        for (size_t j = 1; j <= reach; ++j) sum = sum + band[r][kHalfBand + j] * band[r + j][0];
        band[r][0] = band[r][0] - sum;
    }
    for (const auto& row : band) requireFinite(row[0]);
}

}  // namespace

TXArray CubicSplineSolution(const TCubicSplineArray& src, double p) {
    if (src.size() < 2) return {};
    TX2Array band;
    solveBand(src, p, band);
    TXArray s(band.size());
    for (size_t r = 0; r < band.size(); ++r) s[r] = band[r][0];
    return s;
}

void CalcCubicSpline(const TCubicSplineArray& src, int m, double p, TCubicSplineArray& dst) {
    const size_t count = m > 0 ? static_cast<size_t>(m) : 0;
    if (src.empty()) {
        dst.clear();
        return;
    }
    if (src.size() == 1) {
        dst.assign(count, src[0]);
        return;
    }
    const size_t N = src.size() - 1;
    dst.resize(count);  // normally sized by the caller already

    TX2Array band;  // released on return, also after an error
    solveBand(src, p, band);

    // Smoothed ordinates a_i and second derivatives M_i (M_0 = M_N = 0), read from the
    // solution in position 0 of the band rows.
    auto a = [&](size_t i) { return band[idxA(i)][0]; };
    auto M = [&](size_t i) { return (i == 0 || i == N) ? 0.0 : band[idxM(i)][0]; };
    auto h = [&](size_t i) { return src[i].x - src[i - 1].x; };

    // Interval coefficients P_i and Q_i, kept in positions 1 and 2 of the row of a_i.
    for (size_t i = 0; i < N; ++i) {
        const double hn = h(i + 1);
        auto& row = band[idxA(i)];
        row[1] = a(i) - M(i) * (hn * hn) / 6;
        row[2] = hn != 0 ? (a(i + 1) - a(i)) / hn - hn * (M(i + 1) - M(i)) / 6 : 0.0;
    }
    auto P = [&](size_t i) { return band[idxA(i)][1]; };
    auto Q = [&](size_t i) { return band[idxA(i)][2]; };

    // The uniform output grid, one step short of the last time.
    const double x0 = src[0].x, xN = src[N].x;
    const double step = (xN - x0) / static_cast<double>(count);
    double previous = 0;
    for (size_t k = 0; k < count; ++k) {
        const double X = step * static_cast<double>(k) + x0;
        size_t B;
        if (X <= x0) {
            B = 0;
        } else if (X >= xN) {
            B = N - 1;
        } else {
            size_t lo = 0, hi = N;
            do {
                const size_t mid = (lo + hi) / 2;
                if (X > src[mid].x)
                    lo = mid;
                else
                    hi = mid;
            } while (hi - lo > 1);
            B = lo;
        }
        const double hB = h(B + 1);
        double Y;
        if (hB != 0) {
            const double u = src[B + 1].x - X;
            const double v = X - src[B].x;
            Y = M(B) * (u * u * u) / 6 / hB + M(B + 1) * (v * v * v) / 6 / hB + Q(B) * v + P(B);
            requireFinite(Y);
        } else if (k > 0) {
            Y = previous;  // an interval of length 0 repeats the last value
        } else {
            Y = P(B);  // no previous value at the very start: the smoothed ordinate there
        }
        dst[k] = {X, Y};
        previous = Y;
    }
}

bool SplineChromatogram(TDataArray& data, int splineFactor) {
    const size_t n = data.size();
    if (n <= 10) return false;
    TCubicSplineArray src(n);
    for (size_t i = 0; i < n; ++i) src[i] = {100 * data[i].x, data[i].y};
    const size_t m = 5 * n;
    TCubicSplineArray dst;
    CalcCubicSpline(src, static_cast<int>(m), splineFactor / 100.0, dst);
    TDataArray result(dst.size());
    for (size_t k = 0; k < dst.size(); ++k) result[k] = {dst[k].x / 100, dst[k].y};
    data = std::move(result);
    return true;
}

}  // namespace kinetra
