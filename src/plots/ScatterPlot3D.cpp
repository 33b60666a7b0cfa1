/*
 * Builds the 3D scatter series from the selected rows within the height threshold whose quantity
 * value and scaled rate constants are finite, coloured by peak-height family, and a label of
 * points shown against rows held.
 */
#include "plots/ScatterPlot3D.h"

#include <cmath>

#include "plots/Quantity.h"

namespace kinetra {

ScatterPlot3D Draw3DPlot(std::span<const KinDataRec> rows, bool dataEvaluated,
                         const ScatterPlotSettings& settings) {
    ScatterPlot3D out;
    if (rows.empty() || !dataEvaluated) return out;
    out.drawn = true;
    out.total = static_cast<int>(rows.size());

    const QuantityInfo* info = findQuantity(settings.quantity);
    const bool goodRows = selectsGoodRows(settings.selection);
    if (info) {
        for (const KinDataRec& rec : rows) {
            if (!isSelected(rec, goodRows)) continue;
            // The difference of the absolute heights is compared, and a NaN fails and drops the
            // row.
            if (!(std::fabs(std::fabs(rec.h1) - std::fabs(rec.h2)) <= settings.threshold)) continue;
            const auto q = scatterQuantity(info->id, rec);
            if (!q) continue;
            const double x = rec.ksim * 1000;
            const double z = rec.kdc * 1000;
            if (!std::isfinite(x) || !std::isfinite(z)) continue;
            out.points.push_back({x, *q, z, rec.h1 >= rec.h2 ? PlotColor::Blue : PlotColor::Red});
        }
        if (!settings.titlesHidden) out.leftAxisTitle = std::string(info->axisTitle);
    }
    // Built for an unknown quantity too, which shows "0 / total".
    out.countLabel = std::to_string(out.points.size()) + " / " + std::to_string(out.total);
    return out;
}

}  // namespace kinetra
