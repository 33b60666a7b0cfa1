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

TXArray CubicSplineSolution(const TCubicSplineArray& src, double p) {
    const size_t C = src.size();
    if (C < 2) return {};
    const size_t N = C - 1;
    const size_t D = 3 * N - 2;

    // 1. Interval lengths and their inverses (10000 for an interval of length 0).
    auto h = [&](size_t i) { return src[i].x - src[i - 1].x; };
    auto g = [&](size_t i) {
        const double hi = h(i);
        return hi == 0 ? 10000.0 : 1 / hi;
    };

    // 2. The band matrix, right-hand side (later the solution) all 0.
    TX2Array band(D + 1);
    for (auto& row : band) row.fill(0.0);
    TXArray s(D + 1, 0.0);
    const double w = 2 * p;
    const double c = (1 - p) / 3;
    auto set = [&](size_t row, size_t col, double v) { band[row][col + kHalfBand - row] = v; };

    // 3. Rows of a_i, M_i and lambda_i; terms of M_0, M_N, lambda_0, lambda_N left out.
    for (size_t i = 0; i <= N; ++i) {
        const size_t r = idxA(i);
        set(r, r, w);
        if (i >= 2) set(r, idxL(i - 1), -g(i));
        if (i >= 1 && i <= N - 1) set(r, idxL(i), g(i) + g(i + 1));
        if (i + 1 <= N - 1) set(r, idxL(i + 1), -g(i + 1));
        s[r] = w * src[i].y;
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

    // 4. Forward elimination without pivoting; a zero pivot is taken as 1.
    for (size_t r = 0; r <= D; ++r) {
        auto& row = band[r];
        double d = row[kHalfBand];
        if (d == 0) d = 1;
        for (int j = kHalfBand; j <= 10; ++j) row[j] = row[j] / d;
        s[r] = s[r] / d;
        const size_t last = std::min(r + kHalfBand, D);
        for (size_t q = r + 1; q <= last; ++q) {
            const int dq = static_cast<int>(q - r);
            auto& below = band[q];
            const double f = -below[kHalfBand - dq];
            if (f != 0) {
                for (int j = 0; j <= kHalfBand; ++j)
                    below[kHalfBand + j - dq] = below[kHalfBand + j - dq] + f * row[kHalfBand + j];
                s[q] = s[q] + f * s[r];
            }
        }
    }

    // 5. Back substitution with every diagonal taken as 1 (in place).
    for (size_t r = D; r-- > 0;) {
        const size_t reach = std::min<size_t>(kHalfBand, D - r);
        double sum = 0;
        for (size_t j = 1; j <= reach; ++j) sum = sum + band[r][kHalfBand + j] * s[r + j];
        s[r] = s[r] - sum;
    }
    for (double v : s) requireFinite(v);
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
    TCubicSplineArray out(count);
    {
        TXArray s = CubicSplineSolution(src, p);  // the band matrix is released on return
        // 6. Smoothed ordinates and second derivatives (M_0 = M_N = 0).
        TXArray a(N + 1), M(N + 1, 0.0);
        for (size_t i = 0; i <= N; ++i) a[i] = s[idxA(i)];
        for (size_t i = 1; i + 1 <= N; ++i) M[i] = s[idxM(i)];
        s = TXArray();

        // 7. Interval coefficients.
        auto h = [&](size_t i) { return src[i].x - src[i - 1].x; };
        TXArray P(N), Q(N, 0.0);
        for (size_t i = 0; i < N; ++i) {
            const double hn = h(i + 1);
            P[i] = a[i] - M[i] * (hn * hn) / 6;
            if (hn != 0) Q[i] = (a[i + 1] - a[i]) / hn - hn * (M[i + 1] - M[i]) / 6;
        }

        // 8., 9. The uniform output grid, one step short of the last time.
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
                Y = M[B] * (u * u * u) / 6 / hB + M[B + 1] * (v * v * v) / 6 / hB + Q[B] * v + P[B];
                requireFinite(Y);
            } else if (k > 0) {
                Y = previous;  // an interval of length 0 repeats the last value
            } else {
                Y = P[B];  // no previous value at the very start: the smoothed ordinate there
            }
            out[k] = {X, Y};
            previous = Y;
        }
    }
    dst = std::move(out);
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
