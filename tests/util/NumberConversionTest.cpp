// The number conversion of configuration values and multi-value texts.

#include "util/NumberConversion.h"

#include "support/PrintQString.h"
#include "util/ErrorFlag.h"

#include <QString>

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

namespace {

struct ValCase {
    const char* text;
    double expected;
};

class ValTest : public ::testing::TestWithParam<ValCase> {};

TEST_P(ValTest, LongestLeadingNumber) {
    EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(GetParam().text)), GetParam().expected)
        << GetParam().text;
}

// Spaces, tabs and newlines are skipped anywhere ("1 5" gives 15, "- 4" gives -4); D works as an
// exponent letter; an incomplete exponent is dropped; a second point or a comma ends the number;
// and 1e-400 underflows to 0.
const ValCase kValCases[] = {
    {"15", 15},         {"15 kV", 15},
    {"kV", 0},          {"", 0},
    {"1 5", 15},        {" \t1\n2 ", 12},
    {"-2.5", -2.5},     {"+3", 3},
    {"- 4", -4},        {".5", 0.5},
    {" .5", 0.5},       {"5.", 5},
    {".", 0},           {"-", 0},
    {"--5", 0},         {"1.5E3", 1500},
    {"1.5e-3", 0.0015}, {"2D2", 200},
    {"2d+2", 200},      {"1e", 1},
    {"1e+", 1},         {"1.2.3", 1.2},
    {"1,5", 1},         {"12abc", 12},
    {"0.1", 0.1},       {"007.50", 7.5},
    {"1e-400", 0},      {"0e999999999999", 0},
    {"&HFF", 255},      {"&hff", 255},
    {"&H7FFF", 32767},  {"&HFFFF", -1},
    {"&H10000", 65536}, {"&HFFFFFFFF", -1},
    {"&H", 0},          {"&HG", 0},
    {"&O17", 15},       {"&o177777", -1},
    {"&O18", 1},        {"& H10", 16},
    {"&X10", 0},        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
};

INSTANTIATE_TEST_SUITE_P(Cases, ValTest, ::testing::ValuesIn(kValCases));

// Decimal values beyond the double range, and a hex value wider than 32 bits, throw RuntimeFailure
// carrying the Overflow number.
TEST(Val, TooLargeIsAnOverflowFailure) {
    for (const char* text : {"1e309", "-1e400", "1e99999999999999999999", "&H100000000"}) {
        try {
            Val(QString::fromUtf8(text));
            ADD_FAILURE() << text << " gave no failure";
        } catch (const RuntimeFailure& failure) {
            EXPECT_EQ(failure.number, errors::Overflow.number) << text;
        }
    }
}

// The German locale uses a decimal comma, yet Val still reads "1.5" as 1.5 and stops "1,5" at the
// comma; the C locale is restored afterwards for later tests.
TEST(Val, PointIsTheSeparatorWhateverTheLocale) {
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (german == nullptr) {
        GTEST_SKIP() << "no German locale installed";
    }
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("1.5")), 1.5);
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("1,5")), 1.0);
    std::setlocale(LC_ALL, "C");
}

// CSng keeps -3e38, flushes 1e-50 to zero, and throws RuntimeFailure beyond the float range of
// about ±3.4e38.
TEST(CSng, SinglePrecisionRange) {
    EXPECT_EQ(CSng(0.1), 0.1f);
    EXPECT_EQ(CSng(-3e38), -3e38f);
    EXPECT_EQ(CSng(1e-50), 0.0f);
    EXPECT_THROW(CSng(1e39), RuntimeFailure);
    EXPECT_THROW(CSng(-1e39), RuntimeFailure);
}

} // namespace
