/*
 * Covers the comparison of evaluated constants with the simulation, the open, add and evaluate
 * commands working on a SharedState, and the row pass that evaluates a table. The commands change
 * state.DData, DDataLength, typus, DataEvaluated and pmr and return an outcome, messages, five
 * status panel texts and whether a plot is possible. Tables are built from rows with
 * formatDataSetTable and written to temporary files, then read back by the commands. The row pass
 * is run with one and with two threads and must give identical rows, also when a row raises an
 * arithmetic error and the run stops there. Last, every example table shipped with the program
 * must open and evaluate.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataSetFixtures.h"
#include "datasets/DataSetCommands.h"
#include "datasets/DataSetEvaluation.h"
#include "datasets/DataSetGenerator.h"
#include "datasets/DataSetTable.h"

namespace kinetra {
namespace {

using test::exampleRow;
using test::TempFile;

// Compares the bytes of the two doubles, so 0.0 and -0.0 differ, a NaN matches an identical NaN,
// and results must agree to the last bit.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every field of two rows equal, numbers to the last bit.
void expectSameRow(const KinDataRec& a, const KinDataRec& b, size_t index) {
    SCOPED_TRACE("row " + std::to_string(index));
    EXPECT_EQ(a.filename, b.filename);
    EXPECT_EQ(a.typ, b.typ);
    // x and y list the same 29 fields in the same order; the field number in a failure is the
    // position in this list.
    const double x[] = {a.t0, a.trA, a.trB, a.k1, a.k2, a.ca0, a.cb0, a.wh1, a.wh2, a.n1,
                        a.n2, a.h1, a.hp, a.h2, a.a1, a.a2, a.ks1, a.ks_1, a.km, a.km_1,
                        a.ksim, a.ksim_1, a.kdc, a.threshold, a.alpha, a.r, a.ratioAB, a.fa, a.fb};
    const double y[] = {b.t0, b.trA, b.trB, b.k1, b.k2, b.ca0, b.cb0, b.wh1, b.wh2, b.n1,
                        b.n2, b.h1, b.hp, b.h2, b.a1, b.a2, b.ks1, b.ks_1, b.km, b.km_1,
                        b.ksim, b.ksim_1, b.kdc, b.threshold, b.alpha, b.r, b.ratioAB, b.fa, b.fb};
    for (size_t i = 0; i < std::size(x); ++i) EXPECT_TRUE(sameBits(x[i], y[i])) << "field " << i;
    EXPECT_EQ(a.good, b.good);
}

// A row is good when kdc lies within ksim times p percent of ksim, both ends included: with ksim
// 0.5 and p 20 that is 0.4 to 0.6, with p 0 only 0.5 itself, with p 500 from -2.0 to 3.0.
TEST(DataSetComparison, AcceptedDeviationIsAClosedBandAroundKsim) {
    struct Case {
        double ksim;
        int p;
        double kdc;
        bool good;
    } cases[] = {
        {0.5, 20, 0.6, true},  {0.5, 20, 0.4, true},   {0.5, 20, 0.61, false},
        {0.5, 20, 0.39, false}, {0.5, 20, 0.5, true},  {0.5, 0, 0.5, true},
        {0.5, 0, 0.5000001, false}, {0.5, 0, 0.4999999, false},
        // A negative ksim leaves no kdc within the band.
        {-0.5, 20, -0.5, false}, {-0.5, 20, -0.45, false}, {-0.5, 20, 0.0, false},
        {0.5, 500, 3.0, true},  {0.5, 500, -2.0, true}, {0.5, 500, 3.01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ksim) + " p=" + std::to_string(c.p) + " kdc=" +
                     std::to_string(c.kdc));
        // With k1 = 0, ksim = (km + 0 ks1) / 1 = km.
        KinDataRec r;
        r.km = c.ksim;
        r.kdc = c.kdc;
        std::vector<KinDataRec> rows = {r};
        const RowPassResult res = compareWithSimulation(rows, c.p);
        // compareWithSimulation writes ksim into the row before testing the band, and counts each
        // row outside it in notEvaluated.
        EXPECT_EQ(rows[0].ksim, c.ksim);
        EXPECT_EQ(rows[0].good, c.good);
        EXPECT_EQ(res.notEvaluated, c.good ? 0 : 1);
    }
}

// table() gives the file text for the rows; withKdc decides whether the evaluated column is
// written. Each test starts from a fresh SharedState.
class DataSetCommandsTest : public ::testing::Test {
protected:
    static std::string table(const std::vector<KinDataRec>& rows, bool withKdc) {
        return formatDataSetTable(rows, withKdc);
    }
    SharedState state;
};

// A table with the evaluated column, opened while DataEvaluated is set, is compared at once with p
// = 20: 0.6 lies in 0.4 to 0.6, 0.61 does not, so one row is counted.
TEST_F(DataSetCommandsTest, OpenWithEvaluatedColumnComparesAtOnce) {
    KinDataRec pass = exampleRow(kKindEnantiomerization, "a");
    pass.km = 0.5;
    pass.k1 = 0;  // ksim = 0.5
    pass.kdc = 0.6;
    KinDataRec fail = pass;
    fail.filename = "b";
    fail.kdc = 0.61;
    TempFile file(table({pass, fail, pass}, true));
    state.DataEvaluated = true;

    const DataSetCommandResult res = openDataSet(state, file.path(), 20);
    EXPECT_EQ(res.outcome, DataSetOutcome::Read);
    // Panels hold path, record count, import time, kind and an empty evaluation panel; the plot
    // stays unavailable for an enantiomerization set, while the isomerization cases below offer
    // it.
    ASSERT_EQ(state.DDataLength, 3);
    EXPECT_TRUE(state.DataEvaluated);
    EXPECT_EQ(state.typus, kKindEnantiomerization);
    EXPECT_TRUE(state.DData[0].good);
    EXPECT_FALSE(state.DData[1].good);
    EXPECT_EQ(state.DData[1].ksim, 0.5);
    EXPECT_EQ(res.messages,
              (std::vector<std::string>{"File " + file.path() + " opened",
                                        "1 records were not evaluated"}));
    EXPECT_EQ(res.panels[0], file.path());
    EXPECT_EQ(res.panels[1], "3 Records");
    EXPECT_EQ(res.panels[2]->rfind("File import: ", 0), 0u);
    EXPECT_EQ(res.panels[3], kKindEnantiomerization);
    EXPECT_FALSE(res.panels[4].has_value());
    EXPECT_FALSE(res.plotAvailable);
}

// Without the evaluated column the flag is cleared and no comparison runs, so ksim stays 0 and
// good false.
TEST_F(DataSetCommandsTest, OpenWithoutEvaluatedColumnReadsButDoesNotCompare) {
    TempFile file(table({exampleRow(kKindIsomerization)}, false));
    state.DataEvaluated = true;
    const DataSetCommandResult res = openDataSet(state, file.path(), 20);
    EXPECT_EQ(res.outcome, DataSetOutcome::Read);
    EXPECT_EQ(res.messages, std::vector<std::string>{"File " + file.path() + " opened"});
    EXPECT_FALSE(state.DataEvaluated);
    EXPECT_EQ(state.DData[0].ksim, 0);
    EXPECT_FALSE(state.DData[0].good);
    EXPECT_TRUE(res.plotAvailable);
    EXPECT_EQ(res.panels[3], kKindIsomerization);
}

// The rows and kind are still stored in the state, but the panels show no file and 0 records and
// the flag is cleared.
TEST_F(DataSetCommandsTest, FaultyTableKeepsItsRowsAndReportsTheDataError) {
    KinDataRec bad = exampleRow(kKindIsomerization, "");  // empty name
    TempFile file(table({exampleRow(kKindIsomerization), bad}, true));
    const DataSetCommandResult res = openDataSet(state, file.path(), 20);
    EXPECT_EQ(res.outcome, DataSetOutcome::DataError);
    EXPECT_EQ(res.messages, std::vector<std::string>{"There is an error in your data file"});
    EXPECT_EQ(res.panels[0], "No file opened");
    EXPECT_EQ(res.panels[1], "0 Records");
    EXPECT_EQ(res.panels[3], "");
    EXPECT_TRUE(res.panels[2].has_value());
    EXPECT_EQ(state.DDataLength, 2);
    EXPECT_EQ(state.typus, kKindIsomerization);
    EXPECT_FALSE(state.DataEvaluated);
    EXPECT_FALSE(res.plotAvailable);
}

// Both commands throw a runtime_error for a missing file, open with the path in its text; the
// stored row stays, but DataEvaluated is cleared even though nothing was read.
TEST_F(DataSetCommandsTest, UnreadableFileLeavesTheRowsAlone) {
    state.setRows({exampleRow(kKindEnantiomerization)});
    state.typus = kKindEnantiomerization;
    state.DataEvaluated = true;
    const std::string missing = ::testing::TempDir() + "no-such-table.tab";
    try {
        openDataSet(state, missing, 20);
        FAIL() << "no error for a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
    }
    EXPECT_THROW(addDataSet(state, missing), std::runtime_error);
    EXPECT_EQ(state.DDataLength, 1);
    EXPECT_EQ(state.DData[0].filename, "row");
    EXPECT_FALSE(state.DataEvaluated);
}

// Add keeps the earlier rows bit for bit, appends the new ones with kdc 0 because column 26 is
// skipped, clears DataEvaluated and updates the count panel to 5.
TEST_F(DataSetCommandsTest, AddAppendsTablesOfTheSameKindOnly) {
    TempFile first(table({exampleRow(kKindIsomerization, "a1"), exampleRow(kKindIsomerization, "a2")}, true));
    openDataSet(state, first.path(), 20);
    ASSERT_TRUE(state.DataEvaluated);
    const std::vector<KinDataRec> before = state.DData;

    KinDataRec b1 = exampleRow(kKindIsomerization, "b1");
    b1.kdc = 0.123;  // column 26 is not read by Add
    TempFile second(table({b1, exampleRow(kKindIsomerization, "b2"), exampleRow(kKindIsomerization, "b3")}, true));
    DataSetCommandResult res = addDataSet(state, second.path());
    EXPECT_EQ(res.outcome, DataSetOutcome::Read);
    ASSERT_EQ(state.DDataLength, 5);
    ASSERT_EQ(state.DData.size(), 5u);
    for (size_t i = 0; i < 2; ++i) expectSameRow(state.DData[i], before[i], i);
    EXPECT_EQ(state.DData[2].filename, "b1");
    EXPECT_EQ(state.DData[2].kdc, 0);
    EXPECT_EQ(state.DData[4].filename, "b3");
    EXPECT_FALSE(state.DataEvaluated);
    EXPECT_EQ(res.messages, std::vector<std::string>{"File " + second.path() + " added"});
    EXPECT_EQ(res.panels[1], "5 Records");
    EXPECT_EQ(res.panels[3], kKindIsomerization);
    EXPECT_TRUE(res.plotAvailable);

    // Another kind (the comparison is exact): nothing is added and nothing is shown.
    for (const char* kind : {kKindEnantiomerization, "isomerization"}) {
        // The kind check is exact, so a lower-case spelling is rejected too; each rejection adds
        // no row and no message but still clears DataEvaluated.
        TempFile other(table({exampleRow(kind)}, false));
        state.DataEvaluated = true;
        res = addDataSet(state, other.path());
        EXPECT_EQ(res.outcome, DataSetOutcome::KindMismatch);
        EXPECT_TRUE(res.messages.empty());
        EXPECT_FALSE(res.panels[2].has_value());
        EXPECT_EQ(state.DDataLength, 5);
        EXPECT_FALSE(state.DataEvaluated);
    }
}

// With trB equal to trA no constant is found, so kdc stays 0 and the row fails; doubling ks1
// changes only ksim, so that row keeps the good row's kdc but falls outside the 20 % band, giving
// 2 rows not evaluated.
TEST_F(DataSetCommandsTest, EvaluateRsCountsRowsWithoutAcceptedConstant) {
    KinDataRec good = exampleRow(kKindEnantiomerization, "good");
    KinDataRec reversed = exampleRow(kKindEnantiomerization, "reversed");
    reversed.trB = reversed.trA;  // no rate constant
    KinDataRec off = exampleRow(kKindEnantiomerization, "off");
    off.ks1 *= 2;  // ksim twice the evaluated constant
    state.setRows({good, reversed, off});
    state.typus = kKindEnantiomerization;
    state.pmr = false;

    const DataSetCommandResult res = evaluateDataSet(state, 20, true);
    EXPECT_EQ(res.outcome, DataSetOutcome::Evaluated);
    EXPECT_EQ(res.messages, std::vector<std::string>{"2 records were not evaluated"});
    ASSERT_TRUE(res.panels[4].has_value());
    // The time panel is built from the elapsedMs the command returns.
    EXPECT_EQ(*res.panels[4], "Evaluation time: " + std::to_string(res.elapsedMs) + " ms");
    EXPECT_TRUE(state.DataEvaluated);
    EXPECT_FALSE(state.pmr);  // only E/Z sets take the switch

    const KinDataRec& g = state.DData[0];
    EXPECT_TRUE(g.good);
    EXPECT_NEAR(g.kdc, 1.01E-3, 0.01E-3);
    // Exact equality with these formulas requires the routine to compute ksim and ksim_1 in the
    // same operation order.
    EXPECT_EQ(g.ksim, (g.km + g.k1 * g.ks1) / (g.k1 + 1));
    EXPECT_EQ(g.ksim_1, (g.ca0 / g.cb0) * (g.km_1 / (g.k2 + 1) + g.k1 * g.ks_1 / (g.k2 + 1)));
    EXPECT_FALSE(state.DData[1].good);
    EXPECT_EQ(state.DData[1].kdc, 0);
    EXPECT_FALSE(state.DData[2].good);
    EXPECT_EQ(state.DData[2].kdc, g.kdc);

    // Evaluating again gives the same rows.
    const std::vector<KinDataRec> first = state.DData;
    evaluateDataSet(state, 20, true);
    for (size_t i = 0; i < first.size(); ++i) expectSameRow(state.DData[i], first[i], i);
}

TEST_F(DataSetCommandsTest, EvaluateOtherKindsWithTheEzRoutine) {
    // Isomerization and reaction sets go through the E/Z routine, which gives about 1.36E-3 for
    // the example row; only isomerization offers a plot.
    for (const char* kind : {kKindIsomerization, kKindReaction}) {
        SCOPED_TRACE(kind);
        state.setRows({exampleRow(kind)});
        state.typus = kind;
        state.pmr = true;
        const DataSetCommandResult res = evaluateDataSet(state, 20, false);
        EXPECT_EQ(res.outcome, DataSetOutcome::Evaluated);
        EXPECT_TRUE(res.messages.empty());
        const KinDataRec& r = state.DData[0];
        EXPECT_TRUE(r.good);
        EXPECT_NEAR(r.kdc, 1.36E-3, 0.01E-3);
        EXPECT_EQ(r.ksim, (r.km + r.k1 * r.ks1) / (r.k1 + 1));
        EXPECT_NE(r.ksim_1, 0);
        EXPECT_EQ(res.plotAvailable, std::string(kind) == kKindIsomerization);
        // The switch is taken for "Isomerization" sets only.
        EXPECT_EQ(state.pmr, std::string(kind) != kKindIsomerization);
    }
}

// A row that raises an arithmetic error ends the run there: earlier rows keep their
// results, the faulting row what was written before the fault, later rows are untouched,
// exactly as in an in-order run and whatever the number of threads.
TEST_F(DataSetCommandsTest, ArithmeticFaultStopsAtItsRowAsInOrder) {
    // 300 generated rows with seed 99; cb0 = 0 in row 137 raises a division by zero, and k1 = -1
    // in row 250 makes the k1 + 1 divisor zero.
    for (const char* kind : {kKindEnantiomerization, kKindIsomerization}) {
        SCOPED_TRACE(kind);
        DataSetGeneratorOptions options;
        options.kind = kind;
        options.rows = 300;
        options.seed = 99;
        std::vector<KinDataRec> rows = generateDataSetRows(options);
        ASSERT_EQ(rows.size(), 300u);
        // kdc is zeroed so rows the pass never touched stay equal to rows and can be told apart
        // from evaluated ones.
        for (KinDataRec& r : rows) r.kdc = 0;
        const int faultRow = 137;
        rows[faultRow].cb0 = 0;
        rows[250].k1 = -1;  // a later fault must not win

        std::vector<KinDataRec> serial = rows;
        // The last argument is the number of threads; both runs must report the same failing row
        // and the same error text, with the row number counted from 0 and the row's filename.
        const RowPassResult inOrder = evaluateDataSetRows(serial, kind, true, 20, 1);
        std::vector<KinDataRec> parallel = rows;
        const RowPassResult twoThreads = evaluateDataSetRows(parallel, kind, true, 20, 2);

        for (const RowPassResult* res : {&inOrder, &twoThreads}) {
            EXPECT_TRUE(res->failed);
            EXPECT_EQ(res->errorRow, faultRow);
            EXPECT_EQ(res->errorText, "Floating point division by zero in row 137 (" +
                                          rows[faultRow].filename + ")");
        }
        // Every row of the two-thread run equals the in-order run, including the partly written
        // faulting row and the untouched rows after it.
        for (size_t i = 0; i < rows.size(); ++i) expectSameRow(parallel[i], serial[i], i);
        EXPECT_TRUE(serial[faultRow - 1].good);
        EXPECT_NE(serial[faultRow - 1].ksim, 0);
        for (size_t i = faultRow + 1; i < rows.size(); ++i) expectSameRow(serial[i], rows[i], i);

        // Through the command: no time, no count line, DataEvaluated unchanged.
        state.setRows(rows);
        state.typus = kind;
        state.DataEvaluated = false;
        // Through the command a fault gives outcome Fault and the row, no time panel, no messages,
        // and DataEvaluated stays false.
        const DataSetCommandResult res = evaluateDataSet(state, 20, true, 2);
        EXPECT_EQ(res.outcome, DataSetOutcome::Fault);
        EXPECT_EQ(res.errorRow, faultRow);
        EXPECT_FALSE(res.panels[4].has_value());
        EXPECT_TRUE(res.messages.empty());
        EXPECT_FALSE(state.DataEvaluated);
    }
    // The R/S routine has written kdc before ksim_1 divides by cb0 = 0.
    std::vector<KinDataRec> one = {exampleRow(kKindEnantiomerization)};
    one[0].cb0 = 0;
    // Called without a thread count; kdc and ksim are already written when ksim_1 meets cb0 = 0,
    // so ksim_1 keeps 0.
    evaluateDataSetRows(one, kKindEnantiomerization, true, 20);
    EXPECT_GT(one[0].kdc, 0);
    EXPECT_NE(one[0].ksim, 0);
    EXPECT_EQ(one[0].ksim_1, 0);
}

TEST_F(DataSetCommandsTest, WithoutFaultParallelRunEqualsInOrderRun) {
    DataSetGeneratorOptions options;
    options.kind = kKindIsomerization;
    options.rows = 200;
    std::vector<KinDataRec> rows = generateDataSetRows(options);
    // trB equal to trA leaves row 3 without a rate constant, so at least one row is counted as not
    // evaluated in both runs.
    rows[3].trB = rows[3].trA;  // one row without a rate constant
    std::vector<KinDataRec> serial = rows;
    std::vector<KinDataRec> parallel = rows;
    const RowPassResult a = evaluateDataSetRows(serial, kKindIsomerization, true, 20, 1);
    const RowPassResult b = evaluateDataSetRows(parallel, kKindIsomerization, true, 20, 2);
    EXPECT_FALSE(a.failed);
    EXPECT_EQ(a.notEvaluated, b.notEvaluated);
    EXPECT_GE(a.notEvaluated, 1);
    for (size_t i = 0; i < rows.size(); ++i) expectSameRow(parallel[i], serial[i], i);
}

TEST(DataSetExamples, ShippedTablesOpenAndEvaluate) {
    // KINETRA_EXAMPLES_DIR is a macro defined outside this file; only files with the .tab
    // extension are checked, and at least two must exist.
    const std::filesystem::path dir = std::filesystem::path(KINETRA_EXAMPLES_DIR) / "datasets";
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".tab") continue;
        ++tables;
        SCOPED_TRACE(entry.path().string());
        SharedState state;
        const DataSetCommandResult opened = openDataSet(state, entry.path().string(), 20);
        ASSERT_EQ(opened.outcome, DataSetOutcome::Read);
        ASSERT_GT(state.DDataLength, 50);
        const DataSetCommandResult res = evaluateDataSet(state, 20, true);
        ASSERT_EQ(res.outcome, DataSetOutcome::Evaluated);
        int good = 0;
        for (const KinDataRec& r : state.DData) good += r.good ? 1 : 0;
        // The simulation scatters: most rows, not all, are within 20 %.
        EXPECT_GT(good, state.DDataLength * 8 / 10);
        EXPECT_LT(good, state.DDataLength);
    }
    EXPECT_GE(tables, 2);
}

}  // namespace
}  // namespace kinetra
