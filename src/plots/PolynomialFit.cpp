/*
 * Fits a degree-4 least-squares polynomial with Eigen, on u rescaled into [-1, 1] by its largest
 * magnitude. fitQuartic turns the scaled coefficients back into coefficients of u. fitCurve shifts
 * the points by their smallest x and y, fits, and evaluates the curve at each input x in the
 * scaled variable, so its coefficients need no conversion.
 */
#include "plots/PolynomialFit.h"

#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

namespace kinetra {

namespace {

// The fit runs on t = u / scale with |t| <= 1, which keeps the columns of the
// Vandermonde matrix of comparable size; the coefficients are then brought back to u.
double scaleOf(std::span<const double> u) {
    double s = 0;
    for (double x : u) s = std::max(s, std::fabs(x));
    // A zero or non-finite maximum falls back to 1, so the division by scale never divides by
    // zero.
    return s > 0 && std::isfinite(s) ? s : 1.0;
}

double horner(const std::array<double, 5>& c, double t) {
    // Horner form; c[0] is the constant term.
    return (((c[4] * t + c[3]) * t + c[2]) * t + c[1]) * t + c[0];
}

std::array<double, 5> fitScaled(std::span<const double> u, std::span<const double> v, double scale) {
    const Eigen::Index rows = static_cast<Eigen::Index>(u.size());
    Eigen::MatrixXd A(rows, 5);
    Eigen::VectorXd b(rows);
    for (Eigen::Index i = 0; i < rows; ++i) {
        const double t = u[i] / scale;
        double p = 1.0;
        for (int k = 0; k < 5; ++k) {
            // Column k holds t^k, built by repeated multiplication.
            A(i, k) = p;
            p *= t;
        }
        b(i) = v[i];
    }
    // Gives the least-squares solution even when the matrix is rank-deficient or has fewer than 5
    // rows.
    const Eigen::VectorXd c = A.completeOrthogonalDecomposition().solve(b);
    return {c(0), c(1), c(2), c(3), c(4)};
}

}  // namespace

std::array<double, 5> fitQuartic(std::span<const double> u, std::span<const double> v) {
    const double scale = scaleOf(u);
    std::array<double, 5> c = fitScaled(u, v, scale);
    double f = 1.0;
    for (double& ck : c) {
        // Since t = u / scale, c_k for t becomes c_k / scale^k for u: with scale 4, c1 = 8 gives
        // 2.
        ck /= f;
        f *= scale;
    }
    return c;
}

std::vector<PlotPoint> fitCurve(std::span<const PlotPoint> points) {
    std::vector<PlotPoint> out;
    if (points.size() < 5) return out;
    double x0 = points[0].x, y0 = points[0].y;
    for (const PlotPoint& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
    }
    std::vector<double> u(points.size()), v(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        u[i] = points[i].x - x0;
        v[i] = points[i].y - y0;
    }
    const double scale = scaleOf(u);
    const std::array<double, 5> c = fitScaled(u, v, scale);
    out.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        out.push_back({points[i].x, horner(c, u[i] / scale) + y0, PlotColor::Default});
    return out;
}

}  // namespace kinetra
