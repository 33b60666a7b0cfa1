// Reading batch jobs into rows, the batch run and the result table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/BatchJob.h"
#include "common/FieldReaders.h"
#include "kinetics/Kinetics.h"

namespace kinetra {
namespace {

// Retention data of a well-resolved enantiomerization: k1 about 1.01E-3 1/s.
const char* kRow = "Run 1\t1.5\t10\t12\t15\t18\t1\t1\t5\t100\t20\t90\t4000\t6000";
// Two header lines that the reader skips; rows start on the third line.
const char* kHeader = "Job\nname\tt0\ttrA\ttrB\twh1\twh2\tca0\tcb0\tA/B\th1\thp\th2\tn1\tn2\n";

TEST(FieldReaders, NumberFieldsFollowTheStrictSyntax) {
    struct Case {
        const char* field;
        bool good;
        double value;
    };
    // Leading blanks and forms such as -.5, 2. and +3e2 pass; a comma, a trailing blank, a lone
    // dot, an overflow such as 1e400, trailing letters and nan fail with value 0.
    const Case cases[] = {
        {"1.5", true, 1.5},      {"  1.5", true, 1.5},   {"-.5", true, -0.5},
        {"2.", true, 2.0},       {"1.5E-3", true, 1.5e-3}, {"+3e2", true, 300.0},
        {"1,5", false, 0.0},     {"1.5 ", false, 0.0},   {"", false, 0.0},
        {"abc", false, 0.0},     {".", false, 0.0},      {"1e400", false, 0.0},
        {"1.5x", false, 0.0},    {"nan", false, 0.0},
    };
    for (const Case& c : cases) {
        // A following field is appended so each case also checks that exactly one field and its
        // tab are consumed.
        std::string rest = std::string(c.field) + "\tnext";
        bool error = false;
        const double v = ExtractValue(rest, error);
        EXPECT_EQ(error, !c.good) << '"' << c.field << '"';
        EXPECT_EQ(v, c.value) << '"' << c.field << '"';
        EXPECT_EQ(rest, "next") << '"' << c.field << '"';
    }
}

TEST(FieldReaders, CutFieldsAndOnlyEverSetTheFlag) {
    std::string rest = "name\t\tlast";
    bool error = false;
    EXPECT_EQ(ExtractString(rest, error), "name");
    EXPECT_FALSE(error);
    // An empty field yields an empty string and sets the flag.
    EXPECT_EQ(ExtractString(rest, error), "");  // empty field
    EXPECT_TRUE(error);
    // A field that is no number gives 0.0; the flag was already set above.
    EXPECT_EQ(ExtractValue(rest, error), 0.0);  // "last" is no number
    EXPECT_EQ(rest, "");

    // No tab: the field is the whole rest. A good field leaves a set flag set.
    rest = "3.25";
    EXPECT_EQ(ExtractValue(rest, error), 3.25);
    // The flag is still true from the empty field: the readers set it but never clear it.
    EXPECT_TRUE(error);
    EXPECT_EQ(rest, "");
}

TEST(ReadBatchJob, FillsRowsInColumnOrder) {
    // Run 2 has 16 fields, two more than kRow.
    const std::string text = std::string(kHeader) + kRow +
                             "\nRun 2\t2\t3\t4.5\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\n";
    const BatchReadResult read = readBatchJobText(text, false);
    ASSERT_FALSE(read.error);
    ASSERT_EQ(read.rows.size(), 2u);
    const KinDataRec& r = read.rows[1];
    EXPECT_EQ(r.filename, "Run 2");
    EXPECT_EQ(r.model, "Unified Equation");
    EXPECT_EQ(r.typ, "");
    EXPECT_EQ(r.t0, 2);
    EXPECT_EQ(r.trA, 3);
    EXPECT_EQ(r.trB, 4.5);
    EXPECT_EQ(r.wh1, 5);
    EXPECT_EQ(r.wh2, 6);
    EXPECT_EQ(r.ca0, 7);
    EXPECT_EQ(r.cb0, 8);
    EXPECT_EQ(r.ratioAB, 9);
    EXPECT_EQ(r.h1, 10);
    EXPECT_EQ(r.hp, 11);
    EXPECT_EQ(r.h2, 12);
    EXPECT_EQ(r.n1, 13);
    EXPECT_EQ(r.n2, 14);
    // Derived from the retention times and the dead time: (3 - 2) / 2 = 0.5 and (4.5 - 2) / 2 =
    // 1.25.
    EXPECT_EQ(r.k1, (3.0 - 2.0) / 2.0);
    EXPECT_EQ(r.k2, (4.5 - 2.0) / 2.0);
    // Columns 15 and 16 are read only for A->B.
    EXPECT_EQ(r.fa, 0);
    EXPECT_EQ(r.fb, 0);

    // In reaction mode the short row 1 sets the error, yet row 2 is still read with its two extra
    // fields.
    const BatchReadResult reaction = readBatchJobText(text, true);
    // Row 1 has only 14 fields: A->B needs 16.
    EXPECT_TRUE(reaction.error);
    EXPECT_EQ(reaction.rows[1].fa, 15);
    EXPECT_EQ(reaction.rows[1].fb, 16);
}

TEST(ReadBatchJob, FaultyJobsSetTheErrorFlagAndKeepTheirRows) {
    struct Case {
        const char* what;
        std::string text;
        size_t rows;
    };
    const std::string h = kHeader;
    const std::string row = kRow;
    // rows counts the entries kept despite the error: the blank line among rows becomes a row of
    // its own, giving 3, and the name-only and 13-number rows are kept as well.
    const Case cases[] = {
        {"empty text", "", 0},
        {"one header line", "Job\n", 0},
        {"header lines only", h, 0},
        {"blank line among rows", h + row + "\n\n" + row + "\n", 3},
        {"decimal comma", h + "R\t1,5\t10\t12\t15\t18\t1\t1\t1\t100\t20\t90\t4000\t6000\n", 1},
        {"blank after a number", h + "R\t1.5 \t10\t12\t15\t18\t1\t1\t1\t100\t20\t90\t4000\t6000\n", 1},
        {"dead time 0", h + row + "\nR\t0\t10\t12\t15\t18\t1\t1\t1\t100\t20\t90\t4000\t6000\n", 2},
        {"negative dead time", h + "R\t-1\t10\t12\t15\t18\t1\t1\t1\t100\t20\t90\t4000\t6000\n", 1},
        {"name only", h + "just a name\n", 1},
        {"13 numbers", h + "R\t1.5\t10\t12\t15\t18\t1\t1\t1\t100\t20\t90\t4000\n", 1},
    };
    for (const Case& c : cases) {
        const BatchReadResult read = readBatchJobText(c.text, false);
        EXPECT_TRUE(read.error) << c.what;
        EXPECT_EQ(read.rows.size(), c.rows) << c.what;
    }
    // The rows read so far are kept: the good row before the faulty one is complete.
    const BatchReadResult read = readBatchJobText(cases[6].text, false);
    EXPECT_EQ(read.rows[0].filename, "Run 1");
    EXPECT_EQ(read.rows[0].trB, 12);
    EXPECT_EQ(read.rows[1].k1, 0);
}

TEST(ReadBatchJob, AcceptsWhatSpreadsheetsAndEditorsProduce) {
    struct Case {
        const char* what;
        std::string text;
        size_t rows;
    };
    const std::string row = kRow;
    // Trailing tabs, a missing last line end, CR LF or lone CR line ends and empty header lines
    // are all accepted; header lines need not be tab-separated.
    const Case cases[] = {
        {"trailing tab", std::string(kHeader) + row + "\t\n", 1},
        {"no final line end", std::string(kHeader) + row, 1},
        {"CR LF line ends", "Job\r\nheader\r\n" + row + "\r\n" + row + "\r\n", 2},
        {"CR line ends", "Job\rheader\r" + row + "\r", 1},
        {"number forms", std::string(kHeader) + "R\t  1.5\t1E1\t12.\t15\t18\t.5\t+.5\t-.5\t100\t20\t90\t4000\t6000\n",
         1},
        {"empty header lines", "\n\n" + row + "\n", 1},
    };
    for (const Case& c : cases) {
        const BatchReadResult read = readBatchJobText(c.text, false);
        EXPECT_FALSE(read.error) << c.what;
        EXPECT_EQ(read.rows.size(), c.rows) << c.what;
    }
    // cases[4] mixes blank-led, exponent, trailing-dot and signed leading-dot numbers; each reads
    // as its plain value.
    const BatchReadResult forms = readBatchJobText(cases[4].text, false);
    EXPECT_EQ(forms.rows[0].t0, 1.5);
    EXPECT_EQ(forms.rows[0].trA, 10);
    EXPECT_EQ(forms.rows[0].trB, 12);
    EXPECT_EQ(forms.rows[0].ca0, 0.5);
    EXPECT_EQ(forms.rows[0].ratioAB, -0.5);
}

TEST(ImportBatchJob, ReplacesTheRowsEvenWhenFaulty) {
    SharedState state;
    // Five placeholder rows and an evaluated flag, which the import must replace and clear.
    state.setRows(std::vector<KinDataRec>(5));
    state.DataEvaluated = true;
    const std::vector<std::string_view> lines = {"Job", "header", kRow, "bad"};
    // Returns true because the line "bad" has no numbers; both data rows are still stored, and
    // DDataLength follows them.
    EXPECT_TRUE(ImportBatchJob(state, lines, false));
    EXPECT_EQ(state.DDataLength, 2);
    EXPECT_EQ(state.DData.size(), 2u);
    EXPECT_FALSE(state.DataEvaluated);
    EXPECT_EQ(state.DData[0].filename, "Run 1");
    EXPECT_EQ(state.DData[1].filename, "bad");
}

// Reads a job that is expected to be error-free and hands back its rows.
std::vector<KinDataRec> rowsOf(const std::string& text, bool reaction = false) {
    BatchReadResult read = readBatchJobText(text, reaction);
    EXPECT_FALSE(read.error);
    return std::move(read.rows);
}

TEST(RunBatchJob, EnantiomerizationForcesRatioOneAndKeepsPmr) {
    SharedState state;
    // pmr starts false and must survive a run with down true, because enantiomerization leaves it
    // alone.
    state.pmr = false;
    state.setRows(rowsOf(std::string(kHeader) + kRow + "\n"));
    ASSERT_EQ(state.DData[0].ratioAB, 5);
    // The returned count is only checked to be non-negative.
    const int ms = RunBatchJob(state, BatchKind::Enantiomerization, true);
    EXPECT_GE(ms, 0);
    EXPECT_FALSE(state.pmr);
    EXPECT_EQ(state.typus, "Enantiomerization");
    const KinDataRec& r = state.DData[0];
    EXPECT_EQ(r.typ, "Enantiomerization");
    // The job's ratio of 5 is replaced by 1 before the calculation.
    EXPECT_EQ(r.ratioAB, 1.0);
    EXPECT_TRUE(r.good);
    EXPECT_NEAR(r.kdc, 1.01e-3, 0.005e-3);
    EXPECT_FALSE(state.DataEvaluated);

    // A copy with kdc cleared, so the comparison below proves the routine recomputes it.
    KinDataRec direct = r;
    direct.kdc = 0;
    Enantiomerization(direct);
    EXPECT_EQ(direct.kdc, r.kdc);  // bit for bit the routine's own result
}

TEST(RunBatchJob, IsomerizationAndReactionFollowTheButtonAndKeepRatio) {
    // kRow plus two fields, 2 and 1, so the same text also serves reaction mode, which needs 16
    // fields.
    const std::string job = std::string(kHeader) + kRow + "\t2\t1\n";
    for (BatchKind kind : {BatchKind::Isomerization, BatchKind::Reaction}) {
        for (bool down : {true, false}) {
            SharedState state;
            state.pmr = !down;
            state.setRows(rowsOf(job, kind == BatchKind::Reaction));
            RunBatchJob(state, kind, down);
            // Unlike enantiomerization, these kinds copy the down flag into pmr.
            EXPECT_EQ(state.pmr, down);
            EXPECT_EQ(state.typus, batchKindName(kind));
            const KinDataRec& r = state.DData[0];
            EXPECT_EQ(r.typ, batchKindName(kind));
            // The job's ratio of 5 is kept.
            EXPECT_EQ(r.ratioAB, 5);

            // The reference row is read afresh and run through the routine directly; the results
            // must match exactly.
            KinDataRec direct = rowsOf(job, kind == BatchKind::Reaction)[0];
            if (kind == BatchKind::Isomerization) Isomerization(direct, down);
            else Reaction(direct, down);
            EXPECT_EQ(direct.good, r.good);
            EXPECT_EQ(direct.kdc, r.kdc);
        }
    }
}

TEST(RunBatchJob, ArithmeticFaultStopsAtItsRowAndNamesIt) {
    // Row "zero plates" has widths but no plate numbers: the mean plate number 0 divides.
    const std::string job = std::string(kHeader) + kRow +
                            "\nzero plates\t1.5\t10\t12\t15\t18\t1\t1\t1\t100\t20\t90\t0\t0\n" + kRow +
                            "\n";
    SharedState state;
    state.setRows(rowsOf(job));
    // The run throws at the faulting row instead of returning.
    try {
        RunBatchJob(state, BatchKind::Enantiomerization, true);
        FAIL() << "no arithmetic error";
    } catch (const BatchRowError& e) {
        // Row indices count data rows from zero, so the second data row is 1.
        EXPECT_EQ(e.row(), 1);
        EXPECT_EQ(e.rowName(), "zero plates");
        EXPECT_EQ(e.kind(), ArithmeticError::Kind::DivisionByZero);
    }
    // Rows before the fault keep their results.
    EXPECT_TRUE(state.DData[0].good);
    EXPECT_FALSE(state.DData[1].good);
    EXPECT_FALSE(state.DData[2].good);  // not reached
    EXPECT_EQ(state.DData[2].kdc, 0);
}

TEST(RunBatchJob, LargeJobsGiveTheResultsOfAnInOrderRun) {
    // Enough rows for a parallel run; two faulting rows, the first of which is reported.
    std::string job = kHeader;
    for (int i = 0; i < 6000; ++i) {
        const bool faulty = i == 3001 || i == 4500;
        // trA steps through fifty values from 9 to 9.98 so that neighbouring rows differ; rows
        // 3001 and 4500 get zero plate numbers.
        job += "Run " + std::to_string(i) + "\t1.5\t" + std::to_string(9 + (i % 50) * 0.02) +
               "\t12\t15\t18\t1\t1\t1\t100\t20\t90\t" + (faulty ? "0\t0" : "4000\t6000") + "\n";
    }
    SharedState state;
    state.setRows(rowsOf(job));
    // Every row is seeded with kdc -7 and good true, so rows the run leaves alone can be told
    // apart from rows it computed.
    for (KinDataRec& r : state.DData) {
        r.kdc = -7;
        r.good = true;
    }
    const std::vector<KinDataRec> input = state.DData;
    try {
        RunBatchJob(state, BatchKind::Enantiomerization, true);
        FAIL() << "no arithmetic error";
    } catch (const BatchRowError& e) {
        // Both 3001 and 4500 fault, but the lower index is reported, where an in-order run would
        // stop.
        EXPECT_EQ(e.row(), 3001);
        EXPECT_EQ(e.rowName(), "Run 3001");
    }
    // Rows below 3001 must equal the routine's result; from 3001 on they must still hold the
    // seeded -7 and true.
    for (int i = 0; i < 6000; ++i) {
        KinDataRec expected = input[i];
        expected.ratioAB = 1.0;
        if (i < 3001) Enantiomerization(expected);
        ASSERT_EQ(state.DData[i].kdc, expected.kdc) << i;
        ASSERT_EQ(state.DData[i].good, expected.good) << i;
    }

    // Without faults, E/Z over many rows equals the routine row by row.
    std::string clean = kHeader;
    for (int i = 0; i < 2500; ++i)
        clean += "R\t1.5\t" + std::to_string(9 + (i % 50) * 0.02) + "\t12\t15\t18\t1\t1.2\t0.8\t100\t20\t90\t4000\t6000\n";
    state.setRows(rowsOf(clean));
    RunBatchJob(state, BatchKind::Isomerization, false);
    const std::vector<KinDataRec> fresh = rowsOf(clean);
    // Every seventh row is compared with a fresh copy run through the routine, after typ is set as
    // the batch run sets it.
    for (int i = 0; i < 2500; i += 7) {
        KinDataRec expected = fresh[i];
        expected.typ = "Isomerization";
        Isomerization(expected, false);
        ASSERT_EQ(state.DData[i].kdc, expected.kdc) << i;
        ASSERT_EQ(state.DData[i].ksim_1, expected.ksim_1) << i;
        ASSERT_EQ(state.DData[i].good, expected.good) << i;
    }
}

TEST(BatchResultTable, KeepsTheFirstLineAndFormatsEachRow) {
    std::vector<KinDataRec> rows(4);
    rows[0].filename = "plus";
    rows[0].kdc = 1.23e-3;
    rows[0].good = true;
    rows[1].filename = "minus";
    rows[1].kdc = -12.5;
    rows[1].good = true;
    rows[2].filename = "none";
    rows[2].kdc = 7;  // a stale value is not shown
    rows[3].filename = "Probe \xc3\xa4";
    rows[3].kdc = 0;
    rows[3].good = true;
    // The first line is passed through as given; positive values get a leading blank where
    // negatives get the minus, three decimals and a signed four-digit exponent; rows not good show
    // # whatever their kdc.
    const std::vector<std::string> expected = {
        "Job of 12 May", "#\tk1 [1/s]", "plus\t 1.230E-0003", "minus\t-1.250E+0001",
        "none\t#",      "Probe \xc3\xa4\t 0.000E+0000"};
    EXPECT_EQ(batchResultTable("Job of 12 May", rows), expected);
    // No rows still gives the title line and the column header.
    EXPECT_EQ(batchResultTable("", {}), (std::vector<std::string>{"", "#\tk1 [1/s]"}));
}

TEST(RunBatchJob, RunWithNoRowsGivesTheHeaderOnly) {
    SharedState state;
    // An empty run still sets typus and pmr.
    EXPECT_GE(RunBatchJob(state, BatchKind::Reaction, false), 0);
    EXPECT_EQ(state.typus, "Reaction");
    EXPECT_FALSE(state.pmr);
}

}  // namespace
}  // namespace kinetra
