#include "plots/CorrelationSurface.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/ArithmeticError.h"
#include "plots/PlotMath.h"

namespace kinetra {

namespace {

constexpr double kMaxCells = 900;

// trunc(v) + 1 as the highest cell index, held inside the grid: at most 3000, and -1
// (no cells) for negative or undefined extents.
int highestCell(double v) {
    const double last = std::trunc(v) + 1;
    if (!(last >= 0)) return -1;
    if (last > T3DArray::kLast) return T3DArray::kLast;
    return static_cast<int>(last);
}

}  // namespace

CorrelationSurface Draw3DCorrelation(std::span<const KinDataRec> rows, bool dataEvaluated,
                                     const CorrelationSurfaceSettings& settings, T3DArray& grid) {
    CorrelationSurface out;
    out.leftAxisLogarithmic = settings.lgScale;
    out.leftAxisTitle = settings.lgScale ? "lg(n)" : "n";
    const std::uint32_t base = settings.lgScale ? 1 : 0;
    out.density = std::max(settings.density, 1);
    if (rows.empty() || !dataEvaluated) return out;
    out.drawn = true;

    const bool goodRows = selectsGoodRows(settings.selection);
    const FunctionMode mode = surfaceFunctionMode(settings.function);

    // Extents: D the larger axis extent, X the largest ksim, Z the largest kdc.
    // The same pass gathers the (ksim, kdc) pairs of the rows to count, so that the
    // counting pass reads a compact list instead of the whole rows again.
    double D = rows[0].kdc, X = rows[0].ksim, Z = rows[0].kdc;
    std::vector<std::pair<double, double>> counted;
    counted.reserve(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const KinDataRec& rec = rows[k];
        if (!isSelected(rec, goodRows)) continue;
        if (inFunction(mode, rec)) counted.emplace_back(rec.ksim, rec.kdc);
        if (k == 0) continue;
        if (rec.kdc > D) D = rec.kdc;
        if (rec.ksim > D) D = rec.ksim;
        if (rec.ksim > X) X = rec.ksim;
        if (rec.kdc > Z) Z = rec.kdc;
    }

    out.xMax = roundHalfEven(X * 1E7) / 1E4;
    out.zMax = roundHalfEven(Z * 1E7) / 1E4;

    // Density: about 1E-5 s-1 per cell divided by the density, at most 900 cells over D.
    int p = out.density;
    auto cellsFor = [D](int density) { return (roundHalfEven(D / 0.001 * 100) + 1) * density; };
    double m = cellsFor(p);
    while (m > kMaxCells && p > 1) {
        --p;
        m = cellsFor(p);
    }
    if (m > kMaxCells) {
        m = kMaxCells;
        out.densityCapped = true;
    }
    out.density = p;
    out.cells = m;

    const double g = checkedDiv(m, D);
    out.cellScale = g;
    if (!(g > 0) || !std::isfinite(g)) return out;  // no cells for negative or undefined extents
    out.nx = highestCell(X * g);
    out.nz = highestCell(Z * g);
    if (out.nx < 0 || out.nz < 0) return out;
    const int nx = out.nx, nz = out.nz;

    grid.reset(nx, nz, base);
    for (const auto& [ksim, kdc] : counted) {
        int i, j;
        if (toIndex(std::trunc(ksim * g), 0, nx, i) && toIndex(std::trunc(kdc * g), 0, nz, j))
            ++grid.at(i, j);
    }

    SurfaceGrid& s = out.surface;
    s.xs.resize(static_cast<std::size_t>(nx) + 1);
    s.zs.resize(static_cast<std::size_t>(nz) + 1);
    s.ys.resize(s.xs.size() * s.zs.size());
    for (int i = 0; i <= nx; ++i) s.xs[i] = i / g * 1000;
    for (int j = 0; j <= nz; ++j) s.zs[j] = j / g * 1000;
    std::uint32_t M = 0;
    double* y = s.ys.data();
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= nz; ++j) {
            const std::uint32_t c = grid.at(i, j);
            if (c > M) M = c;
            *y++ = c;
        }
    s.maxY = M;
    out.leftAxisMax = s.maxY / std::max(settings.zScale, 1);
    return out;
}

}  // namespace kinetra
