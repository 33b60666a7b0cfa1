#pragma once
// Smooth curve through the points of a histogram: a least-squares polynomial of
// degree 4 in (x - x0) fitted to (y - y0), x0 and y0 being the smallest x and y.
#include <array>
#include <span>
#include <vector>

#include "plots/PlotTypes.h"

namespace kinetra {

// Coefficients c0 ... c4 of c0 + c1 u + c2 u^2 + c3 u^3 + c4 u^4 minimising the squared
// residuals of v. Needs at least 5 pairs; with fewer distinct u the minimum-norm
// solution of the rank-deficient problem is returned.
std::array<double, 5> fitQuartic(std::span<const double> u, std::span<const double> v);

// One fitted point (x, P(x - x0) + y0) per input point, in input order; empty for fewer
// than 5 points.
std::vector<PlotPoint> fitCurve(std::span<const PlotPoint> points);

}  // namespace kinetra
