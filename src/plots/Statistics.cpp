#include "plots/Statistics.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "plots/PlotMath.h"
#include "plots/PolynomialFit.h"
#include "plots/Quantity.h"

namespace kinetra {

namespace {

// The quantity range over the rows of the range pass. "Avg. platenumber" starts at 0
// always; "Resolution" and "Plateau height" start at 0 from the second row on.
struct QuantityRange {
    Quantity item;
    bool found = false;
    double qmin = 0, qmax = 0;

    void add(double q) {
        if (!found) {
            found = true;
            qmin = qmax = q;
            if (item == Quantity::AvgPlatenumber) qmin = 0;
            return;
        }
        if (q > qmax) qmax = q;
        if (q < qmin) qmin = q;
        if (item == Quantity::AvgPlatenumber || item == Quantity::Resolution ||
            item == Quantity::PlateauHeight)
            qmin = 0;
    }
};

// The value of a row as the range pass and as the counting pass take it; the two
// differ only in how the ratio item is computed.
struct RowValues {
    std::optional<double> range;
    std::optional<double> counting;
};

RowValues rowValues(Quantity item, const KinDataRec& rec) {
    RowValues v;
    v.counting = statisticsQuantity(item, rec, RatioForm::Quotient);
    v.range = item == Quantity::C0RatioByKRatio ? statisticsQuantity(item, rec, RatioForm::Product) : v.counting;
    return v;
}

// What both statistics plots take from their selectors: the quantity (null for an unknown
// text), whether the rows with or without a solution are selected, and the peak-height
// family whose rows are counted.
struct RowChoice {
    const QuantityInfo* info;
    bool goodRows;
    FunctionMode mode;
};

template <class Settings>
RowChoice rowChoice(const Settings& settings) {
    return {findQuantity(settings.quantity), selectsGoodRows(settings.selection),
            statisticsFunctionMode(settings.function)};
}

// The classes of the quantity axis: `classes` classes over the quantity range, or a single
// class of unit scale when the range has no width.
struct QuantityClasses {
    double scale;  // classes per unit of the quantity
    int count;
};

QuantityClasses quantityClasses(const QuantityRange& range, int classes) {
    if (range.qmax - range.qmin > 0) return {classes / (range.qmax - range.qmin), classes};
    return {1, 1};
}

}  // namespace

Statistics2D Draw2DStatistics(std::span<const KinDataRec> rows, bool dataEvaluated,
                              const Statistics2DSettings& settings, T3DArray& grid) {
    Statistics2D out;
    if (rows.empty() || !dataEvaluated) return out;
    out.drawn = true;

    const auto [info, goodRows, mode] = rowChoice(settings);
    if (!info) return out;

    // Range pass over the selected rows; the function mode plays no part here. The same
    // pass gathers the values of the rows to count, so the counting pass reads a compact
    // list instead of the rows again.
    QuantityRange range{info->id};
    std::vector<double> counted;
    counted.reserve(rows.size());
    for (const KinDataRec& rec : rows) {
        if (!isSelected(rec, goodRows)) continue;
        const RowValues q = rowValues(info->id, rec);
        if (!q.range) continue;
        range.add(*q.range);
        if (q.counting && inFunction(mode, rec)) counted.push_back(*q.counting);
    }
    if (!range.found) return out;
    out.rangeFound = true;
    out.bottomAxisTitle = std::string(info->axisTitle);
    out.qmin = range.qmin;
    out.qmax = range.qmax;

    const auto [d, n] = quantityClasses(range, std::clamp(settings.bins, 1, T3DArray::kLast));
    out.binScale = d;
    out.bins = n;

    grid.reset(0, n, 0);
    for (const double q : counted) {
        // A value below a range that was forced to start at 0 has no bin.
        int c;
        if (toIndex(roundHalfEven((q - range.qmin) * d), 0, n, c)) ++grid.at(0, c);
    }

    // Bins f ... n - l; empty bins give no point but count among the hidden ones.
    const bool wholeNumbers = info->id == Quantity::AvgPlatenumber;
    const int first = std::max(settings.hideFirst, 0);
    const int last = n - std::max(settings.hideLast, 0);
    for (int i = first; i <= last; ++i) {
        const std::uint32_t count = grid.at(0, i);
        if (count == 0) continue;
        double x = i / d + range.qmin;
        if (wholeNumbers) x = std::trunc(x);
        out.series9.push_back({x, static_cast<double>(count), PlotColor::Default});
    }
    if (settings.fit) out.series11 = fitCurve(out.series9);
    return out;
}

double deviationPercent(const KinDataRec& rec) {
    return 100 - std::trunc(100 * rec.kdc / rec.ksim);
}

Statistics3D Draw3DStatistics(std::span<const KinDataRec> rows, bool dataEvaluated,
                              const Statistics3DSettings& settings, T3DArray& grid) {
    Statistics3D out;
    if (rows.empty() || !dataEvaluated) return out;
    out.drawn = true;

    const auto [info, goodRows, mode] = rowChoice(settings);
    if (!info) return out;

    // Range pass: selected rows with ksim > 0 inside the deviation window -100 ... 100.
    // The same pass gathers deviation and value of the rows to count (these need no
    // window), so the counting pass reads a compact list instead of the rows again.
    QuantityRange range{info->id};
    double devmin = 0, devmax = 0;
    std::vector<std::pair<double, double>> counted;
    counted.reserve(rows.size());
    for (const KinDataRec& rec : rows) {
        if (!isSelected(rec, goodRows) || !(rec.ksim > 0)) continue;
        const double dev = deviationPercent(rec);
        const RowValues q = rowValues(info->id, rec);
        if (q.counting && inFunction(mode, rec)) counted.emplace_back(dev, *q.counting);
        if (!(dev >= -100 && dev <= 100) || !q.range) continue;
        if (!range.found) {
            devmin = devmax = dev;
        } else {
            devmin = std::min(devmin, dev);
            devmax = std::max(devmax, dev);
        }
        range.add(*q.range);
    }
    if (!range.found) return out;
    out.rangeFound = true;
    out.depthAxisTitle = std::string(info->axisTitle);
    out.devmin = devmin;
    out.devmax = devmax;
    out.qmin = range.qmin;
    out.qmax = range.qmax;

    const auto [d, nz] = quantityClasses(range, 50);
    const int nx = std::min(static_cast<int>(roundHalfEven(devmax - devmin)) + 1, 200);
    out.binScale = d;
    out.nx = nx;
    out.nz = nz;

    grid.reset(nx, nz, 0);
    // Counting pass: no deviation window here, but only cells that are drawn; column 0,
    // the smallest deviation of the window, is counted too.
    for (const auto& [dev, q] : counted) {
        int c, j;
        if (toIndex(roundHalfEven(dev - devmin), 0, nx, c) && toIndex(roundHalfEven((q - range.qmin) * d), 0, nz, j))
            ++grid.at(c, j);
    }

    const bool wholeNumbers = info->id == Quantity::AvgPlatenumber;
    SurfaceGrid& s = out.surface;
    s.xs.resize(static_cast<std::size_t>(nx) + 1);
    s.zs.resize(static_cast<std::size_t>(nz) + 1);
    s.ys.resize(s.xs.size() * s.zs.size());
    for (int c = 0; c <= nx; ++c) s.xs[c] = c + devmin;
    for (int j = 0; j <= nz; ++j) {
        const double z = j / d + range.qmin;
        s.zs[j] = wholeNumbers ? std::trunc(z) : z;
    }
    std::uint32_t M = 0;
    double* y = s.ys.data();
    for (int c = 0; c <= nx; ++c)
        for (int j = 0; j <= nz; ++j) {
            const std::uint32_t count = grid.at(c, j);
            if (count > M) M = count;
            *y++ = count;
        }
    s.maxY = M;
    out.leftAxisMax = s.maxY / std::max(settings.zScale, 1);
    return out;
}

}  // namespace kinetra
