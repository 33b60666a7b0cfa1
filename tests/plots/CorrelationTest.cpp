/*
 * Runs a regression of kdc on ksim, both in 1E-3 s-1, separately over two families of accepted
 * rows. Family B (h2 above h1) is reported first as function 1 (blue) and drawn as series7. Family
 * A, which includes h1 = h2, is reported second as function 2 (red) and drawn as series6. A row is
 * accepted only if it is good and |h1 - h2| does not exceed the threshold. The report text, its
 * number format and the scatter points from DrawCorrelationPlot are checked on small tables whose
 * sums can be worked by hand.
 */
#include "plots/Correlation.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlotRows.h"

namespace kinetra {
namespace {

using testing::evaluatedRow;

// The 38-star rule that frames each regression block.
const std::string kStars(38, '*');

// Family B (h2 > h1): x = 1 ... 5, y = 2, 4, 5, 4, 5 in 1E-3 s-1:
// a = 0.6, b = 2.2, r = sqrt(0.6) = 0.7746, sy = sqrt(2.4 / 3) = 0.8944.
std::vector<KinDataRec> familyB() {
    std::vector<KinDataRec> rows;
    const double y[] = {2, 4, 5, 4, 5};
    for (int i = 0; i < 5; ++i) rows.push_back(evaluatedRow((i + 1) * 1e-3, y[i] * 1e-3, 40, 60));
    return rows;
}

// Family A with h1 = h2: x = 1, 2, 3, y = 0, 1, 5: a = 2.5, b = -3, r = 0.9449,
// residuals 0.5, -1, 0.5, so sy = sqrt(1.5 / 1) = 1.2247.
std::vector<KinDataRec> familyA() {
    return {evaluatedRow(1e-3, 0, 50, 50), evaluatedRow(2e-3, 1e-3, 50, 50), evaluatedRow(3e-3, 5e-3, 50, 50)};
}

// Five family B rows yield the seven-line block; family A is empty, so series6 stays empty.
TEST(CorrelationStatistic, FiveFamilyBRowsGiveOneBlockOfSevenLines) {
    const CorrelationStatistics s = Statistic(familyB(), true, 100);
    ASSERT_TRUE(s.computed);
    const std::vector<std::string> expected{
        "Linear regression of function 1 (blue)", kStars, "y = 0.600*x + 2.200", "r = 0.775",
        "sy = 0.894", "5 values considered", kStars};
    EXPECT_EQ(s.reportLines, expected);
    EXPECT_TRUE(s.series6.empty());
    ASSERT_EQ(s.series7.size(), 11u);
    // The drawn line has 11 points at x = (k * 1E-4 + 1E-5) * 1000, from 0.01 to 1.01, each lying
    // on y = a * x + b for family B.
    for (int k = 0; k <= 10; ++k) {
        const double x = (k * 1E-4 + 1E-5) * 1000;
        EXPECT_EQ(s.series7[k].x, x);
        EXPECT_EQ(s.series7[k].y, s.familyB.a * x + s.familyB.b);
    }
    EXPECT_NEAR(s.series7.front().x, 0.01, 1e-15);
    EXPECT_NEAR(s.series7.back().x, 1.01, 1e-15);
}

// With both families present, an empty line follows the second block, and regressionReportText
// joins the same lines with a newline after each.
TEST(CorrelationStatistic, BothFamiliesReportBFirstThenAAndAnEmptyLine) {
    std::vector<KinDataRec> rows = familyA();
    for (const KinDataRec& r : familyB()) rows.push_back(r);
    const CorrelationStatistics s = Statistic(rows, true, 100);
    const std::vector<std::string> expected{
        "Linear regression of function 1 (blue)", kStars, "y = 0.600*x + 2.200", "r = 0.775",
        "sy = 0.894", "5 values considered", kStars,
        // negative intercept: the minus sign stands once; three rows divide by n - 2 = 1
        "Linear regression of function 2 (red)", kStars, "y = 2.500*x - 3.000", "r = 0.945",
        "sy = 1.225", "3 values considered", kStars, ""};
    EXPECT_EQ(s.reportLines, expected);
    EXPECT_EQ(s.familyA.n, 3);  // h1 = h2 belongs to family A
    EXPECT_EQ(s.series6.size(), 11u);
    EXPECT_EQ(s.series7.size(), 11u);

    std::string text;
    for (const std::string& line : expected) text += line + "\n";
    EXPECT_EQ(regressionReportText(rows, 100), text);
}

// Two rejected rows are inserted in the middle: one with good = false and one with |h1 - h2| = 90,
// above threshold 50. Sxy and sy still equal the plain table's exactly, so neither row enters the
// sums and the remaining rows are summed in the same order.
TEST(CorrelationStatistic, SumsRunInIndexOrderOverAcceptedRowsOnly) {
    std::vector<KinDataRec> rows = familyB();
    rows.insert(rows.begin() + 2, evaluatedRow(9e-3, 1e-3, 40, 60, false));  // not good
    rows.insert(rows.begin() + 1, evaluatedRow(9e-3, 1e-3, 0, 90));          // |h1 - h2| > 50
    const CorrelationStatistics s = Statistic(rows, true, 50);
    const CorrelationStatistics plain = Statistic(familyB(), true, 50);
    EXPECT_EQ(s.familyB.n, 5);
    EXPECT_EQ(s.familyB.Sxy, plain.familyB.Sxy);
    EXPECT_EQ(s.familyB.sy, plain.familyB.sy);
    EXPECT_EQ(s.reportLines, plain.reportLines);
}

// Each family has two rows, while three do produce a report; the result still counts as computed,
// but it has no lines and no series.
TEST(CorrelationStatistic, FamiliesOfTwoRowsOrNoDataLeaveNoReport) {
    std::vector<KinDataRec> two = {evaluatedRow(1e-3, 1e-3), evaluatedRow(2e-3, 2e-3), evaluatedRow(1e-3, 2e-3, 10, 20),
                                   evaluatedRow(2e-3, 3e-3, 10, 20)};
    const CorrelationStatistics s = Statistic(two, true, 100);
    EXPECT_TRUE(s.computed);  // the pane is emptied
    EXPECT_TRUE(s.reportLines.empty());
    EXPECT_TRUE(s.series6.empty());
    EXPECT_TRUE(s.series7.empty());

    EXPECT_FALSE(Statistic(familyB(), false, 100).computed);  // not evaluated: the pane keeps its text
    EXPECT_FALSE(Statistic({}, true, 100).computed);
}

// Equal x values leave no x spread, so slope, intercept and r come out NaN; they print as "  Nan"
// padded to five characters, and no regression line is drawn.
TEST(CorrelationStatistic, EqualXValuesPrintNanAndDrawNoLine) {
    const std::vector<KinDataRec> rows = {evaluatedRow(1e-3, 1e-3, 40, 60), evaluatedRow(1e-3, 2e-3, 40, 60),
                                          evaluatedRow(1e-3, 3e-3, 40, 60)};
    const CorrelationStatistics s = Statistic(rows, true, 100);
    ASSERT_EQ(s.reportLines.size(), 7u);
    EXPECT_EQ(s.reportLines[2], "y =   Nan*x +   Nan");
    EXPECT_EQ(s.reportLines[3], "r =   Nan");
    EXPECT_TRUE(s.series7.empty());
}

// Numbers print with three decimals in a field at least five wide; infinities and NaN print as the
// padded texts " +Inf", " -Inf" and "  Nan".
TEST(CorrelationNumberFormat, FixedThreeDecimalsInAtLeastFiveCharacters) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        const char* text;
    } cases[] = {{5, "5.000"},     {0.12345, "0.123"},  {100, "100.000"}, {-2.5, "-2.500"},
                 {0.0004, "0.000"}, {inf, " +Inf"},     {-inf, " -Inf"},  {std::nan(""), "  Nan"}};
    for (const auto& c : cases) EXPECT_EQ(formatRegressionNumber(c.v), c.text) << c.v;
}

// Accepted family A rows go into blue series1 and accepted family B rows into red series8, both in
// 1E-3 s-1; rows with good = false never show, and a NaN height difference fails the threshold.
TEST(CorrelationPoints, FunctionSelectorAndAcceptance) {
    const std::vector<KinDataRec> rows = {
        evaluatedRow(1e-3, 2e-3, 50, 50),        // A (h1 = h2)
        evaluatedRow(3e-3, 4e-3, 40, 41),        // B, difference 1
        evaluatedRow(5e-3, 6e-3, 10, 90),        // B, difference 80
        evaluatedRow(7e-3, 8e-3, 90, 10, false), // never shown
        evaluatedRow(9e-3, 1e-3, std::nan(""), 10),  // NaN difference: not accepted
    };
    const CorrelationPoints both = DrawCorrelationPlot(rows, true, "Function A + B", 100);
    ASSERT_TRUE(both.drawn);
    ASSERT_EQ(both.series1.size(), 1u);
    EXPECT_EQ(both.series1[0].color, PlotColor::Blue);
    EXPECT_DOUBLE_EQ(both.series1[0].x, 1.0);
    EXPECT_DOUBLE_EQ(both.series1[0].y, 2.0);
    ASSERT_EQ(both.series8.size(), 2u);
    EXPECT_EQ(both.series8[0].color, PlotColor::Red);

    const CorrelationPoints onlyA = DrawCorrelationPlot(rows, true, "Function A", 100);
    EXPECT_EQ(onlyA.series1.size(), 1u);
    EXPECT_TRUE(onlyA.series8.empty());
    const CorrelationPoints onlyB = DrawCorrelationPlot(rows, true, "Function B", 1);
    EXPECT_TRUE(onlyB.series1.empty());
    // The threshold is inclusive: a difference of exactly 1 passes a threshold of 1.
    EXPECT_EQ(onlyB.series8.size(), 1u);  // threshold 1 keeps the difference of 1 only
    // An unknown function text draws the family B points.
    EXPECT_EQ(DrawCorrelationPlot(rows, true, "anything", 100).series8.size(), 2u);

    EXPECT_FALSE(DrawCorrelationPlot(rows, false, "Function A + B", 100).drawn);
    EXPECT_FALSE(DrawCorrelationPlot({}, true, "Function A + B", 100).drawn);
}

}  // namespace
}  // namespace kinetra
