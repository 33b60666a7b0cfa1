/*
 * Checks the reader of tab-separated data-set tables. parseDataSetTable turns text into rows plus
 * two flags: rowError and kdcMissing. readDataSetTable does the same from a file and turns 8-bit
 * names into UTF-8. The tests fix the layout (one header line, then rows, then two trailer lines),
 * the order in which columns fill KinDataRec fields, and the strict number syntax. They also run
 * hostile files through openDataSet and check a write-then-read round trip of generated rows
 * through formatDataSetTable. The second argument of parseDataSetTable decides whether column 26
 * (kdc) is read.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "DataSetFixtures.h"
#include "datasets/DataSetCommands.h"
#include "datasets/DataSetGenerator.h"
#include "datasets/DataSetTable.h"

namespace kinetra {
namespace {

// A row whose column i (1-based) holds the number i, so that any shifted column shows.
std::string numberedLine(int columns) {
    // The first three columns are text (name, model, kind), so numbering starts at 4;
    // numberedLine(6) gives "name\tmodel\tIsomerization\t4\t5\t6".
    std::string line = "name\tmodel\tIsomerization";
    for (int c = 4; c <= columns; ++c) line += "\t" + std::to_string(c);
    return line;
}

// All four combinations of LF or CRLF, with or without a final line break, must give the same
// single row.
TEST(DataSetTable, ReadsEveryColumnIntoItsField) {
    for (const char* eol : {"\n", "\r\n"}) {
        for (bool finalBreak : {true, false}) {
            SCOPED_TRACE(std::string(eol == std::string("\n") ? "LF" : "CRLF") +
                         (finalBreak ? " with final break" : " without final break"));
            std::string text = std::string("header") + eol + numberedLine(26) + eol + "trailer 1" +
                               eol + "trailer 2" + (finalBreak ? eol : "");
            const DataSetTable t = parseDataSetTable(text, true);
            ASSERT_EQ(t.rows.size(), 1u);
            EXPECT_FALSE(t.rowError);
            EXPECT_FALSE(t.kdcMissing);
            const KinDataRec& r = t.rows[0];
            EXPECT_EQ(r.filename, "name");
            EXPECT_EQ(r.model, "model");
            EXPECT_EQ(r.typ, "Isomerization");
            // The 23 numeric fields in table order, columns 4 to 26, so entry i must equal i + 4;
            // a swapped or shifted field shows up as a mismatch named by its column.
            const double expected[] = {r.t0, r.trA, r.trB, r.k1,  r.k2,  r.ca0, r.cb0, r.wh1,
                                       r.wh2, r.n1, r.n2,  r.h1,  r.hp,  r.h2,  r.a1,  r.a2,
                                       r.ks1, r.ks_1, r.km, r.threshold, r.alpha, r.r, r.kdc};
            for (int i = 0; i < 23; ++i) EXPECT_EQ(expected[i], i + 4) << "column " << i + 4;
            // Not in the table: they start at zero.
            EXPECT_EQ(r.km_1, 0);
            EXPECT_EQ(r.ksim, 0);
            EXPECT_EQ(r.ksim_1, 0);
            EXPECT_EQ(r.ratioAB, 0);
            EXPECT_FALSE(r.good);
        }
    }
}

// The row count is the lines after the header minus the last two, blank ones included; a table
// left with no row sets rowError, as the first four cases show.
TEST(DataSetTable, RowsAreTheLinesBetweenHeaderAndTwoTrailerLines) {
    const std::string row = numberedLine(25);
    struct Case {
        std::string text;
        size_t rows;
        bool rowError;
    } cases[] = {
        {"", 0, true},
        {"header\n", 0, true},
        {"header\ntrailer\n", 0, true},
        {"header\ntrailer 1\ntrailer 2\n", 0, true},
        {"header\n" + row + "\nt1\nt2\n", 1, false},
        {"header\n" + row + "\n" + row + "\nt1\nt2", 2, false},
        // A blank trailer line still counts as a line.
        {"header\n" + row + "\n\n\n", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const DataSetTable t = parseDataSetTable(c.text, true);
        EXPECT_EQ(t.rows.size(), c.rows);
        EXPECT_EQ(t.rowError, c.rowError);
    }
}

TEST(DataSetTable, FaultyFieldsSetTheRowFlagAndColumn26OnlyItsOwn) {
    // Replace one column (1-based) of a good 26-column row.
    auto lineWith = [](int column, const std::string& value) {
        std::vector<std::string> fields = {"name", "model", "Enantiomerization"};
        for (int c = 4; c <= 26; ++c) fields.push_back(std::to_string(c));
        // Columns are 1-based, so column 1 is index 0, the name.
        fields[static_cast<size_t>(column - 1)] = value;
        std::string line;
        for (size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
        return line;
    };
    // Faulty cases show how strict the syntax is: a decimal comma, trailing space or letters, inf,
    // hex, a doubled sign and an overflowing exponent all fail, while a leading space, a missing
    // integer or fraction part, an exponent and a plus sign are accepted.
    struct Case {
        int column;
        std::string value;
        bool rowError;
        bool kdcMissing;
    } cases[] = {
        {1, "", true, false},       {3, "", true, false},       {4, "", true, false},
        {5, "1,5", true, false},    {6, "1.5 ", true, false},   {7, "1.5x", true, false},
        {8, "inf", true, false},    {9, "0x10", true, false},   {25, "--1", true, false},
        {10, "1e999", true, false},  // beyond the largest double
        {26, "", false, true},      {26, "abc", false, true},
        // Good numbers of the strict syntax.
        {5, " 1.5", false, false},  {6, "-.5", false, false},   {7, "2.", false, false},
        {8, "1.5E-3", false, false}, {26, "+4e-4", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.column) + " = '" + c.value + "'");
        // Even a faulty row is kept, so rows.size() stays 1 while the flags record the fault.
        const DataSetTable t = parseDataSetTable("h\n" + lineWith(c.column, c.value) + "\nt\nt\n", true);
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.rowError, c.rowError);
        EXPECT_EQ(t.kdcMissing, c.kdcMissing);
    }
    // A faulty field reads as 0 and the fields after it are still read.
    const DataSetTable t = parseDataSetTable("h\n" + lineWith(4, "x") + "\nt\nt\n", true);
    // t0 is column 4 and trA column 5: the bad field became 0 and reading went on to 5.
    EXPECT_EQ(t.rows[0].t0, 0);
    EXPECT_EQ(t.rows[0].trA, 5);
    // Rows of 25 columns: read, kdc missing; without kdc reading the flag stays clear.
    EXPECT_TRUE(parseDataSetTable("h\n" + numberedLine(25) + "\nt\nt\n", true).kdcMissing);
    EXPECT_FALSE(parseDataSetTable("h\n" + numberedLine(25) + "\nt\nt\n", false).kdcMissing);
    // 24 columns: the resolution is missing.
    EXPECT_TRUE(parseDataSetTable("h\n" + numberedLine(24) + "\nt\nt\n", true).rowError);
}

TEST(DataSetTable, TextAfterTheLastColumnAndEightBitNamesAreHandled) {
    std::string wide = numberedLine(26);
    // Columns 27 to 10000 are ignored; kdc still comes from column 26.
    for (int c = 27; c <= 10000; ++c) wide += "\tjunk";
    const DataSetTable t = parseDataSetTable("h\n" + wide + "\nt\nt\n", true);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_FALSE(t.rowError);
    EXPECT_EQ(t.rows[0].kdc, 26);

    // A name in the 8-bit code page (0xE9 is e acute) comes out as UTF-8.
    test::TempFile file("h\nProbe\xE9" + numberedLine(26).substr(4) + "\nt\nt\n");
    // substr(4) drops "name" from the numbered line, so the 8-bit name fills column 1 while the
    // remaining tabs and numbers stay in place.
    const DataSetTable fromFile = readDataSetTable(file.path(), true);
    ASSERT_EQ(fromFile.rows.size(), 1u);
    EXPECT_EQ(fromFile.rows[0].filename, "Probe\xC3\xA9");
}

// Each file goes through openDataSet and must end in DataError with exactly one fixed message,
// while the state stays consistent: not evaluated, and DDataLength equal to DData.size().
TEST(DataSetTable, HostileFilesGiveTheDataErrorAndNeverCrash) {
    // A fixed seed makes the junk bytes the same on every run.
    std::mt19937 gen(7);
    std::string junk(200000, '\0');
    for (char& ch : junk) ch = static_cast<char>(gen() & 0xFF);
    std::string hugeLine = "h\n" + std::string(50 * 1024 * 1024, '7') + "\nt\nt\n";
    std::string manyTabs = "h\n" + std::string(1000000, '\t') + "\nt\nt\n";
    std::string lineBreaks(50 * 1024 * 1024, '\n');
    // The length 6 is passed because the literal holds NUL bytes that would otherwise end the
    // string: a UTF-16 byte-order mark and a header with no rows.
    const std::string utf16NoRows("\xFF\xFEh\0\n\0", 6);
    const std::vector<std::pair<const char*, const std::string*>> files = {
        {"binary junk", &junk}, {"50 MB line", &hugeLine}, {"only tabs", &manyTabs},
        {"50 MB of line breaks", &lineBreaks},
        {"UTF-16 header only", &utf16NoRows}};
    for (const auto& [what, contents] : files) {
        SCOPED_TRACE(what);
        test::TempFile file(*contents);
        SharedState state;
        const DataSetCommandResult res = openDataSet(state, file.path(), 20);
        EXPECT_EQ(res.outcome, DataSetOutcome::DataError);
        ASSERT_EQ(res.messages.size(), 1u);
        EXPECT_EQ(res.messages[0], "There is an error in your data file");
        EXPECT_FALSE(state.DataEvaluated);
        EXPECT_EQ(state.DDataLength, static_cast<int>(state.DData.size()));
    }
}

// EXPECT_EQ on doubles requires formatDataSetTable to write every value so that parsing restores
// it exactly; only a sample of the fields is compared.
TEST(DataSetTable, WrittenTablesReadBackBitForBit) {
    DataSetGeneratorOptions options;
    options.kind = kKindIsomerization;
    options.rows = 40;
    const std::vector<KinDataRec> rows = generateDataSetRows(options);
    ASSERT_EQ(rows.size(), 40u);
    const DataSetTable t = parseDataSetTable(formatDataSetTable(rows, true), true);
    ASSERT_FALSE(t.rowError);
    ASSERT_FALSE(t.kdcMissing);
    ASSERT_EQ(t.rows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const KinDataRec& a = rows[i];
        const KinDataRec& b = t.rows[i];
        EXPECT_EQ(a.filename, b.filename);
        EXPECT_EQ(a.typ, b.typ);
        EXPECT_EQ(a.t0, b.t0);
        EXPECT_EQ(a.trB, b.trB);
        EXPECT_EQ(a.hp, b.hp);
        EXPECT_EQ(a.ks_1, b.ks_1);
        EXPECT_EQ(a.r, b.r);
        EXPECT_EQ(a.kdc, b.kdc);
    }
}

}  // namespace
}  // namespace kinetra
