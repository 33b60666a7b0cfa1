/*
 * Builds the point lists of the residual plots: it forms the rate-equation terms of a record,
 * samples the residual on a fixed grid of trial constants, and adds a zero line and vertical
 * markers. Forming the terms also rewrites the record's derived simulation constants, so the ksim
 * marker reads the fresh value. Terms that cannot be formed leave the result undrawn and empty.
 */
#include "kinetics/ResidualPlot.h"

#include <cmath>

#include "common/NumberFormat.h"
#include "kinetics/Kinetics.h"

namespace kinetra {

namespace {

using Residual = double (*)(double, double, double, double, double, double);

// Vertical marker at rate constant v, spanning the curve: from its lowest residual
// (or from 0 when no residual is negative) up to its highest one.
std::vector<PlotPoint> verticalMarker(double v, const std::vector<PlotPoint>& curve) {
    bool any = false;
    double lo = 0;
    double hi = 0;
    for (const PlotPoint& p : curve) {
        // NaN residuals are skipped; if every point is NaN or the curve is empty, the marker
        // collapses to y = 0.
        if (std::isnan(p.y)) continue;
        if (!any) {
            lo = hi = p.y;
            any = true;
        } else {
            if (p.y < lo) lo = p.y;
            if (p.y > hi) hi = p.y;
        }
    }
    // Residuals from 2 to 7 give a marker from 0 to 7; residuals from -3 to 5 give one from -3 to
    // 5.
    const double y1 = lo < 0 ? lo : 0;
    const double x = 1000 * v;
    return {{x, y1, PlotColor::Default}, {x, hi, PlotColor::Default}};
}

// Residual x 1000 against k x 1000 for k = step * i + 1E-6, i = 0 .. last.
std::vector<PlotPoint> residualCurve(const IsoTerms& t, Residual rate, double step, int last,
                                     PlotColor color) {
    std::vector<PlotPoint> curve;
    curve.reserve(static_cast<size_t>(last) + 1);
    for (int i = 0; i <= last; ++i) {
        // The 1E-6 offset keeps k positive, as in the root search; with step 5E-6 and last 10000,
        // x runs from 0.001 to 50.001.
        const double k = step * i + 1E-6;
        curve.push_back({1000 * k, 1000 * rate(k, t.tau, t.X, t.B, t.L, t.c), color});
    }
    return curve;
}

ResidualPlotData drawResidual(KinDataRec& rec, const IsoTerms& t, Residual rate) {
    ResidualPlotData d;
    if (!t.ok) return d;
    d.drawn = true;
    // A NaN height also selects the red series, since the comparison is then false.
    d.curveOnRedSeries = !(rec.h1 >= rec.h2);
    const PlotColor color = d.curveOnRedSeries ? PlotColor::Red : PlotColor::Blue;
    d.curve = residualCurve(t, rate, 5E-6, 10000, color);
    d.kdcMarker = verticalMarker(rec.kdc, d.curve);
    d.zeroLine = {{1E-6, 0, PlotColor::Default}, {50, 0, PlotColor::Default}};
    return d;
}

}  // namespace

ResidualPlotData DrawIsomerizationResidual(KinDataRec& rec, bool pmr) {
    const IsoTerms t = Iso_Terme(rec, pmr);
    return drawResidual(rec, t, &Isorate);
}

ResidualPlotData DrawReactionResidual(KinDataRec& rec, bool pmr) {
    const IsoTerms t = Reaction_Terme(rec, pmr);
    return drawResidual(rec, t, &Reactionrate);
}

IsomerizationPlotData IsomerizationPlot(KinDataRec& rec, bool pmr, char decimalSeparator) {
    IsomerizationPlotData d;
    const IsoTerms t = Iso_Terme(rec, pmr);
    if (!t.ok) return d;
    d.drawn = true;
    const PlotColor color = rec.h1 >= rec.h2 ? PlotColor::Blue : PlotColor::Red;
    // Step 1E-6 over 1001 points gives x from 0.001 to 1.001.
    d.curve = residualCurve(t, &Isorate, 1E-6, 1000, color);
    d.zeroLine = {{0.01, 0, PlotColor::Default}, {1, 0, PlotColor::Default}};
    d.ksimMarker = verticalMarker(rec.ksim, d.curve);
    d.kdcMarker = verticalMarker(rec.kdc, d.curve);
    d.reportLine = formatGeneral(rec.ksim * 1000, decimalSeparator) + "E-3 1/s";
    return d;
}

}  // namespace kinetra
