/*
 * Tests the chromatogram evaluation from trace to report. A trace, either the triangle fixture or
 * a synthetic chromatogram imported as text, goes through Integrate with EvaluationParams. The
 * returned EvaluationResult is then checked for its record fields, markers, flags and report
 * lines. Report formatting and the copy helpers that pick lines out of a report are tested on a
 * hand-built KinDataRec. A last test writes a trace as text and saves it over an existing file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "ChromatogramFixtures.h"
#include "chromatogram/ChromatogramImport.h"
#include "chromatogram/EvaluationReport.h"
#include "chromatogram/Integrate.h"
#include "chromatogram/SyntheticChromatogram.h"
#include "common/ArithmeticError.h"
#include "common/NumberFormat.h"

namespace kinetra {
namespace {

using test::triangleChromatogram;

// Integrates over the whole trace, from its first to its last time; front() and back() require a
// non-empty trace.
EvaluationResult evaluate(const TDataArray& d, const EvaluationParams& p) {
    return Integrate(d, d.front().x, d.back().x, p);
}

// A synthetic dynamic chromatogram as a user's file would hold it, imported.
TDataArray synthetic(std::uint64_t seed = 1) {
    // Only the seed changes between calls, so seeds 1 to 4 give the same chromatogram with
    // different noise.
    SyntheticChromatogramParams sp;
    sp.seed = seed;
    return ReadChromatogram(syntheticChromatogramText(sp));
}

TEST(Evaluation, FillsTheRecordFromTheMeasurement) {
    const TDataArray d = triangleChromatogram();
    EvaluationParams p;  // R/S, T = 1.0 min
    const EvaluationResult r = evaluate(d, p);
    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.measurement.found);
    ASSERT_TRUE(r.rowsReplaced);
    const KinDataRec& rec = r.record;
    EXPECT_EQ(rec.typ, "Enantiomerization");
    EXPECT_EQ(rec.model, "Unified Equation");
    EXPECT_EQ(rec.filename, "");
    EXPECT_EQ(rec.t0, 1.0);
    EXPECT_EQ(rec.trA, 5.0);
    EXPECT_EQ(rec.trB, 10.0);
    // Retention factors are (tR − t0) / t0 with t0 = 1: (5 − 1) / 1 = 4 and (10 − 1) / 1 = 9.
    EXPECT_EQ(rec.k1, 4.0);
    EXPECT_EQ(rec.k2, 9.0);
    EXPECT_NEAR(rec.n1, 2218, 1e-6);  // 5.545 x ((5 - 1) / (12 / 60))^2
    // The same 12 s width at tR 10 gives (10 − 1) / 0.2 = 45.
    EXPECT_NEAR(rec.n2, 5.545 * 45 * 45, 1e-6);
    EXPECT_EQ(rec.alpha, 0.5);
    EXPECT_EQ(rec.ratioAB, 1);
    EXPECT_EQ(rec.fa, 1);
    EXPECT_EQ(rec.fb, 1);
    EXPECT_EQ(rec.ca0, r.measurement.amountA);
    EXPECT_EQ(rec.cb0, r.measurement.amountB);
    EXPECT_EQ(rec.h1, 100);
    EXPECT_EQ(rec.hp, 10);
    EXPECT_EQ(rec.h2, 80);
    EXPECT_EQ(rec.ks1 + rec.ks_1 + rec.km + rec.threshold + rec.r, 0);
    EXPECT_EQ(r.markers.PointSeries3.size(), 4u);
    EXPECT_FALSE(r.pmrSet);
    EXPECT_FALSE(r.residualCleared);
    // The report's values line begins with four blanks and 5.000.
    ASSERT_GE(r.report.size(), 3u);
    EXPECT_EQ(r.report[1].substr(0, 9), "    5.000");

    // Another dead time: k1, k2 and the plate numbers follow it, t0 stays 1.
    p.deadTime = 20;
    const EvaluationResult r2 = evaluate(d, p);
    EXPECT_EQ(r2.record.t0, 1.0);
    // Both values match an effective dead time of 2 min: (5 − 2) / 2 = 1.5 and (5 − 2) / 0.2 = 15,
    // while the stored t0 is still the measured 1.
    EXPECT_EQ(r2.record.k1, 1.5);
    EXPECT_NEAR(r2.record.n1, 5.545 * 15 * 15, 1e-6);
    // A width corrected to 0 leaves the plate number at 0.
    p.widthCorr1 = -20;
    EXPECT_EQ(evaluate(d, p).record.n1, 0);
}

TEST(Evaluation, PresetRatiosAndResponseFactorsByKind) {
    const TDataArray d = triangleChromatogram();
    EvaluationParams p;
    p.ratioOverride = true;
    p.peakRatio = 500;
    p.equilibriumOverride = true;
    p.equilibriumRatio = 2500;
    p.fa = 2.5;
    // R/S: neither override nor the response factors apply.
    EvaluationResult r = evaluate(d, p);
    // Under R/S the peak ratio override is ignored, so the areas come from the measurement.
    EXPECT_NE(r.record.a1, 50);
    EXPECT_EQ(r.record.ratioAB, 1);
    EXPECT_EQ(r.record.fa, 1);

    p.kind = EvaluationKind::Isomerization;
    p.equilibriumOverride = false;
    r = evaluate(d, p);
    // The peak ratio counts in tenths of a percent of A: 500 gives the 50/50 split, and 1000 in
    // the next test gives all of A.
    EXPECT_EQ(r.record.a1, 50);
    EXPECT_EQ(r.record.a2, 50);
    EXPECT_EQ(r.record.ca0, 1e-8);
    EXPECT_EQ(r.record.cb0, 1e-8);
    EXPECT_EQ(r.record.ratioAB, 1);
    EXPECT_EQ(r.record.fa, 1);
    EXPECT_TRUE(r.pmrSet);
    EXPECT_TRUE(r.residualCleared);

    p.equilibriumOverride = true;  // Q = 2500: ratio 2.5 whatever the areas
    EXPECT_EQ(evaluate(d, p).record.ratioAB, 2.5);

    p.kind = EvaluationKind::Reaction;
    r = evaluate(d, p);
    EXPECT_EQ(r.record.typ, "Reaction");
    // Only the Reaction kind takes fa from the parameters; fb stays 1.
    EXPECT_EQ(r.record.fa, 2.5);
    EXPECT_EQ(r.record.fb, 1);
}

TEST(Evaluation, ErrorInTheKineticRoutineKeepsThePartlyFilledRecord) {
    // P = 1000: all of A, cb0 = 0, ratioAB = 10000; the E/Z routine divides by cb0.
    const TDataArray d = triangleChromatogram();
    EvaluationParams p;
    p.kind = EvaluationKind::Isomerization;
    p.ratioOverride = true;
    p.peakRatio = 1000;
    EvaluationResult r;
    // The overload that fills a caller-owned result lets the test inspect what was set before the
    // throw.
    EXPECT_THROW(Integrate(d, 0, 15, p, r), ArithmeticError);
    EXPECT_TRUE(r.measurement.found);
    EXPECT_EQ(r.markers.PointSeries3.size(), 4u);
    EXPECT_TRUE(r.rowsReplaced);
    EXPECT_EQ(r.record.a2, 0);
    EXPECT_EQ(r.record.cb0, 0);
    EXPECT_EQ(r.record.ratioAB, 10000);
    EXPECT_FALSE(r.residualCleared);
    EXPECT_TRUE(r.report.empty());
}

TEST(Evaluation, NothingLoadedOrNoPeaks) {
    // Integrate is called directly because evaluate would call front() on the empty trace.
    EvaluationResult r = Integrate({}, 0, 1, EvaluationParams{});
    EXPECT_FALSE(r.ran);
    EXPECT_TRUE(r.report.empty());

    EvaluationParams p;
    p.noise = 10000;  // threshold above every mean
    r = evaluate(triangleChromatogram(), p);
    EXPECT_TRUE(r.ran);
    EXPECT_FALSE(r.measurement.found);
    EXPECT_FALSE(r.rowsReplaced);
    EXPECT_TRUE(r.report.empty());
    EXPECT_TRUE(r.markers.PointSeries2.empty());
}

TEST(Evaluation, SyntheticChromatogramsInAllThreeKinds) {
    for (EvaluationKind kind : {EvaluationKind::Enantiomerization, EvaluationKind::Isomerization,
                                EvaluationKind::Reaction}) {
        SCOPED_TRACE(std::string(kindLabel(kind)));
        EvaluationParams p;
        p.kind = kind;
        std::vector<double> k;
        // Four seeds per kind; their rate constants are collected for the spread check below.
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            const TDataArray d = synthetic(seed);
            const EvaluationResult r = evaluate(d, p);
            ASSERT_TRUE(r.measurement.found);
            EXPECT_NEAR(r.record.trA, 6.0, 0.02);
            EXPECT_NEAR(r.record.trB, 10.0, 0.02);
            ASSERT_TRUE(r.record.good);
            // Plausible: a plateau of about a tenth of the peaks, some 1E-3 s-1.
            EXPECT_GT(r.record.kdc, 2e-4);
            EXPECT_LT(r.record.kdc, 5e-3);
            k.push_back(r.record.kdc);
            if (kind != EvaluationKind::Enantiomerization) {
                EXPECT_TRUE(r.residual.drawn);
                // The residual curve is only checked for the two kinds other than R/S; the test
                // expects 10001 points.
                EXPECT_EQ(r.residual.curve.size(), 10001u);
            }
            // Reproducible to the last bit.
            EXPECT_EQ(evaluate(d, p).record.kdc, r.record.kdc);
        }
        // Stable against the noise: the seeds agree within 2 %.
        const auto [lo, hi] = std::minmax_element(k.begin(), k.end());
        // The spread is taken relative to the smallest constant.
        EXPECT_LT((*hi - *lo) / *lo, 0.02);
    }
}

TEST(Evaluation, ResponseFactorText) {
    // Only a dot is accepted as the decimal separator, and at least one digit is needed: ".5"
    // passes, "." and "" fail.
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {{"1", true, 1}, {"2.5", true, 2.5}, {".5", true, 0.5}, {"", false, 0},
                 {"2,5", false, 0}, {"2.5.", false, 0}, {".", false, 0}, {"abc", false, 0}};
    for (const auto& c : cases) {
        double v = -1;
        EXPECT_EQ(parseResponseFactor(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
    EXPECT_EQ(invalidNumberMessage("2.5."), "'2.5.' is not a valid number");
}

// ---------------------------------------------------------------- report

KinDataRec reportRecord() {
    // The values are chosen so that the rounding shows: 12.3456 gives 12.346, 123.45 gives 123.5
    // and 7.126 gives 7.13.
    KinDataRec rec;
    rec.trA = 5;
    rec.trB = 12.3456;
    rec.wh1 = 12;
    rec.wh2 = 123.45;
    rec.h1 = 100;
    rec.hp = 7.126;
    rec.h2 = 85.5;
    rec.a1 = 47.5;
    rec.a2 = 52.5;
    rec.kdc = 1.23e-3;
    rec.ratioAB = 0.8;
    rec.good = true;
    return rec;
}

TEST(EvaluationReport, LinesAndFormats) {
    const KinDataRec rec = reportRecord();
    EXPECT_EQ(reportTitleLine(), "tR1 [min]\ttR2 [min]\twh1 [s]\twh2 [s]\th1 [%]\thp [%]\th2 [%]\tA1\tA2");
    // Each column has its own fixed width and number of decimals, padded with leading blanks.
    EXPECT_EQ(reportValuesLine(rec), "    5.000\t   12.346\t 12.0\t123.5\t100.00\t 7.13\t85.50\t47.50\t52.50");

    const auto ez = evaluationReport(rec, EvaluationKind::Isomerization);
    ASSERT_EQ(ez.size(), 6u);
    EXPECT_EQ(ez[2], "k1 [1/s]");
    EXPECT_EQ(ez[3], " 1.230E-0003");
    EXPECT_EQ(ez[4], "k-1 [1/s]");
    EXPECT_EQ(ez[5], formatExponent12(rec.kdc * rec.ratioAB));
    // k-1 is kdc × ratioAB = 1.23E-3 × 0.8 = 9.84E-4.
    EXPECT_EQ(ez[5], " 9.840E-0004");

    // Only Isomerization adds the k-1 pair, so the other kinds have four lines.
    EXPECT_EQ(evaluationReport(rec, EvaluationKind::Enantiomerization).size(), 4u);
    EXPECT_EQ(evaluationReport(rec, EvaluationKind::Reaction).size(), 4u);

    KinDataRec bad = rec;
    bad.good = false;
    const auto none = evaluationReport(bad, EvaluationKind::Isomerization);
    // Without a good fit, the report is the title, the values and one message line.
    ASSERT_EQ(none.size(), 3u);
    EXPECT_EQ(none[2], "No rate constant calculated!");
}

TEST(EvaluationReport, CopySelections) {
    const auto ez = evaluationReport(reportRecord(), EvaluationKind::Isomerization);
    EXPECT_EQ(valuesLineForCopy(ez), ez[1] + "\n");
    EXPECT_EQ(rateConstantLineForCopy(ez), " 1.230E-0003\n");  // k1 only, not k-1
    // The pair is 9 + 1 + 12 = 22 characters, so finding it at size − 22 shows the text has no
    // newline after the last line.
    EXPECT_EQ(reportText(ez).find("k-1 [1/s]\n 9.840E-0004"), reportText(ez).size() - 22);

    KinDataRec bad = reportRecord();
    bad.good = false;
    const auto none = evaluationReport(bad, EvaluationKind::Enantiomerization);
    EXPECT_TRUE(valuesLineForCopy(none).has_value());
    EXPECT_FALSE(rateConstantLineForCopy(none).has_value());
    EXPECT_FALSE(valuesLineForCopy({}).has_value());
    // A two-line list gives no values line, while the three-line report without a rate constant
    // does.
    EXPECT_FALSE(valuesLineForCopy({"a", "b"}).has_value());
}

TEST(EvaluationReport, SuccessfulEZEvaluationGivesSixLines) {
    EvaluationParams p;
    p.kind = EvaluationKind::Isomerization;
    const EvaluationResult r = evaluate(synthetic(), p);
    ASSERT_TRUE(r.record.good);
    ASSERT_EQ(r.report.size(), 6u);
    EXPECT_EQ(r.report[3], formatExponent12(r.record.kdc));
    EXPECT_EQ(r.report[5], formatExponent12(r.record.kdc * r.record.ratioAB));
}

TEST(SavedChromatogram, TextAndAtomicWrite) {
    const TDataArray d = {{0, 0}, {0.5, 12345.678}, {1.25, 100000}};
    // Each line ends in CR LF, and numbers are written in their shortest form.
    EXPECT_EQ(chromatogramText(d), "0\t0\r\n0.5\t12345.678\r\n1.25\t100000\r\n");
    // The separator replaces only the decimal point; the tab stays as the column separator.
    EXPECT_EQ(chromatogramText(d, ','), "0\t0\r\n0,5\t12345,678\r\n1,25\t100000\r\n");
    EXPECT_EQ(chromatogramText({}), "");

    // The directory name includes the process id, so parallel test runs do not share it.
    const auto dir = std::filesystem::temp_directory_path() / ("kinetra-chrom-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "run.txt").string();
    { std::ofstream(path) << "old content"; }
    saveChromatogramText(path, d);
    // Read back: the same times, the signal scaled again.
    const TDataArray back = ImportChromatogramFile(path);
    ASSERT_EQ(back.size(), 3u);
    // Only times are compared, because import rescales the signal.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(back[i].x, d[i].x);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);  // no temporary left

    // A missing parent directory is not created; the save throws instead.
    EXPECT_THROW(saveChromatogramText((dir / "missing" / "x.txt").string(), d), std::runtime_error);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kinetra
