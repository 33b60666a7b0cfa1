/*
 * Sorts accepted rows into two peak-height families and turns them into the correlation chart's
 * points, each family's least-squares line and a text report. DrawCorrelationPlot only files
 * accepted rows into two point series, filtered by the function selector. Statistic first sums
 * both families in one pass and solves slope, intercept and correlation coefficient. It then reads
 * the rows again for the residuals about each line, which give the standard error. Both use
 * isAcceptedForCorrelation, so points and regressions rest on the same acceptance rule, and
 * regressionReportText only joins Statistic's report lines.
 */
#include "plots/Correlation.h"

#include <cmath>

#include "common/NumberFormat.h"

namespace kinetra {

bool isAcceptedForCorrelation(const KinDataRec& rec, int threshold) {
    // A NaN height difference fails the comparison and is not accepted.
    return rec.good && std::fabs(rec.h1 - rec.h2) <= threshold;
}

CorrelationPoints DrawCorrelationPlot(std::span<const KinDataRec> rows, bool dataEvaluated,
                                      std::string_view functionText, int threshold) {
    CorrelationPoints out;
    const FunctionMode mode = correlationFunctionMode(functionText);
    if (rows.empty() || !dataEvaluated) return out;
    out.drawn = true;
    for (const KinDataRec& rec : rows) {
        if (!isAcceptedForCorrelation(rec, threshold)) continue;
        // Rate constants are scaled by 1000 into 1E-3 s-1, e.g. ksim 0.0042 becomes x = 4.2.
        const PlotPoint p{rec.ksim * 1000, rec.kdc * 1000, PlotColor::Default};
        // Equal heights go to family A, the same split Statistic uses.
        if (rec.h1 >= rec.h2) {
            // "Function B" hides family A; the Both mode keeps each family.
            if (mode != FunctionMode::B) out.series1.push_back({p.x, p.y, PlotColor::Blue});
        } else {
            if (mode != FunctionMode::A) out.series8.push_back({p.x, p.y, PlotColor::Red});
        }
    }
    return out;
}

namespace {

void addRow(FamilyRegression& f, const KinDataRec& rec) {
    const double x = rec.ksim * 1000;
    const double y = rec.kdc * 1000;
    f.Sx += x;
    f.Sy += y;
    // Equals x * y: ksim 0.002 and kdc 0.003 give 6E-6 * 1E6 = 6 = 2 * 3.
    f.Sxy += rec.ksim * rec.kdc * 1000000;
    f.Sxx += x * x;
    f.Syy += y * y;
    ++f.n;
}

void solve(FamilyRegression& f) {
    // With n <= 2 the results a, b and r keep their zero defaults.
    if (!f.computed()) return;
    const double n = f.n;
    // Least-squares slope; for (1,2), (2,4), (3,6) the sums are Sx 6, Sy 12, Sxy 28, Sxx 14, so a
    // = (28 - 24) / (14 - 12) = 2 and b = 4 - 2 * 2 = 0. Equal x make the denominator 0 and a
    // non-finite.
    f.a = (f.Sxy - f.Sx * f.Sy / n) / (f.Sxx - f.Sx * f.Sx / n);
    f.b = f.Sy / n - f.a * (f.Sx / n);
    const double mx = f.Sx / n;
    const double my = f.Sy / n;
    // Same numerator as the slope; for the example Syy is 56, giving 4 / sqrt(2 * 8) = 1.
    f.r = (f.Sxy - f.Sx * f.Sy / n) / std::sqrt((f.Sxx - n * (mx * mx)) * (f.Syy - n * (my * my)));
}

std::vector<PlotPoint> linePoints(const FamilyRegression& f) {
    std::vector<PlotPoint> pts;
    if (!std::isfinite(f.a) || !std::isfinite(f.b)) return pts;
    for (int k = 0; k <= 10; ++k) {
        // Eleven x values from (0 + 1E-5) * 1000 = 0.01 to (1E-3 + 1E-5) * 1000 = 1.01 in 1E-3
        // s-1.
        const double x = (k * 1E-4 + 1E-5) * 1000;
        pts.push_back({x, f.a * x + f.b, PlotColor::Default});
    }
    return pts;
}

void appendBlock(std::vector<std::string>& lines, const FamilyRegression& f, const char* title) {
    const std::string stars(38, '*');
    lines.emplace_back(title);
    lines.push_back(stars);
    // A negative intercept is written as "- |b|", so its sign stands once.
    lines.push_back("y = " + formatRegressionNumber(f.a) + (f.b < 0 ? "*x - " : "*x + ") +
                    formatRegressionNumber(std::fabs(f.b)));
    lines.push_back("r = " + formatRegressionNumber(f.r));
    lines.push_back("sy = " + formatRegressionNumber(f.sy));
    lines.push_back(std::to_string(f.n) + " values considered");
    lines.push_back(stars);
}

}  // namespace

std::string formatRegressionNumber(double v) {
    if (std::isfinite(v)) return formatFixed(v, 3, 5);
    // The texts are padded to five characters to line up with the formatted numbers.
    const char* text = std::isnan(v) ? "  Nan" : (v > 0 ? " +Inf" : " -Inf");
    return text;
}

CorrelationStatistics Statistic(std::span<const KinDataRec> rows, bool dataEvaluated, int threshold) {
    CorrelationStatistics out;
    if (rows.empty() || !dataEvaluated) return out;
    out.computed = true;

    FamilyRegression& A = out.familyA;
    FamilyRegression& B = out.familyB;
    for (const KinDataRec& rec : rows) {
        if (!isAcceptedForCorrelation(rec, threshold)) continue;
        addRow(rec.h1 >= rec.h2 ? A : B, rec);
    }
    // Both lines must be solved before the second pass, which needs a and b.
    solve(A);
    solve(B);

    // Second pass: squared residuals about each family's own line.
    double residualA = 0, residualB = 0;
    for (const KinDataRec& rec : rows) {
        if (!isAcceptedForCorrelation(rec, threshold)) continue;
        const double x = rec.ksim * 1000;
        const double y = rec.kdc * 1000;
        if (rec.h1 >= rec.h2) {
            if (A.computed()) {
                const double e = y - (A.a * x + A.b);
                residualA += e * e;
            }
        } else if (B.computed()) {
            const double e = y - (B.a * x + B.b);
            residualB += e * e;
        }
    }
    // n - 2 degrees of freedom for a two-parameter line; computed() keeps the divisor above zero.
    if (A.computed()) A.sy = std::sqrt(residualA / (A.n - 2));
    if (B.computed()) B.sy = std::sqrt(residualB / (B.n - 2));

    if (B.computed()) {
        out.series7 = linePoints(B);
        appendBlock(out.reportLines, B, "Linear regression of function 1 (blue)");
    }
    if (A.computed()) {
        out.series6 = linePoints(A);
        appendBlock(out.reportLines, A, "Linear regression of function 2 (red)");
        // Only family A's block is followed by an empty line.
        out.reportLines.emplace_back();
    }
    return out;
}

std::string regressionReportText(std::span<const KinDataRec> rows, int threshold) {
    // Passing true means only an empty span gives no report, and then an empty string.
    const CorrelationStatistics stats = Statistic(rows, true, threshold);
    std::string text;
    for (const std::string& line : stats.reportLines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace kinetra
