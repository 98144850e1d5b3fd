/*
 * Checks the lookup functions IPOS1 to IPOS4, which search the first count entries of a list and
 * return the 1-based position of the first match, or 0. IPOS1 matches text without regard to case
 * or surrounding spaces, IPOS2 and IPOS3 use exact equality, and IPOS4 compares first letters. A
 * count past the list's end is a reported failure, while not finding a value is not.
 * MiscStringsAreSame is checked for the same text rule as IPOS1.
 */
#include "util/Lookups.h"

#include "support/FakePlatform.h"
#include "support/PrintQString.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
const std::vector<QString> kXraySymbols{"ka", "kb", "la", "lb", "ma", "mb"};
// Fifteen element symbols in atomic-number order, so "Si" is entry 14 and "H" entry 1.
const std::vector<QString> kSymbols{"H", "He", "Li", "Be", "B",  "C",  "N", "O",
                                    "F", "Ne", "Na", "Mg", "Al", "Si", "P"};
} // namespace

TEST(IPOS1, FindsTheFirstEntryIgnoringCaseAndSurroundingSpaces) {
    FakePlatform ui;
    const int n = static_cast<int>(kSymbols.size());
    struct Case {
        int count;
        QString text;
        short expected;
    };
    // Only spaces are trimmed, so a tab or an inner space prevents a match; a count of 0 or below
    // finds nothing, and a count of 13 stops just before Si.
    const Case cases[] = {
        {n, "Si", 14},  {n, "SI", 14},  {n, "si", 14}, {n, "sI", 14}, {n, "  Si  ", 14},
        {n, "\tSi", 0}, {n, "Si\t", 0}, {n, "S i", 0}, {n, "Xx", 0},  {0, "H", 0},
        {-3, "H", 0},   {13, "Si", 0},  {n, "h", 1},   {n, "", 0},
    };
    for (const Case& c : cases) {
        // The flag is set before each call, so the check after it shows the lookup clears the flag
        // even when it finds nothing.
        SetError();
        EXPECT_EQ(IPOS1(c.count, c.text, kSymbols), c.expected) << c.text.toStdString();
        EXPECT_FALSE(ErrorIsSet()) << "not found is no error";
    }
    EXPECT_TRUE(ui.messages.shown.empty());

    const std::vector<QString> twice{"PET", "LIF", " pet "};
    EXPECT_EQ(IPOS1(3, "pet", twice), 1) << "the first match wins";
    const std::vector<QString> blanks{"a", "  "};
    // Trimming turns "  " into an empty text, so the empty search text matches entry 2.
    EXPECT_EQ(IPOS1(2, "", blanks), 2) << "an empty text matches an entry of spaces";
}

TEST(IPOS1, ACountBeyondTheListIsARunTimeFailure) {
    FakePlatform ui;
    // Count 7 with six entries gives 0 and one Critical box titled IPOS1 saying "Subscript out of
    // range"; IPOS2 with count 3 on two entries reports under its own name.
    EXPECT_EQ(IPOS1(7, "zz", kXraySymbols), 0);
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("IPOS1"));
    EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(ui.messages.shown[0].text, QStringLiteral("Subscript out of range"));

    const std::vector<short> shorts{1, 2};
    EXPECT_EQ(IPOS2(3, 9, shorts), 0);
    EXPECT_EQ(ui.messages.shown.back().title, QStringLiteral("IPOS2"));
}

TEST(IPOS2, FindsTheFirstEqualInteger) {
    FakePlatform ui;
    const std::vector<short> list{5, -2, 7, -2};
    // -2 appears at entries 2 and 4, and the first one wins.
    EXPECT_EQ(IPOS2(4, -2, list), 2);
    EXPECT_EQ(IPOS2(4, 7, list), 3);
    EXPECT_EQ(IPOS2(2, 7, list), 0) << "only entries 1 to count are searched";
    EXPECT_EQ(IPOS2(0, 5, list), 0);
}

TEST(IPOS3, MatchesOnlyTheExactSinglePrecisionValue) {
    FakePlatform ui;
    const std::vector<float> list{0.5f, 0.1f, 2.0f};
    EXPECT_EQ(IPOS3(3, 0.1f, list), 2);
    // The next float above 0.1f differs by one unit in the last place and still misses; converting
    // the double 0.1 to float gives exactly 0.1f, so it is found.
    EXPECT_EQ(IPOS3(3, std::nextafter(0.1f, 1.0f), list), 0) << "no tolerance";
    EXPECT_EQ(IPOS3(3, static_cast<float>(0.1), list), 2);
    EXPECT_EQ(IPOS3(-1, 0.5f, list), 0);
}

TEST(IPOS4, ComparesTheFirstLetterOnly) {
    FakePlatform ui;
    // Only the first letter counts, so "kb" finds "ka" at 1 and not "kb" at 2; " Mx" has its
    // leading space skipped and finds "ma" at 5.
    EXPECT_EQ(IPOS4(6, "kb", kXraySymbols), 1);
    EXPECT_EQ(IPOS4(6, "KB", kXraySymbols), 1);
    EXPECT_EQ(IPOS4(6, " Mx", kXraySymbols), 5);
    EXPECT_EQ(IPOS4(6, "z", kXraySymbols), 0);
    EXPECT_EQ(IPOS4(0, "k", kXraySymbols), 0);
}

TEST(MiscStringsAreSame, IgnoresCaseAndSurroundingSpacesOnly) {
    FakePlatform ui;
    struct Case {
        QString a;
        QString b;
        bool same;
    };
    const Case cases[] = {
        {"", "   ", true},       {"LiF", " lif ", true}, {"Li F", "LiF", false},
        {"LiF", "\tLiF", false}, {"PET", "PETH", false}, {"ß", "ß", true},
    };
    for (const Case& c : cases) {
        SetError();
        EXPECT_EQ(MiscStringsAreSame(c.a, c.b), c.same) << c.a.toStdString();
        EXPECT_FALSE(ErrorIsSet());
    }
}
