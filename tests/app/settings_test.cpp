// The settings file format, the integer rule of its values, and the About window's
// memory figures.
#include <gtest/gtest.h>

#include <QLocale>

#include "app/Settings.h"
#include "app/SystemInfo.h"
#include "app/Version.h"

using namespace kinetra;

// Section and key names match regardless of case, and blanks around keys and values are dropped,
// so " top = 12 " is read as "12"; the three-argument form returns its default for a missing key.
TEST(IniFile, LooksUpKeysIgnoringCaseAndBlanks) {
    const IniFile ini = IniFile::fromText(QStringLiteral("\xFEFF; comment\r\n[Position]\r\n  top = 12 \r\n"
                                                         "Left=3\r\n\r\n[directories]\r\nDir1=/home/a b/\xE4\r\n"));
    EXPECT_EQ(ini.value("Position", "Top").value_or("?"), "12");
    EXPECT_EQ(ini.value("POSITION", "left").value_or("?"), "3");
    EXPECT_EQ(ini.value("Directories", "Dir1").value_or("?"), QStringLiteral("/home/a b/\xE4"));
    EXPECT_FALSE(ini.value("Position", "Height").has_value());
    EXPECT_EQ(ini.value("Position", "Height", "610"), "610");
    EXPECT_FALSE(ini.value("Missing", "Top").has_value());
    // A key of another section is not found in this one.
    EXPECT_FALSE(ini.value("Position", "Dir1").has_value());
}

// setValue replaces an existing key in place and appends a new key after the section's last key,
// ahead of the blank line. A new section is appended at the end after a blank line, and comments
// and unknown keys are kept.
TEST(IniFile, WritingKeepsUnknownLinesAndAppendsNewKeysInOrder) {
    IniFile ini = IniFile::fromText("; user note\n[Position]\nTop=5\nCustom=x\n\n[Other]\nA=1\n");
    ini.setValue("Position", "Left", "7");
    ini.setValue("Position", "Top", "6");
    ini.setValue("Directories", "Dir1", "/tmp");
    EXPECT_EQ(ini.toText(),
              "; user note\n[Position]\nTop=6\nCustom=x\nLeft=7\n\n[Other]\nA=1\n\n[Directories]\nDir1=/tmp\n");

    IniFile fresh;
    fresh.setValue("Position", "Top", "1");
    fresh.setValue("Position", "Left", "2");
    fresh.setValue("Directories", "Dir1", "");
    EXPECT_EQ(fresh.toText(), "[Position]\nTop=1\nLeft=2\n\n[Directories]\nDir1=\n");
    // Text that is written out and read back writes the same text again.
    EXPECT_EQ(IniFile::fromText(fresh.toText()).toText(), fresh.toText());
}

// Only a plain decimal number is accepted, with an optional sign and surrounding blanks, within
// int range; both int limits pass and one beyond fails.
TEST(SettingsInteger, AcceptsDecimalIntegersOnly) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"0", 0},
        {"610", 610},
        {" -1 ", -1},
        {"+2", 2},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"abc", std::nullopt},
        {"12px", std::nullopt},
        {"1.5", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseSettingsInteger(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(MemoryStatus, FromMemInfo) {
    const MemoryStatus s = parseMemInfo("MemTotal:       16000000 kB\nMemFree:  1000 kB\n"
                                        "MemAvailable:    4000000 kB\nBuffers: 5 kB\n");
    ASSERT_TRUE(s.valid);
    EXPECT_EQ(s.totalBytes, 16000000LL * 1024);
    // The load is the used share of the total: 16000000 - 4000000 = 12000000 of 16000000 kB gives
    // 75.
    EXPECT_EQ(s.loadPercent, 75);
    // Older kernels: free + buffers + cached stand in for the available memory.
    const MemoryStatus old = parseMemInfo("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 100 kB\nCached: 300 kB\n");
    ASSERT_TRUE(old.valid);
    // 100 + 100 + 300 = 500 kB available of 1000 kB gives a load of 50.
    EXPECT_EQ(old.loadPercent, 50);
    EXPECT_FALSE(parseMemInfo("garbage").valid);
    // Text without fields, and a zero total, both give an invalid status.
    EXPECT_FALSE(parseMemInfo("MemTotal: 0 kB\nMemAvailable: 0 kB\n").valid);
}

TEST(MemoryStatus, Formats) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Bytes are divided by 1024 and truncated, so 1023 bytes show as 0 KB; digit grouping follows
    // the default QLocale.
    EXPECT_EQ(formatPhysicalMemory(16000000LL * 1024), "16,000,000 KB");
    EXPECT_EQ(formatPhysicalMemory(1023), "0 KB");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(formatPhysicalMemory(1234567LL * 1024), "1.234.567 KB");
    // The default is reset to the C locale, so the load check and any later test do not depend on
    // the German grouping.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(formatMemoryLoad(37), "37 %");
}

// Pins the exact version text, so this test must be updated whenever the program version changes.
TEST(Version, TextFromTheProgramVersion) { EXPECT_EQ(versionText(), "Version 3.1.0.1"); }
