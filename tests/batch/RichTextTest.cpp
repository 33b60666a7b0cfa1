// Rich Text Format reading and writing of batch jobs and result tables.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "batch/BatchJob.h"
#include "batch/RichText.h"
#include "common/TextDecoding.h"

namespace kinetra {
namespace {

// Reads a fixture's raw bytes from the batch subfolder of the test data directory.
std::string fixture(const std::string& name) {
    return readFileBytes(std::string(KINETRA_TEST_DATA_DIR) + "/batch/" + name);
}

// Drops the bold flags, so cases compare text only.
std::vector<std::string> texts(const std::vector<RtfParagraph>& paragraphs) {
    std::vector<std::string> out;
    for (const RtfParagraph& p : paragraphs) out.push_back(p.text);
    return out;
}

TEST(RichText, WrittenDocumentReadsBackToTheSameLines) {
    // Braces, backslashes, text that looks like control words, empty and tab-led paragraphs and
    // digits after a control word must all survive writing and reading, bold flags included.
    const std::vector<RtfParagraph> lines = {
        {"Job of 3 May {calibration} C:\\data\\run", true},
        {"#\tk1 [1/s]", true},
        {"Probe \xc3\xa4\xc3\x9f \xce\xb1-Pinen\t 1.013E-0003", false},
        {"", false},
        {" leading blank and trailing tab\t", false},
        {"12345 digits after a control word", false},
        {"\xe6\xbc\xa2\xe5\xad\x97 \xf0\x9f\x98\x8a \xe2\x82\xac \\u123 {\\par}", false},
        {"\tstarts with a tab", false},
        {"bold again", true},
    };
    const std::string doc = writeRtf(lines);
    EXPECT_TRUE(looksLikeRtf(doc));
    EXPECT_EQ(readRtf(doc), lines);
    // Only 7-bit characters in the document itself.
    for (char c : doc) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);

    // An empty paragraph list writes a document that reads back as no paragraphs.
    EXPECT_TRUE(readRtf(writeRtf({})).empty());
    // A font name cannot break the font table.
    EXPECT_EQ(texts(readRtf(writeRtf({{"x", false}}, "Bad;}{\\Font", 40))),
              std::vector<std::string>{"x"});
}

TEST(RichText, ReadsDocumentsOfCommonWordProcessors) {
    // Fixtures saved by word processors; only paragraph counts and selected texts are checked.
    const std::vector<RtfParagraph> simple = readRtf(fixture("simple_editor.rtf"));
    ASSERT_EQ(simple.size(), 4u);
    EXPECT_EQ(simple[0].text, "Serie 3 \xe2\x80\x93 Enantiomere");
    EXPECT_EQ(simple[2].text.substr(0, 17), "Probe \xc3\xa4\xc3\x9f 1\t1.5\t");
    EXPECT_EQ(simple[3].text.substr(0, 10), "Probe {2}\t");

    const std::vector<RtfParagraph> table = readRtf(fixture("table_document.rtf"));
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0].text, "Isomerisierung \xe2\x80\x93 Charge 7 Labor");
    // Bold is tracked per paragraph.
    EXPECT_TRUE(table[0].bold);
    EXPECT_FALSE(table[1].bold);
    EXPECT_EQ(table[1].text, "Probe\tt0\ttA\ttB\twh1\twh2\tA\tB\tA/B\th1\thp\th2\tN1\tN2");
    // Table cells become tab-separated fields, one line per table row.
    EXPECT_EQ(table[2].text, "E-\xce\xb8-7a\t1.2\t8.4\t9.9\t12\t14\t1\t1.2\t0.8\t100\t18\t80\t5000\t5200");
    EXPECT_EQ(table[3].text, "Z-7b\t1.2\t8.5\t10.1\t12\t15\t1\t1\t1\t95\t15\t100\t5100\t5300");

    const std::vector<RtfParagraph> unicode = readRtf(fixture("unicode_document.rtf"));
    ASSERT_EQ(unicode.size(), 4u);
    EXPECT_EQ(unicode[0].text,
              "Reaktion A\xe2\x86\x92" "B, Messreihe \xe2\x80\x9cK\xc3\xb6ln\xe2\x80\x9d");
    EXPECT_EQ(unicode[2].text.substr(0, 11), "\xf0\x9f\x98\x8a Probe\t");
    EXPECT_EQ(unicode[3].text.substr(0, 11), "\xe8\x80\x80Probe\\2\t");

    // Each is a job that reads without error.
    for (const auto& [name, reaction] :
         {std::pair{"simple_editor.rtf", false}, {"table_document.rtf", false},
          {"unicode_document.rtf", true}}) {
        const std::vector<std::string> lines = texts(readDocumentParagraphs(fixture(name)));
        const std::vector<std::string_view> views(lines.begin(), lines.end());
        const BatchReadResult read = readBatchJob(views, reaction);
        EXPECT_FALSE(read.error) << name;
        EXPECT_EQ(read.rows.size(), 2u) << name;
    }
}

TEST(RichText, EscapesAndCodePages) {
    struct Case {
        const char* what;
        std::string rtf;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Windows-1252 by default", "{\\rtf1\\ansi \\'80\\'e9\\par}", {"\xe2\x82\xac\xc3\xa9"}},
        {"Cyrillic code page", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'ee\\'e1\\'e0\\par}",
         {"\xd0\x9f\xd1\x80\xd0\xbe\xd0\xb1\xd0\xb0"}},
        {"Central European code page", "{\\rtf1\\ansi\\ansicpg1250 \\'9a\\'e8\\par}", {"\xc5\xa1\xc4\x8d"}},
        {"unknown code page", "{\\rtf1\\ansi\\ansicpg99 \\'e9\\par}", {"\xc3\xa9"}},
        {"UTF-8 code page", "{\\rtf1\\ansi\\ansicpg65001 \\'c3\\'a9x\\par}", {"\xc3\xa9x"}},
        {"uN with fallback", "{\\rtf1 \\u233\\'e9a\\par}", {"\xc3\xa9" "a"}},
        {"uc2 fallback", "{\\rtf1\\uc2 \\u233 ab c\\par}", {"\xc3\xa9 c"}},
        {"uc0 no fallback", "{\\rtf1\\uc0 \\u233 ab\\par}", {"\xc3\xa9" "ab"}},
        {"negative uN", "{\\rtf1 \\u-3913?\\par}", {"\xef\x82\xb7"}},
        {"line and tab", "{\\rtf1 a\\tab b\\line c\\par}", {"a\tb", "c"}},
        {"backslash line end is a paragraph", "{\\rtf1 a\\\nb}", {"a", "b"}},
        {"escaped braces", "{\\rtf1 \\{x\\}\\\\\\par}", {"{x}\\"}},
        {"last paragraph without par", "{\\rtf1 a\\par b}", {"a", "b"}},
        {"raw line ends are no text", "{\\rtf1 a\r\nb\\par}", {"ab"}},
        {"ignorable destination", "{\\rtf1 {\\*\\unknown x}y{\\*\\foo{\\bar z}}\\par}", {"y"}},
        {"binary data", "{\\rtf1 a{\\pict\\bin4 }}{x}b\\par}", {"ab"}},
        {"text after the document", "{\\rtf1 a\\par}junk\\par", {"a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(readRtf(c.rtf)), c.lines) << c.what;
}

TEST(RichText, SurvivesHostileInput) {
    // 100000 nested groups, whether closed or not, must still read to their text.
    const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "deep" +
                             std::string(100000, '}') + "\\par after}";
    EXPECT_EQ(texts(readRtf(deep)), (std::vector<std::string>{"deep", "after"}));
    const std::string unclosed = "{\\rtf1 " + std::string(100000, '{') + "x";
    EXPECT_EQ(texts(readRtf(unclosed)), std::vector<std::string>{"x"});

    const char* const broken[] = {
        "{\\rtf1 a}}}}}}",
        "}}}{\\rtf1 a",
        "{\\rtf1 \\'",
        "{\\rtf1 \\'4",
        "{\\rtf1 \\'zz",
        "{\\rtf1 \\u",
        "{\\rtf1 \\u-",
        "{\\rtf1 \\u99999999999999999999999999 x",
        "{\\rtf1 \\u-99999999999999999999\\uc99999999999 x",
        "{\\rtf1 \\bin999999999999999999 x",
        "{\\rtf1 \\bin-5 x",
        "{\\rtf1 \\u55357 \\par \\u56842 x",
        "{\\rtf1 \\",
        "\\",
        "",
    };
    for (const char* text : broken) (void)readRtf(text);
    EXPECT_EQ(texts(readRtf("{\\rtf1 \\u99999999999999999999 ?x}")),
              std::vector<std::string>{"\xef\xbf\xbdx"});
    // A 100000-letter control word is skipped as a whole.
    const std::string longWord = "{\\rtf1 \\" + std::string(100000, 'a') + " text}";
    EXPECT_EQ(texts(readRtf(longWord)), std::vector<std::string>{"text"});

    // Random bytes and random markup soup: no crash, and every line is valid UTF-8.
    std::mt19937 random(12345);
    const std::string alphabet = "{}\\'*uc0123456789abpr -\t\r\n\x80\xff\xc3";
    for (int round = 0; round < 2000; ++round) {
        std::string junk = "{\\rtf1 ";
        const int length = static_cast<int>(random() % 400);
        for (int i = 0; i < length; ++i)
            junk += round % 2 ? static_cast<char>(random() % 256)
                              : alphabet[random() % alphabet.size()];
        for (const std::string& line : texts(readRtf(junk)))
            EXPECT_EQ(decodeText(line), line) << "round " << round;
    }
}

TEST(RichText, PlainTextFilesByByteOrderMarkAndLineEnds) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"UTF-16 LE", std::string("\xff\xfe" "a\0\t\0\xe4\0\r\0\n\0b\0", 14), {"a\t\xc3\xa4", "b"}},
        {"UTF-16 BE", std::string("\xfe\xff\0a\0\r\0b", 8), {"a", "b"}},
        {"UTF-8 BOM", "\xef\xbb\xbf\xc3\xa4\nb\n", {"\xc3\xa4", "b"}},
        {"8-bit code page", "\xe4\xdf\rx\r", {"\xc3\xa4\xc3\x9f", "x"}},
        {"RTF after a UTF-8 BOM", "\xef\xbb\xbf{\\rtf1 a\\par}", {"a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(readDocumentParagraphs(c.bytes)), c.lines) << c.what;
}

TEST(ExampleJobs, ReadAndEvaluateWithEveryRowGood) {
    const struct {
        const char* file;
        BatchKind kind;
    } examples[] = {{"enantiomerization.txt", BatchKind::Enantiomerization},
                    {"isomerization.txt", BatchKind::Isomerization},
                    {"isomerization.rtf", BatchKind::Isomerization},
                    {"reaction.txt", BatchKind::Reaction}};
    // Each example job must import without error, hold at least four rows and, run with down true,
    // give a good row with positive kdc throughout.
    for (const auto& e : examples) {
        const std::string bytes = readFileBytes(std::string(KINETRA_EXAMPLES_DIR) + "/batch/" + e.file);
        const std::vector<std::string> lines = texts(readDocumentParagraphs(bytes));
        SharedState state;
        // ImportBatchJob returns the error flag; reaction mode is used only for the reaction
        // example.
        const bool error = ImportBatchJob(state, std::vector<std::string_view>(lines.begin(), lines.end()),
                                          e.kind == BatchKind::Reaction);
        EXPECT_FALSE(error) << e.file;
        EXPECT_GE(state.DDataLength, 4) << e.file;
        RunBatchJob(state, e.kind, true);
        for (const KinDataRec& r : state.DData) {
            EXPECT_TRUE(r.good) << e.file << ": " << r.filename;
            EXPECT_GT(r.kdc, 0) << e.file << ": " << r.filename;
        }
    }
}

}  // namespace
}  // namespace kinetra
