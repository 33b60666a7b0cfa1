// End-to-end tests of `kinetra-cli evaluate`: the report equals the core's report for the
// same parameters, failing files are reported without stopping the others, standard
// input, folders, parallel runs and the machine-readable formats.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "chromatogram/ChromatogramImport.h"
#include "chromatogram/EvaluationReport.h"
#include "chromatogram/Integrate.h"
#include "chromatogram/SyntheticChromatogram.h"
#include "CliRunner.h"
#include "kinetics/Eyring.h"

namespace kinetra::clitest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string synthetic(std::uint64_t seed, double tR2 = 10.0, double plateau = 120) {
    SyntheticChromatogramParams p;
    p.seed = seed;
    p.tR2 = tR2;
    p.plateau = plateau;
    return syntheticChromatogramText(p);
}

// What the Single Chromatogram tab shows for the file: the core's report of the whole
// trace (or of the zoomed window).
std::string coreReport(const std::string& path, const EvaluationParams& params,
                       std::optional<std::pair<double, double>> window = std::nullopt) {
    // Without a window the range runs from the first to the last time of the imported trace; the
    // appended "\n" ends the report's last line as the tool does.
    const TDataArray data = ImportChromatogramFile(path);
    const double lo = window ? window->first : data.front().x;
    const double hi = window ? window->second : data.back().x;
    const EvaluationResult r = Integrate(data, lo, hi, params);
    return reportText(r.report) + "\n";
}

// Field count is tabs plus one: "a\tb\t" gives {"a", "b", ""} and "" gives {""}.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

using EvaluateCli = CliTest;

TEST_F(EvaluateCli, ReportEqualsTheCoreReportForEveryKindAndOption) {
    const std::string a = file("a.txt", synthetic(1));
    struct Case {
        std::vector<std::string> args;
        EvaluationParams params;
        std::optional<std::pair<double, double>> window;
    };
    std::vector<Case> cases;
    // No options must give the report for default parameters.
    cases.push_back({{}, {}, {}});
    {
        EvaluationParams p;
        p.kind = EvaluationKind::Isomerization;
        // The option 0.8 is paired with deadTime 8, so the params take the dead time in tenths of
        // a minute.
        p.deadTime = 8;
        p.noise = 30;
        p.pmr = true;
        cases.push_back({{"--kind", "ez", "--dead-time", "0.8", "--noise", "30", "--micro-reversibility", "on"}, p, {}});
    }
    {
        EvaluationParams p;
        p.kind = EvaluationKind::Isomerization;
        p.ratioOverride = true;
        // 40.5 is paired with 405 and 1.25 with 1250, tenfold and thousandfold in the params.
        p.peakRatio = 405;
        p.equilibriumOverride = true;
        p.equilibriumRatio = 1250;
        cases.push_back({{"--kind", "ez", "--peak-ratio", "40.5", "--equilibrium-ratio", "1.25"}, p, {}});
    }
    {
        EvaluationParams p;
        p.kind = EvaluationKind::Reaction;
        p.fa = 2.5;
        // Width options are in percent and the params count steps of 5: 10 gives 2 and -5 gives
        // -1; the plateau shift 0.05 becomes 5.
        p.widthCorr1 = 2;
        p.widthCorr2 = -1;
        p.plateauShift = 5;
        cases.push_back(
            {{"--kind", "ab", "--fa", "2.5", "--width1", "10", "--width2", "-5", "--plateau-shift", "0.05"}, p, {}});
    }
    {
        EvaluationParams p;
        p.slope1 = 5;
        p.slope2 = -3;
        // The window 4:12 limits the integration range in the core call to 4.0 to 12.0.
        cases.push_back({{"--window", "4:12", "--slope1", "5", "--slope2", "-3"}, p, std::pair{4.0, 12.0}});
    }
    for (const Case& c : cases) {
        std::vector<std::string> args = {"evaluate", a};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun r = run(args);
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string expected = coreReport(a, c.params, c.window);
        // Without a rate constant in the report the comparison would not test the evaluation.
        EXPECT_THAT(expected, HasSubstr("k1 [1/s]"));  // the fixture does give a rate constant
        EXPECT_EQ(r.out, expected);
    }
}

TEST_F(EvaluateCli, FailingFilesAreNamedAndTheOthersStillEvaluated) {
    const std::string a = file("a.txt", synthetic(1));
    const std::string flat = file("flat.txt", "0\t5\n1\t5\n2\t5\n");  // signal cannot be scaled
    const std::string empty = file("notes.txt", "no data here\n");
    const std::string b = file("b.txt", synthetic(2, 11.0));
    const CliRun r = run({"evaluate", a, flat, "missing.txt", empty, b});
    EXPECT_EQ(r.status, 1);
    // With several inputs each report follows a line with its file name, with a blank line between
    // files; failing files leave no trace on standard output.
    EXPECT_EQ(r.out, a + "\n" + coreReport(a, {}) + "\n" + b + "\n" + coreReport(b, {}));
    EXPECT_THAT(r.err, HasSubstr("flat.txt: Floating point division by zero"));
    EXPECT_THAT(r.err, HasSubstr("missing.txt"));
    EXPECT_THAT(r.err, HasSubstr("notes.txt"));
    // The file that succeeded is not named on standard error.
    EXPECT_THAT(r.err, Not(HasSubstr("a.txt")));
}

TEST_F(EvaluateCli, StandardInputAndFoldersReadLikeFiles) {
    const std::string text = synthetic(3);
    const std::string a = file("a.txt", text);
    const CliRun fromFile = run({"evaluate", "--kind", "ez", a});
    const CliRun fromStdin = run({"evaluate", "--kind", "ez", "-"}, text);
    EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
    EXPECT_EQ(fromStdin.out, fromFile.out);

    // A folder stands for its chromatogram files, sorted by name; other files are left out.
    std::filesystem::create_directory(path("run"));
    file("run/z.csv", synthetic(4));
    file("run/m.dat", synthetic(5));
    file("run/readme.md", "not a chromatogram");
    file("run/x.Dat", synthetic(6));  // extension in mixed case: not a chromatogram file
    const CliRun folder = run({"evaluate", path("run").string()});
    const CliRun files = run({"evaluate", path("run/m.dat").string(), path("run/z.csv").string()});
    EXPECT_EQ(folder.status, 0) << folder.err;
    EXPECT_EQ(folder.out, files.out);
}

TEST_F(EvaluateCli, ParallelRunGivesTheOutputOfASequentialRun) {
    std::vector<std::string> args = {"evaluate", "--kind", "ez", "--format", "json"};
    // Seven traces that differ in tR2 and plateau, e.g. i = 6 gives 10.8 and 140; a two-point flat
    // file and standard input follow.
    for (int i = 0; i < 7; ++i)
        args.push_back(file("c" + std::to_string(i) + ".txt", synthetic(10 + i, 9.0 + 0.3 * i, 80 + 10 * i)));
    args.push_back(file("flat.txt", "0\t5\n1\t5\n"));
    args.push_back("-");
    const std::string stdinText = synthetic(99);
    std::vector<std::string> one = args, two = args;
    one.insert(one.end(), {"--jobs", "1"});
    two.insert(two.end(), {"--jobs", "2"});
    const CliRun r1 = run(one, stdinText);
    const CliRun r2 = run(two, stdinText);
    // The flat file sets status 1 in both runs, and output and errors must match in content and
    // order.
    EXPECT_EQ(r1.status, 1);
    EXPECT_EQ(r2.status, r1.status);
    EXPECT_EQ(r2.out, r1.out);
    EXPECT_EQ(r2.err, r1.err);
    EXPECT_THAT(r1.out, HasSubstr("\"error\": "));
}

TEST_F(EvaluateCli, TsvLinesHoldTheRecordAtFullPrecision) {
    const std::string a = file("a.txt", synthetic(1));
    const CliRun r = run({"evaluate", "--kind", "ez", "--format", "tsv", "--temperature", "298.15", a});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // One header line and one record line, nothing more.
    ASSERT_EQ(lines.size(), 2u);
    const std::vector<std::string> head = splitTabs(lines[0]);
    const std::vector<std::string> row = splitTabs(lines[1]);
    ASSERT_EQ(head.size(), row.size());
    // Finds a column by its header name and returns the field at the same position in the record
    // line.
    const auto column = [&](const std::string& name) {
        const auto it = std::find(head.begin(), head.end(), name);
        EXPECT_NE(it, head.end()) << name;
        return row[static_cast<size_t>(it - head.begin())];
    };
    EvaluationParams p;
    p.kind = EvaluationKind::Isomerization;
    const TDataArray data = ImportChromatogramFile(a);
    const KinDataRec rec = Integrate(data, data.front().x, data.back().x, p).record;
    ASSERT_TRUE(rec.good);
    EXPECT_EQ(column("file"), a);
    EXPECT_EQ(column("kind"), "E/Z");
    // Exact equality after strtod needs the printed value at full precision.
    EXPECT_EQ(std::strtod(column("kdc").c_str(), nullptr), rec.kdc);
    // k-1 is expected as kdc times ratioAB.
    EXPECT_EQ(std::strtod(column("k-1").c_str(), nullptr), rec.kdc * rec.ratioAB);
    EXPECT_EQ(std::strtod(column("ca0").c_str(), nullptr), rec.ca0);
    EXPECT_EQ(std::strtod(column("measured_tR2").c_str(), nullptr), rec.trB);
    EXPECT_EQ(column("good"), "1");
    // The activation energy uses the 298.15 K given with --temperature.
    EXPECT_EQ(std::strtod(column("dG_kJ_per_mol").c_str(), nullptr), GibbsActivationEnergy(rec.kdc, 298.15));
    EXPECT_EQ(std::strtod(column("half_life_s").c_str(), nullptr), HalfLife(rec.kdc));
}

TEST_F(EvaluateCli, JsonEscapesNamesAndReportsFailures) {
    file("we\"ird\\name.txt", synthetic(1));
    const CliRun r = run({"evaluate", "--format", "json", "we\"ird\\name.txt", "gone.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.out, HasSubstr("\"file\": \"we\\\"ird\\\\name.txt\""));
    EXPECT_THAT(r.out, HasSubstr("\"report\": [\n      \"tR1 [min]\\ttR2 [min]"));
    // A file that cannot be opened still gets a record, with the default kind R/S and the error
    // text.
    EXPECT_THAT(r.out, HasSubstr("\"file\": \"gone.txt\",\n    \"kind\": \"R/S\",\n    \"error\": \"Cannot open file gone.txt"));
}

// Each case must exit with status 2 and print nothing on standard output; "-" given twice, no
// input, an unknown command and no arguments are all usage errors.
TEST_F(EvaluateCli, UsageErrorsExitWithStatusTwo) {
    const std::string a = file("a.txt", synthetic(1));
    const std::vector<std::vector<std::string>> cases = {
        {"evaluate", "--dead-time", "1.05", a},     // not on the 0.1 min grid
        {"evaluate", "--dead-time", "0", a},        // below the range
        {"evaluate", "--width1", "7", a},           // not a multiple of 5 %
        {"evaluate", "--kind", "xy", a},
        {"evaluate", "--window", "12:4", a},
        {"evaluate", "--remove-peak", "3", a},
        {"evaluate", "--kind", "ab", "--fa", "2,5", a},  // decimal comma
        {"evaluate", "-", "-"},
        {"evaluate"},
        {"frobnicate"},
        {},
    };
    for (const auto& args : cases) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args) << "\n" << r.err;
        EXPECT_EQ(r.out, "") << ::testing::PrintToString(args);
    }
}

TEST_F(EvaluateCli, VersionAndHelp) {
    const CliRun v = run({"--version"});
    EXPECT_EQ(v.status, 0);
    // The version line comes from the same KINETRA_VERSION macro the tool is built with.
    EXPECT_EQ(v.out, "Version " KINETRA_VERSION "\n");
    // Each listed command must answer --help with a usage text and status 0.
    for (const char* command : {"evaluate", "batch", "dataset", "spline", "process"}) {
        const CliRun h = run({command, "--help"});
        EXPECT_EQ(h.status, 0) << command;
        EXPECT_THAT(h.out, HasSubstr("Usage:")) << command;
    }
}

}  // namespace
}  // namespace kinetra::clitest
