// End-to-end tests of `kinetra-cli process` and `kinetra-cli spline`, and of the
// activation quantities the tool adds with --temperature.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "chromatogram/ChromatogramImport.h"
#include "chromatogram/CubicSpline.h"
#include "chromatogram/EvaluationReport.h"
#include "chromatogram/Integrate.h"
#include "chromatogram/SyntheticChromatogram.h"
#include "chromatogram/TraceTools.h"
#include "common/ArithmeticError.h"
#include "kinetics/Eyring.h"

namespace kinetra::clitest {
namespace {

using ::testing::HasSubstr;

// Default synthetic parameters, only the seed differs.
std::string synthetic(std::uint64_t seed) {
    SyntheticChromatogramParams p;
    p.seed = seed;
    return syntheticChromatogramText(p);
}

using ProcessCli = CliTest;

TEST_F(ProcessCli, StepsRunInTheOrderGiven) {
    const std::string a = file("a.txt", synthetic(1));
    const TDataArray asRead = ImportChromatogramFile(a);

    // The same three steps in two orders: smoothing before or after removing the peak.
    TDataArray smoothFirst = asRead;
    SmoothPlot(smoothFirst);
    RemovePeak(smoothFirst, 5.5, 6.5);
    BaselineCorrection(smoothFirst, 0, 20);
    TDataArray removeFirst = asRead;
    RemovePeak(removeFirst, 5.5, 6.5);
    SmoothPlot(removeFirst);
    BaselineCorrection(removeFirst, 0, 20);
    // If both orders gave the same trace, the checks below could not tell whether the tool kept
    // the order given.
    ASSERT_NE(chromatogramText(smoothFirst), chromatogramText(removeFirst));

    // r1 gives smooth then remove and must match smoothFirst; r2 gives remove then smooth and must
    // match removeFirst.
    const CliRun r1 = run({"process", a, "--smooth", "--remove-peak", "5.5:6.5", "--baseline", "0:20"});
    const CliRun r2 = run({"process", a, "--remove-peak", "5.5:6.5", "--smooth", "--baseline", "0:20"});
    EXPECT_EQ(r1.status, 0) << r1.err;
    EXPECT_EQ(r1.out, chromatogramText(smoothFirst));
    EXPECT_EQ(r2.out, chromatogramText(removeFirst));

    // evaluate applies the same steps before evaluating.
    const CliRun e = run({"evaluate", a, "--remove-peak", "5.5:6.5", "--smooth", "--baseline", "0:20"});
    // evaluate must report on the processed trace over its whole range, with default parameters.
    EXPECT_EQ(e.out, reportText(Integrate(removeFirst, removeFirst.front().x, removeFirst.back().x, {}).report) + "\n");
}

TEST_F(ProcessCli, SplineStartsFromTheFileAsRead) {
    const std::string a = file("a.txt", synthetic(2));
    TDataArray expected = ImportChromatogramFile(a);
    // The core spline must succeed on the file as read, with factor 30.
    ASSERT_TRUE(SplineChromatogram(expected, 30));

    const CliRun spline = run({"spline", a, "--factor", "30"});
    EXPECT_EQ(spline.status, 0) << spline.err;
    EXPECT_EQ(spline.out, chromatogramText(expected));

    // The spline tool re-reads the file, so smoothing before it is discarded (and noted).
    const CliRun process = run({"process", a, "--smooth", "--spline", "30"});
    // The smoothing before --spline leaves no mark on the output, and standard error says so.
    EXPECT_EQ(process.out, spline.out);
    EXPECT_THAT(process.err, HasSubstr("--spline 30 starts from the chromatogram as read"));
}

TEST_F(ProcessCli, OutputFilesAreNeverReplacedSilently) {
    const std::string a = file("a.txt", synthetic(3));
    const std::string out = path("out.txt").string();
    // With -o the trace goes to the file and standard output stays empty.
    const CliRun first = run({"process", a, "--smooth", "-o", out});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "");
    const std::string written = readWhole(out);
    // The written file ends in a carriage return and line feed.
    EXPECT_EQ(written.substr(written.size() - 2), "\r\n");

    writeWhole(out, "precious");
    // An existing output file is left as it is, and the run ends with status 1.
    const CliRun refused = run({"spline", a, "--factor", "50", "-o", out});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("exists; nothing written (use --force"));
    EXPECT_EQ(readWhole(out), "precious");

    const CliRun forced = run({"spline", a, "--factor", "50", "-o", out, "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    // With --force the file holds exactly what the same spline prints to standard output.
    EXPECT_EQ(readWhole(out), run({"spline", a, "--factor", "50"}).out);
}

TEST_F(ProcessCli, ProcessingFaultsAndEmptyInputsAreErrors) {
    // A window holding a single point cannot carry a straight line.
    const std::string small = file("small.txt", "0\t1\n1\t5\n2\t3\n3\t2\n");
    const CliRun single = run({"process", small, "--remove-peak", "0.5:1"});
    EXPECT_EQ(single.status, 1);
    EXPECT_THAT(single.err, HasSubstr("small.txt: Invalid floating point operation"));

    // Standard input with only a title line yields no data point, which is an error named by "-".
    const CliRun none = run({"spline", "-", "--factor", "20"}, "title only\n");
    EXPECT_EQ(none.status, 1);
    EXPECT_THAT(none.err, HasSubstr("-: no line holds a time and a signal value"));
}

TEST(Eyring, ActivationEnergyAndHalfLife) {
    // k = 1E-3 1/s at 298.15 K: about 90.15 kJ/mol and ln 2 / k = 693.1 s.
    EXPECT_NEAR(GibbsActivationEnergy(1e-3, 298.15), 90.15, 0.01);
    // ln 2 / 1E-3 = 693.147 s.
    EXPECT_NEAR(HalfLife(1e-3), 693.147, 0.001);
    // A faster reaction has the lower barrier.
    EXPECT_LT(GibbsActivationEnergy(1e-2, 298.15), GibbsActivationEnergy(1e-3, 298.15));
    // A rate constant of zero or below has no activation energy or half-life and throws
    // ArithmeticError.
    EXPECT_THROW(GibbsActivationEnergy(0, 298.15), ArithmeticError);
    EXPECT_THROW(GibbsActivationEnergy(-1e-3, 298.15), ArithmeticError);
    EXPECT_THROW(HalfLife(0), ArithmeticError);
}

}  // namespace
}  // namespace kinetra::clitest
