#pragma once
// The natural cubic smoothing spline of the chromatogram tools: the conditions for the
// minimum of p * sum (y_i - a_i)^2 + (1 - p) * integral s''(x)^2 dx, solved as one band
// system, evaluated on a uniform grid.
#include <array>
#include <vector>

#include "chromatogram/DataArray.h"

namespace kinetra {

struct TCubicSplinePoint {
    double x = 0;
    double y = 0;
};
using TCubicSplineArray = std::vector<TCubicSplinePoint>;
using TXArray = std::vector<double>;
// Band-matrix rows: the coefficient of variable j in row r sits at position j - r + 5.
using TX2Array = std::vector<std::array<double, 11>>;

// The solution vector of the band system for src (C = N + 1 points, C >= 2): a_0 at
// index 0; for i = 1 .. N-1 a_i at 3i-2, M_i at 3i-1, lambda_i at 3i; a_N at 3N-2.
// Empty for fewer than 2 points.
TXArray CubicSplineSolution(const TCubicSplineArray& src, double p);

// Fits the spline to src (ascending x, equal neighbours allowed) with weight p and
// writes m points to dst: X_k = ((x_N - x_0) / m) * k + x_0, k = 0 .. m-1 (one step
// short of the last time), Y_k the spline there. dst is resized to m. A single point
// gives m copies of it; no point leaves dst empty. src is not changed.
void CalcCubicSpline(const TCubicSplineArray& src, int m, double p, TCubicSplineArray& dst);

// The spline tool on the freshly imported chromatogram: time scaled to 0.01 min, m = 5n
// output points, p = splineFactor / 100 (spline factor 1..99). With n <= 10 samples
// nothing happens and false is returned.
bool SplineChromatogram(TDataArray& data, int splineFactor);

}  // namespace kinetra
