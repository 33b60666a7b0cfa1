// End-to-end tests of `kinetra-cli batch` and `kinetra-cli dataset`: the result table and
// the data-set messages equal what the core gives the Batch Job and Data Set tabs, and
// faulty rows are reported by line or row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "batch/BatchJob.h"
#include "batch/RichText.h"
#include "datasets/DataSetCommands.h"
#include "datasets/DataSetGenerator.h"
#include "datasets/DataSetTable.h"
#include "plots/Correlation.h"

namespace kinetra::clitest {
namespace {

using ::testing::HasSubstr;

// Ends in a slash so the tests can append bare names such as job-ez.txt.
const std::string kDataDir = KINETRA_TEST_DATA_DIR "/cli/";

// Every line gets its own "\n", including the last, so {"a", "b"} gives "a\nb\n" and an empty
// vector gives "", the way the tool ends each printed line.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// The table the Batch Job tab shows after reading the job and running it.
std::string coreBatchTable(const std::string& jobText, BatchKind kind, bool pmr) {
    // lines holds views into paragraphs, so paragraphs stays alive for the whole function; the
    // import must return false here, and the third argument is true only for the Reaction kind.
    const std::vector<RtfParagraph> paragraphs = readDocumentParagraphs(jobText);
    std::vector<std::string_view> lines;
    for (const RtfParagraph& p : paragraphs) lines.push_back(p.text);
    SharedState state;
    EXPECT_FALSE(ImportBatchJob(state, lines, kind == BatchKind::Reaction));
    RunBatchJob(state, kind, pmr);
    // RunBatchJob fills state.DData; the table starts from the job's first line and then lists
    // those rows.
    return joinLines(batchResultTable(lines.front(), state.DData));
}

using BatchCli = CliTest;

TEST_F(BatchCli, TableEqualsTheCoreTableForPlainTextAndRtf) {
    const std::string job = readWhole(kDataDir + "job-ez.txt");
    // The same job without the row that cannot be evaluated, as text and as RTF.
    std::string good = job;
    // Cuts from "No B" through the line end after it, e.g. "...\nNo B\t...\nAtropisomer..." keeps
    // "...\nAtropisomer..."; the fixture must hold that row.
    const size_t noB = good.find("No B");
    good.erase(noB, good.find('\n', noB) + 1 - noB);
    const std::string txt = file("good.txt", good);
    // The RTF file is written from the paragraphs of the same text, so both files carry one job
    // and must give one table.
    const std::string rtf = file("good.rtf", writeRtf(readDocumentParagraphs(good)));

    struct Case {
        std::vector<std::string> args;
        BatchKind kind;
        bool pmr;
    };
    // Without --kind the expected kind is Enantiomerization; "ez" gives Isomerization;
    // micro-reversibility is on unless "off" is given.
    const std::vector<Case> cases = {
        {{}, BatchKind::Enantiomerization, true},
        {{"--kind", "ez"}, BatchKind::Isomerization, true},
        {{"--kind", "ez", "--micro-reversibility", "off"}, BatchKind::Isomerization, false},
    };
    // Six runs in all, each compared against the core table of the plain-text job.
    for (const std::string& jobFile : {txt, rtf}) {
        for (const Case& c : cases) {
            std::vector<std::string> args = {"batch", jobFile};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const CliRun r = run(args);
            SCOPED_TRACE(::testing::PrintToString(args));
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.out, coreBatchTable(good, c.kind, c.pmr));
        }
    }
}

// The same output is expected for one and two workers: the faulting row prints as "No B\t#"
// between its neighbours, which keep their place, and the exit status is 1.
TEST_F(BatchCli, ARowThatFaultsIsNamedAndTheOtherRowsAreEvaluated) {
    for (const char* jobs : {"1", "2"}) {
        const CliRun r = run({"batch", kDataDir + "job-ez.txt", "--kind", "ez", "--jobs", jobs});
        EXPECT_EQ(r.status, 1);
        EXPECT_THAT(r.err, HasSubstr("job-ez.txt: row 2 (No B): Invalid floating point operation"));
        EXPECT_THAT(r.out, HasSubstr("Oxime 15\t 5.142E-0004\nNo B\t#\nAtropisomer 40\t 8.264E-0004\n"));
    }
    const CliRun json = run({"batch", kDataDir + "job-ez.txt", "--kind", "ez", "--format", "json"});
    // In JSON the faulty row is marked not good, with k-1 written as 0 and the error text beside
    // it.
    EXPECT_THAT(json.out, HasSubstr("\"good\": false,\n    \"k-1\": 0,\n    \"error\": \"Invalid floating point operation\""));
}

TEST_F(BatchCli, AFaultyJobNamesItsLinesAndIsNotEvaluated) {
    const CliRun r = run({"batch", kDataDir + "job-faulty.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, HasSubstr("job-faulty.txt: Data error: a faulty or missing field, or a dead time of 0 or less, in line 4"));

    // "-" reads the job from standard input; a title and a header line with no row is refused, and
    // the message uses "-" as the name.
    const CliRun headersOnly = run({"batch", "-"}, "title\nheads\n");
    EXPECT_EQ(headersOnly.status, 1);
    EXPECT_THAT(headersOnly.err, HasSubstr("-: Data error: the job holds no row"));
}

TEST_F(BatchCli, TsvFromStandardInputHasEveryFieldAtFullPrecision) {
    const std::string job = readWhole(kDataDir + "job-ez.txt");
    const CliRun r = run({"batch", "-", "--kind", "ez", "--format", "tsv"}, job);
    // Status 1 comes from the "No B" row; the first data row is still printed.
    EXPECT_EQ(r.status, 1);  // the row without B
    std::istringstream in(r.out);
    std::string head, first;
    std::getline(in, head);
    std::getline(in, first);
    // rfind at position 0 returns 0 only when the header starts with these column names.
    EXPECT_EQ(head.rfind("filename\tmodel\ttyp\tt0\ttrA\ttrB\tk1\tk2\t", 0), 0u);
    EXPECT_TRUE(head.ends_with("\tfb\tgood\tk-1"));
    SharedState state;
    const std::vector<RtfParagraph> paragraphs = readDocumentParagraphs(job);
    std::vector<std::string_view> lines;
    for (const RtfParagraph& p : paragraphs) lines.push_back(p.text);
    ImportBatchJob(state, lines, false);
    // Keeps only the first row, so the core evaluates the same row as the first TSV line.
    state.DData.resize(1);
    RunBatchJob(state, BatchKind::Isomerization, true);
    char kdc[64];
    // %.17g prints enough digits for the double to read back exactly; the tabs on both sides stop
    // a match on the start of a longer number.
    std::snprintf(kdc, sizeof kdc, "\t%.17g\t", state.DData[0].kdc);
    EXPECT_THAT(first, HasSubstr(kdc));
}

using DataSetCli = CliTest;

// Builds a data-set table of the given kind, row count and seed; withKdc is passed on to
// formatDataSetTable.
std::string generatedTable(const std::string& kind, int rows, std::uint64_t seed, bool withKdc) {
    DataSetGeneratorOptions o;
    o.kind = kind;
    o.rows = rows;
    o.seed = seed;
    return formatDataSetTable(generateDataSetRows(o), withKdc);
}

TEST_F(DataSetCli, MessagesRowsAndRegressionEqualTheCore) {
    const std::string first = file("first.tab", generatedTable("Enantiomerization", 40, 1, false));
    const std::string more = file("more.tab", generatedTable("Enantiomerization", 25, 2, false));
    // --deviation 10 and --threshold 50 match the 10 given to open and evaluate and the 50 given
    // to regressionReportText below.
    const CliRun r = run({"dataset", first, "--add", more, "--deviation", "10", "--regression", "--threshold", "50"});
    EXPECT_EQ(r.status, 0) << r.err;

    SharedState state;
    std::vector<std::string> messages;
    // The messages are gathered in the order open, add, evaluate, the order the tool prints them.
    for (const DataSetCommandResult& step :
         {openDataSet(state, first, 10), addDataSet(state, more), evaluateDataSet(state, 10, true)})
        messages.insert(messages.end(), step.messages.begin(), step.messages.end());
    // 40 rows from the first table plus 25 added rows.
    ASSERT_EQ(state.DDataLength, 65);
    // The output is the messages, then one header line, then one line per row.
    std::string expected = joinLines(messages) + "index\tfilename\ttyp\tkdc\tksim\tksim_1\tkm_1\tgood\n";
    for (int i = 0; i < state.DDataLength; ++i) {
        const KinDataRec& rec = state.DData[static_cast<size_t>(i)];
        char line[512];
        // Doubles use %.17g so the tool's values must agree to the last bit; good prints as 1 or
        // 0.
        std::snprintf(line, sizeof line, "%d\t%s\t%s\t%.17g\t%.17g\t%.17g\t%.17g\t%d\n", i, rec.filename.c_str(),
                      rec.typ.c_str(), rec.kdc, rec.ksim, rec.ksim_1, rec.km_1, rec.good ? 1 : 0);
        expected += line;
    }
    // A blank line separates the rows from the regression report.
    expected += "\n" + regressionReportText(state.DData, 50);
    EXPECT_EQ(r.out, expected);
    EXPECT_THAT(r.out, HasSubstr("File " + more + " added\n"));
}

TEST_F(DataSetCli, ParallelEvaluationOfAnIsomerizationSetMatchesOneThread) {
    const std::string table = file("iso.tab", generatedTable("Isomerization", 60, 3, false));
    const CliRun r1 = run({"dataset", table, "--format", "json", "--temperature", "310", "--jobs", "1"});
    // The second run reads the same table from standard input with two workers.
    const CliRun r2 = run({"dataset", "-", "--format", "json", "--temperature", "310", "--jobs", "2"},
                          readWhole(table));
    EXPECT_EQ(r1.status, 0) << r1.err;
    // Only the name in the "opened" message differs.
    std::string out2 = r2.out;
    // 13 is the length of "File - opened", so only the name in that message is swapped and the
    // rest must match byte for byte.
    out2.replace(out2.find("File - opened"), 13, "File " + table + " opened");
    EXPECT_EQ(out2, r1.out);
    EXPECT_THAT(r1.out, HasSubstr("\"evaluated\": true"));
    // The activation energy appears because --temperature is given.
    EXPECT_THAT(r1.out, HasSubstr("\"dG_kJ_per_mol\": "));
}

TEST_F(DataSetCli, FaultyTablesAndTablesOfAnotherKind) {
    // Only rs.tab is written with withKdc true; iso.tab is of another kind, for the mismatch case.
    const std::string rs = file("rs.tab", generatedTable("Enantiomerization", 5, 1, true));
    const std::string iso = file("iso.tab", generatedTable("Isomerization", 5, 2, false));
    // The t0 field (column 4) of line 4 holds a decimal comma.
    std::string broken = generatedTable("Enantiomerization", 5, 3, false);
    size_t pos = 0;
    for (int i = 0; i < 3; ++i) pos = broken.find('\n', pos) + 1;
    for (int i = 0; i < 3; ++i) pos = broken.find('\t', pos) + 1;
    broken.insert(pos, "1,");
    const std::string bad = file("bad.tab", broken);

    // Opening with column 26 compares at once; --no-evaluate keeps that comparison.
    const CliRun kept = run({"dataset", rs, "--no-evaluate", "--format", "json"});
    EXPECT_EQ(kept.status, 0) << kept.err;
    EXPECT_THAT(kept.out, HasSubstr("\"evaluated\": true"));

    // The added table of another kind is refused, and the exit status is 1.
    const CliRun mismatch = run({"dataset", rs, "--add", iso});
    EXPECT_EQ(mismatch.status, 1);
    EXPECT_THAT(mismatch.err, HasSubstr("iso.tab: its kind \"Isomerization\" differs from the data set's kind \"Enantiomerization\""));
    // "\n4\t" is the last of the five rows, indexed 0 to 4.
    EXPECT_THAT(mismatch.out, HasSubstr("\n4\t"));  // the rows of the first table are still evaluated

    const CliRun faulty = run({"dataset", bad});
    EXPECT_EQ(faulty.status, 1);
    // The data-file message goes to standard output; the line number goes to standard error.
    EXPECT_THAT(faulty.out, HasSubstr("There is an error in your data file\n"));
    EXPECT_THAT(faulty.err, HasSubstr("bad.tab: Data error: a faulty or missing field in line 4"));

    // Rows are only appended to a data set that was read without error.
    const CliRun afterFault = run({"dataset", bad, "--add", rs});
    EXPECT_EQ(afterFault.status, 1);
    EXPECT_THAT(afterFault.err, HasSubstr("rs.tab: not added"));
    // No file was added, so no message ends in " added".
    EXPECT_THAT(afterFault.out, ::testing::Not(HasSubstr(" added\n")));
}

}  // namespace
}  // namespace kinetra::clitest
