// Number formats of reports and files, the strict number syntax of the data files,
// and text decoding (byte-order marks, code pages, line ends).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "common/NumberFormat.h"
#include "common/NumberParse.h"
#include "common/TextDecoding.h"

namespace kinetra {
namespace {

// ---------------------------------------------------------------- formats

TEST(NumberFormat, Exponent12) {
    // Each expected text has the layout sign or blank, one digit, point, three decimals, E,
    // exponent sign, four exponent digits, so always 12 characters; 9.99951 rounds to 10.000 and
    // is renormalised to 1.000E+0001.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1.23E-3, " 1.230E-0003"},   {-12.5, "-1.250E+0001"}, {0, " 0.000E+0000"},
        {6.94375E-4, " 6.944E-0004"}, {9.99951, " 1.000E+0001"}, {1, " 1.000E+0000"},
        {-2.5E-12, "-2.500E-0012"},  {1E100, " 1.000E+0100"},
    };
    for (const Case& c : cases) {
        const std::string s = formatExponent12(c.value);
        EXPECT_EQ(s, c.text) << c.value;
        // The width holds even for a three-digit exponent such as 1E100.
        EXPECT_EQ(s.size(), 12u) << c.value;
    }
}

TEST(NumberFormat, FixedWidths) {
    // width is only a minimum: 100 with 2 decimals needs 6 characters and is not cut to 5, and
    // width 0 adds no padding; -0.0004 rounded to 3 decimals is written without its minus sign.
    struct Case {
        double value;
        int decimals, width;
        const char* text;
    } cases[] = {
        {100, 2, 5, "100.00"},  // a longer number widens the field
        // Ties round away from zero on the number as written, even where the
        // double lies just below the tie (1.005).
        {1.005, 2, 8, "    1.01"}, {7.125, 2, 0, "7.13"},
        {2.5, 0, 0, "3"},        {-0.125, 2, 6, " -0.13"}, {12.3456, 3, 0, "12.346"},
        {9.9996, 3, 0, "10.000"}, {-0.0004, 3, 6, " 0.000"},
        {-3, 1, 2, "-3.0"},      {1234567.891, 1, 10, " 1234567.9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.decimals, c.width), c.text) << c.value;
}

// General form writes at most 15 significant digits (1/3 gives fifteen 3s), uses sep for the point
// in fixed and exponent forms alike, and writes exponents without a plus sign or leading zeros
// (1E20, 1.5E-6).
TEST(NumberFormat, General) {
    struct Case {
        double value;
        char sep;
        const char* text;
    } cases[] = {
        {0.5, '.', "0.5"},        {0.5, ',', "0,5"},         {1.5E-6, '.', "1.5E-6"},
        {1E20, '.', "1E20"},      {1E-5, '.', "0.00001"},    {123456789012345, '.', "123456789012345"},
        {1E15, '.', "1E15"},      {-2.25, ',', "-2,25"},     {0, '.', "0"},
        {1.0 / 3, '.', "0.333333333333333"},                 {100, '.', "100"},
        {-1.25E-7, ',', "-1,25E-7"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatGeneral(c.value, c.sep), c.text) << c.value;
}

// Both forms must parse back with std::stod to the identical double, including a value near the
// bottom of the normal range.
TEST(NumberFormat, RoundTripForms) {
    for (double v : {0.1, 1.0 / 3, 6.02214076E23, -1E-300, 0.00069437573520335361}) {
        EXPECT_EQ(std::stod(formatRoundTrip(v)), v);
        EXPECT_EQ(std::stod(formatPrecise(v)), v);
    }
}

// ---------------------------------------------------------------- parsing

TEST(NumberParse, StrictSyntax) {
    // value is checked only for Ok; Invalid and Overflow cases carry 0 as filler.
    struct Case {
        const char* field;
        ParseStatus status;
        double value;
    } cases[] = {
        {"-.5", ParseStatus::Ok, -0.5},        {"2.", ParseStatus::Ok, 2},
        {"1.5E-3", ParseStatus::Ok, 1.5E-3},   {" 7", ParseStatus::Ok, 7},
        {"  +3e2", ParseStatus::Ok, 300},      {"0", ParseStatus::Ok, 0},
        {"1e-999", ParseStatus::Ok, 0},        {"12.5e+1", ParseStatus::Ok, 125},
        {"7 ", ParseStatus::Invalid, 0},       {"1,5", ParseStatus::Invalid, 0},
        {"inf", ParseStatus::Invalid, 0},      {"nan", ParseStatus::Invalid, 0},
        {"0x10", ParseStatus::Invalid, 0},     {"", ParseStatus::Invalid, 0},
        {".", ParseStatus::Invalid, 0},        {"1e", ParseStatus::Invalid, 0},
        {"1e+", ParseStatus::Invalid, 0},      {"-", ParseStatus::Invalid, 0},
        {"+-1", ParseStatus::Invalid, 0},      {"1.2.3", ParseStatus::Invalid, 0},
        {"\t7", ParseStatus::Invalid, 0},      {"1 000", ParseStatus::Invalid, 0},
        {"e5", ParseStatus::Invalid, 0},       {"   ", ParseStatus::Invalid, 0},
        {"1e999", ParseStatus::Overflow, 0},   {"-1e999", ParseStatus::Overflow, 0},
        {"1.8e308", ParseStatus::Overflow, 0},
    };
    // Leading blanks are allowed but not a tab or trailing blank; a digit is needed before or
    // after the point and after any E; a too small exponent (1e-999) gives Ok with 0, a too large
    // one Overflow.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("field \"") + c.field + "\"");
        const ParsedNumber p = parseNumber(c.field);
        EXPECT_EQ(p.status, c.status);
        if (c.status == ParseStatus::Ok) {
            EXPECT_EQ(p.value, c.value);
        }
        // v starts at 42 so the check shows tryParseNumber writes the value only on success and
        // leaves it untouched otherwise.
        double v = 42;
        EXPECT_EQ(tryParseNumber(c.field, v), c.status == ParseStatus::Ok);
        EXPECT_EQ(v, c.status == ParseStatus::Ok ? c.value : 42);
    }
}

// The parser stops at the end of the string_view, not at a terminator: a 2-character view of
// "12.5" reads 12, and a 3-character view "12." reads 12 like "2." does.
TEST(NumberParse, ReadsOnlyTheFieldItIsGiven) {
    // A field cut out of a longer line: the digits after it are not part of it.
    const std::string line = "12.5\t3";
    EXPECT_EQ(parseNumber(std::string_view(line).substr(0, 4)).value, 12.5);
    EXPECT_EQ(parseNumber(std::string_view(line).substr(0, 2)).value, 12);
    EXPECT_EQ(parseNumber(std::string_view(line).substr(0, 3)).value, 12);  // "12."
}

// ---------------------------------------------------------------- text

TEST(TextDecoding, ByteOrderMarksAndCodePages) {
    // The explicit length in the UTF-16 cases keeps the embedded NUL bytes, which the plain const
    // char* constructor would stop at; the empty input gives empty output.
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-8 with BOM", "\xEF\xBB\xBF" "a\xC3\xA4", "a\xC3\xA4"},
        {"UTF-8 without BOM", "\xC2\xB5s", "\xC2\xB5s"},
        {"UTF-16 LE", std::string("\xFF\xFE" "A\0\xE4\0", 6), "A\xC3\xA4"},
        {"UTF-16 BE", std::string("\xFE\xFF\0A\0\xE4", 6), "A\xC3\xA4"},
        {"UTF-16 LE surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        {"UTF-16 odd trailing byte", std::string("\xFF\xFE" "A\0B", 5), "A\xEF\xBF\xBD"},
        {"Windows-1252", "\xB5s \x80 \xE4", "\xC2\xB5s \xE2\x82\xAC \xC3\xA4"},
        {"invalid UTF-8 after BOM", "\xEF\xBB\xBF" "a\xFF", "a\xEF\xBF\xBD"},
        {"empty", "", ""},
    };
    // A leading mark selects UTF-16 LE, UTF-16 BE or UTF-8 and is dropped from the output; without
    // a mark, valid UTF-8 is kept as it is, while the Windows-1252 case shows other bytes are
    // converted as that code page.
    for (const Case& c : cases) EXPECT_EQ(decodeText(c.bytes), c.text) << c.name;
}

// CR LF, LF and a lone CR each end one line; a final line end adds no empty line, so "\n" gives
// one empty line and "" none; "\n\r\n" is two line ends, hence one empty line between a and b.
TEST(TextDecoding, LineEnds) {
    using Lines = std::vector<std::string_view>;
    struct Case {
        const char* text;
        Lines lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}}, {"a\nb", {"a", "b"}},     {"a\rb\r", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}}, {"a\r\rb", {"a", "", "b"}}, {"a\n\r\nb", {"a", "", "b"}},
        {"\n", {""}},               {"", {}},                   {"x", {"x"}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitLines(c.text), c.lines) << c.text;
}

// Each test gets its own folder under the temp directory, named from the random seed and the test
// name; remove_all before create_directories clears what an earlier run with the same name left
// behind.
class FileIo : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kinetra-common-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

// The second content is shorter than the first and holds a NUL and CR LF; reading back exactly
// these 9 bytes shows no tail of the first version remains and no line ends were converted.
TEST_F(FileIo, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    const std::string path = (dir_ / "out.txt").string();
    writeFileAtomic(path, "first version, longer");
    writeFileAtomic(path, std::string("bin\0ary\r\n", 9));
    EXPECT_EQ(readFileBytes(path), std::string("bin\0ary\r\n", 9));
    // A single entry in the folder shows the temporary file written on the way was not left beside
    // the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

// Every failure is a std::runtime_error whose text contains the full path; writing into a folder
// that does not exist fails instead of creating it.
TEST_F(FileIo, FailuresNameTheFile) {
    const std::string missing = (dir_ / "missing.dat").string();
    try {
        readFileBytes(missing);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    const std::string inMissingDir = (dir_ / "no" / "such.txt").string();
    try {
        writeFileAtomic(inMissingDir, "x");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(inMissingDir), std::string::npos) << e.what();
    }
    // A folder is not a readable file.
    try {
        readFileBytes(dir_.string());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(dir_.string()), std::string::npos) << e.what();
    }
    // An empty file reads as no bytes.
    std::ofstream(dir_ / "empty").close();
    // An empty file is not an error and reads as an empty string.
    EXPECT_EQ(readFileBytes((dir_ / "empty").string()), "");
}

}  // namespace
}  // namespace kinetra
