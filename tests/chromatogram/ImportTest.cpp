#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "ChromatogramFixtures.h"
#include "chromatogram/ChromatogramImport.h"
#include "common/ArithmeticError.h"

namespace kinetra {
namespace {

using test::lines;

const std::string kDir = std::string(KINETRA_TEST_DATA_DIR) + "/chromatogram/";

TEST(ChromatogramFileFilter, ExactlyTheTwelveCaseSensitiveExtensions) {
    for (std::string_view ext : kChromatogramExtensions)
        EXPECT_TRUE(isChromatogramFileName("/data/run1" + std::string(ext))) << ext;
    const struct {
        const char* name;
        bool listed;
    } cases[] = {
        {"run.Dat", false}, {"run.dAT", false}, {"run.Csv", false}, {"run", false},
        {"run.dat.bak", false}, {"/dir.dat/run", false}, {"run.", false},
        {"archive.tar.TIC", true}, {"/home/u/x.y/run.asc", true}, {"run.prn", true},
    };
    for (const auto& c : cases) EXPECT_EQ(isChromatogramFileName(c.name), c.listed) << c.name;
}

// Two anchor lines make the scale exactly 1 (vmin 0, vmax 100000), so a line under test
// shows up with its raw value; it is found by its time.
std::optional<TDataPoint> pointOfLine(const std::string& line) {
    const TDataArray d = ReadChromatogram(lines({"-10,0", line, "1000,100000"}));
    for (const TDataPoint& p : d)
        if (p.x != -10 && p.x != 1000) return p;
    return std::nullopt;
}

TEST(ChromatogramImport, SeparatorAndNumberRules) {
    const struct {
        const char* line;
        bool accepted;
        double x, y;
    } cases[] = {
        {"0.5  1234", true, 0.5, 1234},     // two blanks
        {"0.5\t1234", true, 0.5, 1234},     // tab
        {"0.5,1234", true, 0.5, 1234},
        {"0.5;1234", true, 0.5, 1234},
        {"0.5, 1234", true, 0.5, 1234},     // blanks before a number are skipped
        {"  0.5  1234", false, 0, 0},       // first double blank at the start: empty time
        {"0.5 1234", false, 0, 0},          // a single blank is no separator
        {"0.5,1234 ", false, 0, 0},         // trailing blank
        {"0.5 ,1234", false, 0, 0},         // blank between number and separator
        {"1.5;2,3", false, 0, 0},           // split at the semicolon; "2,3" is no number
        {"0.5\t1,5", false, 0, 0},          // the comma wins over the tab: time "0.5\t1"
        {"0.5  12  34", false, 0, 0},       // split at the first double blank
        {"0.5,,1234", false, 0, 0},
        {"+.5,5.", true, 0.5, 5},
        {"1e1,2E+1", true, 10, 20},
        {"-2.5e-1;7", true, -0.25, 7},
        {"0.5,1e-999", true, 0.5, 0},       // too small for a double reads as 0
        {"0x10,5", false, 0, 0},
        {"inf,5", false, 0, 0},
        {"0.5,NaN", false, 0, 0},
        {"0.5,nan", false, 0, 0},
        {"0.5,1.#QNAN", false, 0, 0},
        {"0.5,1.000,5", false, 0, 0},
        {"0.5", false, 0, 0},               // no separator at all: skipped
        {"", false, 0, 0},
        {".,5", false, 0, 0},
        {"1.5,2.3\t", true, 1.5, 2.3},      // read in the second scan, tab removed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto p = pointOfLine(c.line);
        ASSERT_EQ(p.has_value(), c.accepted);
        if (p) {
            EXPECT_EQ(p->x, c.x);
            EXPECT_DOUBLE_EQ(p->y, c.y);
        }
    }
}

TEST(ChromatogramImport, TitleLineSkippedAndSignalScaledWithQuotientFirst) {
    const TDataArray d = ImportChromatogramFile(kDir + "titled.csv");
    ASSERT_EQ(d.size(), 5u);
    const double raw[] = {12.5, 13.0, 20.5, 17.0, 12.5};
    const double q = 100000 / (20.5 - 12.5);
    const double xs[] = {0.00, 0.01, 0.02, 0.03, 0.04};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(d[i].x, xs[i]);
        EXPECT_EQ(d[i].y, (raw[i] - 12.5) * q) << i;  // bit for bit
    }
    EXPECT_EQ(d[2].y, 100000);
    EXPECT_EQ(d[0].y, 0);
}

TEST(ChromatogramImport, TimesSortedStablyByTime) {
    const TDataArray d = ReadChromatogram(lines({"3,30", "1,10", "2,20", "1,40", "0.5,50"}));
    ASSERT_EQ(d.size(), 5u);
    const double xs[] = {0.5, 1, 1, 2, 3};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(d[i].x, xs[i]);
    // equal times in file order: the raw 10 before the raw 40
    EXPECT_LT(d[1].y, d[2].y);
}

TEST(ChromatogramImport, ValueReadOnlyWithoutTabsDoesNotCountForTheRange) {
    // "2,30\t": split at the comma; "30\t" is read only in the second scan.
    const TDataArray d = ReadChromatogram(lines({"0,10", "1,20", "2,30\t"}));
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].y, 0);
    EXPECT_EQ(d[1].y, 100000);
    EXPECT_EQ(d[2].y, 200000);
}

TEST(ChromatogramImport, HeadedFile) {
    const TDataArray d = ImportChromatogramFile(kDir + "headed.txt");
    ASSERT_EQ(d.size(), 20u);  // the number in line 12 is no point
    EXPECT_EQ(d[0].x, 0);
    EXPECT_DOUBLE_EQ(d[1].x, 1.0 / 600);
    EXPECT_EQ(d[0].y, 0);
    EXPECT_EQ(d[5].y, 100000);  // raw 90 is the largest
}

std::string headedText(const std::string& line10, int values, const std::string& extra = {}) {
    std::string s = "Instrument Version 1.0\n";
    for (int i = 2; i <= 15; ++i) s += (i == 10 ? line10 : "header " + std::to_string(i)) + "\n";
    for (int k = 0; k < values; ++k) {
        s += std::to_string(k % 7) + "\n";
        if (k == 3) s += extra;
    }
    return s;
}

TEST(ChromatogramImport, HeadedRateTenPutsThe601stValueAtOneMinute) {
    // An unreadable line between values does not advance the time.
    const TDataArray d = ReadChromatogram(headedText("Sampling Rate:\t10.000000", 700, "n/a\n"));
    ASSERT_EQ(d.size(), 700u);
    EXPECT_EQ(d[0].x, 0);
    EXPECT_DOUBLE_EQ(d[600].x, 1.0);
}

TEST(ChromatogramImport, HeadedFileWithoutUsableRateIsRejectedNamingTheFile) {
    for (const char* line10 : {"Rate:\t10.000000", "Sampling Rate: 10.000000", "Sampling Rate:\t10 Hz",
                               "Sampling Rate:\t0.0000000", "Sampling Rate:\t-5.000000", "Sampling Rate:\t"}) {
        SCOPED_TRACE(line10);
        try {
            ReadChromatogram(headedText(line10, 20), "run7.dat");
            ADD_FAILURE() << "accepted";
        } catch (const ChromatogramFileError& e) {
            EXPECT_NE(std::string(e.what()).find("run7.dat"), std::string::npos);
        }
    }
    EXPECT_THROW(ReadChromatogram("Version 1\nshort\n", "x"), ChromatogramFileError);
}

TEST(ChromatogramImport, AllValuesEqualIsADivisionByZero) {
    for (const std::string& text : {lines({"0,5", "1,5", "2,5"}), lines({"1,5"}), lines({"0,1\t", "1,2\t"})}) {
        try {
            ReadChromatogram(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const ArithmeticError& e) {
            EXPECT_EQ(e.kind(), ArithmeticError::Kind::DivisionByZero);
        }
    }
}

TEST(ChromatogramImport, OverflowIsAnArithmeticError) {
    for (const std::string& text : {lines({"0,1", "1,1e999"}), lines({"1e400,1", "1,2"}),
                                   lines({"0,-1.7e308", "1,1.7e308"}), headedText("Sampling Rate:\t9e9999999", 5)}) {
        try {
            ReadChromatogram(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const ArithmeticError& e) {
            EXPECT_EQ(e.kind(), ArithmeticError::Kind::Overflow);
        }
    }
}

TEST(ChromatogramImport, EncodingsAndLineEnds) {
    const TDataArray expected = ReadChromatogram("0,1\n1,3\n2,2\n");
    // CR only, CR LF, UTF-8 with BOM
    EXPECT_EQ(ReadChromatogram("0,1\r1,3\r2,2\r").size(), 3u);
    EXPECT_EQ(ReadChromatogram("0,1\r\n1,3\r\n2,2").size(), 3u);
    EXPECT_EQ(ReadChromatogram("\xEF\xBB\xBF" "0,1\n1,3\n2,2\n").size(), 3u);
    // UTF-16 LE and BE with BOM
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (char c : std::string("0,1\r\n1,3\r\n2,2\r\n")) {
        le += c;
        le += '\0';
        be += '\0';
        be += c;
    }
    for (const std::string& text : {le, be}) {
        const TDataArray d = ReadChromatogram(text);
        ASSERT_EQ(d.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(d[i].x, expected[i].x);
            EXPECT_EQ(d[i].y, expected[i].y);
        }
    }
    // 8-bit code page: a degree sign in a title line does not disturb the data
    EXPECT_EQ(ReadChromatogram("Time,Signal \xB0" "C\n0,1\n1,2\n").size(), 2u);
}

TEST(ChromatogramImport, HostileInputNeverCrashes) {
    EXPECT_TRUE(ReadChromatogram("").empty());
    EXPECT_TRUE(ReadChromatogram("\n\n\n").empty());
    EXPECT_TRUE(ReadChromatogram("just a title line").empty());
    EXPECT_THROW(ReadChromatogram("Version"), ChromatogramFileError);

    // Binary junk, NUL bytes included: any outcome but a crash or an out-of-range read.
    std::mt19937 rng(7);
    for (int round = 0; round < 50; ++round) {
        std::string junk(1 + rng() % 4000, '\0');
        for (char& c : junk) c = static_cast<char>(rng());
        try {
            const TDataArray d = ReadChromatogram(junk);
            for (const TDataPoint& p : d) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        } catch (const ArithmeticError&) {
        } catch (const ChromatogramFileError&) {
        }
    }

    // A 100 MB line: digits, no separator.
    std::string huge(100u << 20, '7');
    EXPECT_TRUE(ReadChromatogram(huge).empty());
    // ... and one that parses as a time with a tiny signal part.
    huge.replace(huge.size() - 4, 4, ",1\n0");
    EXPECT_THROW(ReadChromatogram(huge + "\n0,5\n"), ArithmeticError);  // the time overflows
}

TEST(ChromatogramImport, UnreadableFileNamesTheFile) {
    try {
        ImportChromatogramFile(kDir + "no-such-file.dat");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-file.dat"), std::string::npos);
    }
}

}  // namespace
}  // namespace kinetra
