/*
 * Draw3DCorrelation counts data-set rows into a square grid of cells, with ksim along x and kdc
 * along z, and returns the counts as a surface together with its axis settings. Each axis gets
 * density * (extent in 1E-5 s-1 + 1) cells. The density is lowered until this fits in 900 cells,
 * and if even density 1 does not fit, the extent is cut into 900 cells. A row's cell index is its
 * rate constant times cellScale with the fraction dropped. Selection and function settings choose
 * which rows count. Every drawing fills one grid passed in by the caller, so each drawing must
 * clear the counts left by the one before.
 */
#include "plots/CorrelationSurface.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "PlotRows.h"
#include "common/ArithmeticError.h"

namespace kinetra {
namespace {

using testing::evaluatedRow;

// One grid for the whole suite, as the main window owns one: drawings must not see
// each other's counts.
T3DArray& sharedGrid() {
    // A function-local static: every draw in the suite fills this same grid object.
    static T3DArray grid;
    return grid;
}

// Draws with the data set marked as evaluated, using default settings unless others are given.
CorrelationSurface draw(const std::vector<KinDataRec>& rows, CorrelationSurfaceSettings s = {}) {
    return Draw3DCorrelation(rows, true, s, sharedGrid());
}

// 1E-3 at density 5 needs 5 * 101 = 505 cells, but 2E-3 at density 5 would need 5 * 201 = 1005, so
// the density drops to 4, giving 4 * 201 = 804.
TEST(CorrelationSurface, DensityStepsDownWhileTheLargerExtentNeedsMoreThan900Cells) {
    const struct {
        double k;
        int density;
        int usedDensity;
        double cells;
    } cases[] = {
        {1e-3, 1, 1, 101},
        {1e-3, 5, 5, 505},
        {2e-3, 5, 4, 804},
        {2e-3, 1, 1, 201},
    };
    for (const auto& c : cases) {
        CorrelationSurfaceSettings s;
        s.density = c.density;
        const CorrelationSurface out = draw({evaluatedRow(c.k, c.k)}, s);
        EXPECT_EQ(out.density, c.usedDensity) << c.k << " " << c.density;
        EXPECT_EQ(out.cells, c.cells);
        EXPECT_FALSE(out.densityCapped);
    }
}

TEST(CorrelationSurface, CellsCountRowsAndTheGridStartsAtTheBaseValue) {
    // largest k 1E-3 s-1, density 1: 101 cells, the row at k = 1E-3 lies in cell 101
    const std::vector<KinDataRec> rows = {evaluatedRow(1e-3, 1e-3), evaluatedRow(5e-4, 2e-4),
                                          evaluatedRow(5e-4, 2e-4)};
    // cellScale is cells over extent, 101 / 1E-3 = 101000; a row at 5E-4 maps to 50.5 and lands in
    // cell 50, and one at 2E-4 lands in cell 20.
    CorrelationSurface out = draw(rows);
    ASSERT_TRUE(out.drawn);
    EXPECT_EQ(out.leftAxisTitle, "n");
    EXPECT_FALSE(out.leftAxisLogarithmic);
    // nx and nz are the cell count plus one, and the surface holds one more column and row again,
    // 103.
    EXPECT_EQ(out.nx, 102);
    EXPECT_EQ(out.nz, 102);
    ASSERT_EQ(out.surface.columns(), 103u);
    ASSERT_EQ(out.surface.rows(), 103u);
    EXPECT_EQ(out.surface.y(101, 101), 1);
    EXPECT_EQ(out.surface.y(50, 20), 2);  // two equal rows share a cell
    EXPECT_EQ(out.surface.y(0, 0), 0);
    EXPECT_EQ(out.surface.maxY, 2);
    // Axis positions turn a cell index back into 1E-3 s-1: cell 101 gives 101 / 101000 * 1000 =
    // 1.0, which also equals xMax and zMax.
    EXPECT_DOUBLE_EQ(out.surface.xs[50], 50 / out.cellScale * 1000);
    EXPECT_DOUBLE_EQ(out.surface.zs[101], 101 / out.cellScale * 1000);
    EXPECT_DOUBLE_EQ(out.xMax, 1.0);
    EXPECT_DOUBLE_EQ(out.zMax, 1.0);

    // With lg scale and zScale 2 the left axis becomes logarithmic: an empty cell reads 1, the
    // two-row cell reads 3, and the axis ends at 1.5.
    CorrelationSurfaceSettings lg;
    lg.lgScale = true;
    lg.zScale = 2;
    out = draw(rows, lg);
    EXPECT_EQ(out.leftAxisTitle, "lg(n)");
    EXPECT_TRUE(out.leftAxisLogarithmic);
    EXPECT_EQ(out.surface.y(50, 20), 3);
    EXPECT_EQ(out.surface.y(0, 0), 1);
    EXPECT_EQ(out.leftAxisMax, 1.5);

    // a drawing with fewer rows shows no count of the one before
    out = draw({evaluatedRow(1e-3, 1e-3), evaluatedRow(5e-4, 2e-4)});
    EXPECT_EQ(out.surface.y(50, 20), 1);
    EXPECT_EQ(out.surface.y(0, 0), 0);
}

// One row from family A (h1 = h2), one from family B and one without a solution; the selection
// picks solution rows or the others, the function picks the families, and an unknown function text
// counts family A only.
TEST(CorrelationSurface, SelectionAndFunctionMode) {
    const std::vector<KinDataRec> rows = {
        evaluatedRow(1e-3, 1e-3, 50, 50),         // family A (h1 = h2)
        evaluatedRow(5e-4, 5e-4, 40, 60),         // family B
        evaluatedRow(2e-4, 2e-4, 60, 40, false),  // no solution
    };
    const struct {
        const char* selection;
        const char* function;
        double a, b, none;
    } cases[] = {
        {"Solution", "Function A", 1, 0, 0},
        {"Solution", "Function B", 0, 1, 0},
        {"Solution", "Function A + B", 1, 1, 0},
        {"Solution", "something else", 1, 0, 0},
        {"No solution", "Function A + B", 0, 0, 1},
    };
    for (const auto& c : cases) {
        CorrelationSurfaceSettings s;
        s.selection = c.selection;
        s.function = c.function;
        const CorrelationSurface out = draw(rows, s);
        EXPECT_EQ(out.surface.y(101, 101), c.a) << c.selection << " / " << c.function;
        EXPECT_EQ(out.surface.y(50, 50), c.b) << c.selection << " / " << c.function;
        EXPECT_EQ(out.surface.y(20, 20), c.none) << c.selection << " / " << c.function;
    }
}

// 70000 identical rows all land in cell 101, more than the 65535 a 16-bit counter could hold.
TEST(CorrelationSurface, CountersDoNotWrapAt65536Rows) {
    const std::vector<KinDataRec> rows(70000, evaluatedRow(1e-3, 1e-3));
    const CorrelationSurface out = draw(rows);
    EXPECT_EQ(out.surface.y(101, 101), 70000);
    EXPECT_EQ(out.surface.maxY, 70000);
}

TEST(CorrelationSurface, GridStaysBoundedForLargeExtentsAndAnUnselectedRowZero) {
    // even density 1 needs 5001 cells for 0.05 s-1: the extent is cut into 900 cells
    CorrelationSurfaceSettings s;
    s.density = 3;
    CorrelationSurface out = draw({evaluatedRow(0.05, 0.05), evaluatedRow(0.01, 0.025)}, s);
    // densityCapped reports that even density 1 did not fit; 900 cells over 0.05 give cellScale
    // 18000, so 0.01 and 0.025 land in cells 180 and 450.
    EXPECT_TRUE(out.densityCapped);
    EXPECT_EQ(out.density, 1);
    EXPECT_EQ(out.cells, 900);
    EXPECT_EQ(out.nx, 901);
    EXPECT_EQ(out.nz, 901);
    EXPECT_EQ(out.surface.y(900, 900), 1);
    EXPECT_EQ(out.surface.y(180, 450), 1);

    // row 0 seeds X although it is not selected; its ksim is a hundred times the others
    std::vector<KinDataRec> rows = {evaluatedRow(0.1, 1e-4, 60, 40, false), evaluatedRow(1e-3, 1e-3)};
    out = draw(rows);
    // The x size stops at T3DArray::kLast, giving 3001 columns, while z still follows the 1E-3
    // extent; the selected row keeps cell 101 on both axes, and the unselected row is not counted.
    EXPECT_EQ(out.nx, T3DArray::kLast);
    EXPECT_EQ(out.nz, 102);
    EXPECT_EQ(out.surface.columns(), 3001u);
    EXPECT_EQ(out.surface.y(101, 101), 1);
    EXPECT_EQ(out.surface.maxY, 1);
}

// Without rows nothing is drawn, yet the settings still set the axis title; an unevaluated data
// set is not drawn either.
TEST(CorrelationSurface, NoDataOrZeroExtent) {
    CorrelationSurfaceSettings s;
    s.lgScale = true;
    const CorrelationSurface out = Draw3DCorrelation({}, true, s, sharedGrid());
    EXPECT_FALSE(out.drawn);
    EXPECT_EQ(out.leftAxisTitle, "lg(n)");  // the axis settings apply without data
    EXPECT_FALSE(Draw3DCorrelation(std::vector<KinDataRec>{evaluatedRow(1e-3, 1e-3)}, false, s, sharedGrid()).drawn);

    // When every rate constant is zero the extent is zero, and the draw throws ArithmeticError.
    EXPECT_THROW(draw({evaluatedRow(0, 0), evaluatedRow(0, 0)}), ArithmeticError);
}

}  // namespace
}  // namespace kinetra
