/*
 * Tests for the fixed-width number formatting helpers: templates built from a width and a decimal
 * count, rounding by template, padded fields, and the MiscAutoFormat family, which picks its
 * decimals from the magnitude of the value and reports values that are not finite. Each table of
 * cases goes through ExpectAll, which compares the produced text with the expected text and names
 * a failing case by its index. Tests that can raise a message build a FakePlatform first, so shown
 * messages are captured and can be checked. The error flag is read through ErrorIsSet after the
 * calls.
 */
#include "util/NumberFormat.h"

#include "support/FakePlatform.h"
#include "support/PrintQString.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
// The actual text is computed while the initializer list is built, so every call in a table has
// run before ExpectAll compares anything.
struct TextCase {
    QString actual;
    QString expected;
};

// Compares the pairs in order and tags a failure with its zero-based index, since the cases carry
// no names of their own.
void ExpectAll(std::initializer_list<TextCase> cases) {
    int i = 0;
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << "case " << i;
        ++i;
    }
}
} // namespace

// The number in the name is the total width: the point takes one place, the decimals follow it and
// '#' fills what is left, so width 8 with 6 decimals leaves 8 - 1 - 6 = 1 placeholder. When the
// decimals fill every place but the point, no '#' remains.
TEST(NumberTemplates, HavePlaceholdersAPointAndTheDecimals) {
    ExpectAll({
        {NumberTemplate8(6), "#.000000"},
        {NumberTemplate8(0), "#######."},
        {NumberTemplate8(7), ".0000000"},
        {NumberTemplate10(5), "####.00000"},
        {NumberTemplate10(9), ".000000000"},
        {NumberTemplate12(6), "#####.000000"},
        {NumberTemplate12(0), "###########."},
    });
}

// With no decimals, 2.5 becomes '3.' and -2.5 becomes '-3.'. A result under one shows no digit
// before the point. -0.004 rounds to zero at two decimals and is shown without its sign. A carry
// such as 9.9999 to '10.000' grows past the template, and 1e20 is written out in full, so the
// template sets the decimals but does not cap the width.
TEST(FormatNumber, RoundsHalvesAwayFromZeroAndDropsTheLeadingZero) {
    ExpectAll({
        {FormatNumber(0.5, "#.000000"), ".500000"},
        {FormatNumber(123456.0, "#######."), "123456."},
        {FormatNumber(2.5, "#######."), "3."},
        {FormatNumber(-2.5, "#######."), "-3."},
        {FormatNumber(0.0, "#.00"), ".00"},
        {FormatNumber(1.005f, "#.00"), "1.01"},
        {FormatNumber(-0.004, "#.00"), ".00"},
        {FormatNumber(0.996, "#.00"), "1.00"},
        {FormatNumber(9.9999, "#.000"), "10.000"},
        {FormatNumber(1e20, "#######."), "100000000000000000000."},
        {FormatNumber(1.25e-8, "#.000000"), ".000000"},
        {FormatNumber(6e-7, "#.000000"), ".000001"},
    });
}

// FieldOf8 and FieldOf10 right-align, while FieldOf12 and FieldOf24 left-align. A text longer than
// the width comes back uncut, and an empty text becomes all blanks.
TEST(Fields, PadToTheWidthAndKeepALongerTextWhole) {
    ExpectAll({
        {FieldOf8("abc"), "     abc"},
        {FieldOf8("123456789"), "123456789"},
        {FieldOf10("x"), "         x"},
        {FieldOf12("abc"), "abc         "},
        {FieldOf24("Sym"), "Sym" + QString(21, ' ')},
        {FieldOf8(""), "        "},
    });
}

// Most results fill eight places with a leading blank, and a minus sign costs one decimal:
// 3.14159265 keeps five decimals but its negative keeps four. The band is chosen before rounding,
// so 99999.99 gets one decimal and then carries to '100000.0', which uses up the blank. Values too
// large for eight places, such as 12345678, come out wider.
TEST(MiscAutoFormat, TakesItsDecimalsFromTheMagnitudeBand) {
    FakePlatform ui;
    ExpectAll({
        {MiscAutoFormat(3.14159265f), " 3.14159"},
        {MiscAutoFormat(-3.14159265f), " -3.1416"},
        {MiscAutoFormat(0.0f), " .000000"},
        {MiscAutoFormat(250000.0f), " 250000."},
        {MiscAutoFormat(0.1f), " .100000"},
        {MiscAutoFormat(1.0f), " 1.00000"},
        {MiscAutoFormat(99999.99f), "100000.0"},
        {MiscAutoFormat(-0.25f), " -.25000"},
        {MiscAutoFormat(-12345.0f), " -12345."},
        {MiscAutoFormat(12345678.0f), "12345678."},
        {MiscAutoFormat(0.001234f), " .001234"},
        {MiscAutoFormat(10.0f), " 10.0000"},
        {MiscAutoFormat(999.9999f), "1000.000"},
        {MiscAutoFormat(1000.0f), " 1000.00"},
        {MiscAutoFormat(-100000.0f), "-100000."},
    });
    // None of these values is out of range, so no message may have been shown.
    EXPECT_TRUE(ui.messages.shown.empty());
}

TEST(MiscAutoFormat, OtherMembersFollowTheirOwnBands) {
    FakePlatform ui;
    ExpectAll({
        {MiscAutoFormatB(123.456f), "    123."},    {MiscAutoFormatB(0.005f), "    .005"},
        {MiscAutoFormatB(-1.5f), "   -1.50"},       {MiscAutoFormatA(0.001f), "  .00100"},
        {MiscAutoFormatA(-5.0f), " -5.0000"},       {MiscAutoFormatA(50000.0f), " 50000.0"},
        {MiscAutoFormatC(0.001f), ".0010000"},      {MiscAutoFormatC(-0.05f), "-.050000"},
        {MiscAutoFormatC(0.5f), " .500000"},        {MiscAutoFormatM(0.005f), ".005000000"},
        {MiscAutoFormatM(-2.0f), " -2.000000"},     {MiscAutoFormatM(1234567.0f), "  1234567."},
        {MiscAutoFormatM(123456.0f), "  123456.0"}, {MiscAutoFormatD(1234.5), "1234.500000 "},
        {MiscAutoFormatD(-1234.5), "-1234.50000 "}, {MiscAutoFormatD(123456789.0), "123456789.0 "},
        {MiscAutoFormatD(-2e9), "-2000000000."},    {MiscAutoFormatI(-42), "     -42"},
        {MiscAutoFormatI(32767), "   32767"},       {MiscAutoFormatN(2.5f, 8), "      3."},
        {MiscAutoFormatN(2.5f, 0), "      3."},     {MiscAutoFormatN(2.5f, -1), "      3."},
        {MiscAutoFormatN(2.5f, 3), "   2.500"},     {MiscAutoFormatN(0.5f, 7), ".5000000"},
    });
}

TEST(MiscAutoFormat, ANonFiniteValueIsReportedUnderTheOperationsName) {
    FakePlatform ui;
    // Infinity gives an empty string and raises one critical message titled after the function
    // that was called.
    EXPECT_EQ(MiscAutoFormat(std::numeric_limits<float>::infinity()), QString());
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("MiscAutoFormat"));
    EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Critical);

    // A valid call right after the failure must format normally and leave the flag clear.
    EXPECT_EQ(MiscAutoFormat(1.0f), " 1.00000");
    EXPECT_FALSE(ErrorIsSet()) << "the next call clears the flag";
}

// The number of significant digits comes from the magnitude of the scale, whose sign is ignored:
// -0.5 and 0.5 give the same 123. With scale 0.5, 123.456 keeps three digits to give 123; scale 5
// keeps two of 0.012345 to give 0.012; scale 20 keeps one of 76 to give 80. -123.51 still rounds
// down to -124 because it is past the half.
TEST(MiscAutoFormatZ, RoundsToTheSignificantDigitsOfTheScale) {
    FakePlatform ui;
    struct Case {
        float scale;
        float value;
        float expected;
    };
    const Case cases[] = {
        {0.5f, 123.456f, 123.0f},       {0.5f, 0.0f, 0.0f},
        {0.5f, 123.5f, 124.0f},         {0.5f, -123.5f, -123.0f}, // halves upward
        {0.5f, -123.51f, -124.0f},      {20.0f, 76.0f, 80.0f},
        {5.0f, 0.012345f, 0.012f},      {0.0001f, 1.2345678f, 1.234568f},
        {0.001f, 1.2345678f, 1.23457f}, {0.05f, 99999.0f, 100000.0f},
        {1.0f, 0.1235f, 0.124f},        {-0.5f, 123.456f, 123.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MiscAutoFormatZ(c.scale, c.value), c.expected) << c.scale << " " << c.value;
    }
}

// A zero in either of the first two arguments gives the centred dash. Otherwise the value is shown
// rounded to the digits of its scale in eight places: 5.55 at scale 5 becomes '5.6', and 12345 at
// scale 20 becomes '10000.0'. With scale 0.5 and value 123.456, a second argument of 200 gives
// 'n.d.' where 1 gives '123.0'.
TEST(MiscAutoFormatQ, ShowsTheSignificantDigitsOrTheDashOrNd) {
    FakePlatform ui;
    ExpectAll({
        {MiscAutoFormatQ(0.0f, 1.0f, 5.0f), "    -   "},
        {MiscAutoFormatQ(1.0f, 0.0f, 5.0f), "    -   "},
        {MiscAutoFormatQ(0.5f, 200.0f, 123.456f), "    n.d."},
        {MiscAutoFormatQ(0.5f, 1.0f, 123.456f), "   123.0"},
        {MiscAutoFormatQ(0.5f, -200.0f, -123.456f), " -123.00"},
        {MiscAutoFormatQ(0.5f, -1.0f, -0.00123456f), " -.00123"},
        {MiscAutoFormatQ(0.5f, 0.0001f, 0.00123456f), "  .00123"},
        {MiscAutoFormatQ(5.0f, 1.0f, 5.55f), "     5.6"},
        {MiscAutoFormatQ(20.0f, 1.0f, 12345.0f), " 10000.0"},
        {MiscAutoFormatQ(0.5f, 1.0f, 1.5f), "    1.50"},
    });
}

// Extra digits are cut, not rounded: 123.456789 at four digits is 123.4, and 9999.99 at three is
// 9990, not 10000. A count of zero or less gives 0, and a count of 10 gives 1.234568 rather than
// ten digits. No case raises the error flag.
TEST(MiscSetSignificantDigits, CutsWithoutRounding) {
    FakePlatform ui;
    struct Case {
        short digits;
        double value;
        double expected;
    };
    const Case cases[] = {
        {4, 123.456789, 123.4}, {2, -0.0012345, -0.0012},  {0, 123.456, 0.0},
        {-1, 5.0, 0.0},         {3, 9999.99, 9990.0},      {10, 1.23456789, 1.234568},
        {1, 0.0, 0.0},          {2, 1234567.0, 1200000.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(MiscSetSignificantDigits(c.digits, c.value), c.expected)
            << c.digits << " " << c.value;
        EXPECT_FALSE(ErrorIsSet());
    }
}
