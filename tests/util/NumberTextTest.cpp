/*
 * Tests NumberText, which writes integers and floating values in their shortest form with a blank
 * in front of a value that is not negative, a minus in front of a negative one, and no zero before
 * the point. A second test checks that this output, Val's parsing and several formatting helpers
 * behave the same while a locale with a decimal comma is active.
 */
#include "util/NumberText.h"

#include "support/ScopedLocale.h"
#include "util/NumberConversion.h"
#include "util/NumberFormat.h"

#include <gtest/gtest.h>

TEST(NumberText, WritesTheShortestFormWithABlankOrAMinusInFront) {
    struct Case {
        QString text;
        QString expected;
    };
    // A float is written to float precision and a double to double precision, so 1/3 shows seven
    // digits as a float and fifteen as a double. Whole values such as 15.0f drop the point
    // entirely.
    const Case cases[] = {
        {NumberText(15), QStringLiteral(" 15")},
        {NumberText(0), QStringLiteral(" 0")},
        {NumberText(-2), QStringLiteral("-2")},
        {NumberText(static_cast<short>(-32768)), QStringLiteral("-32768")},
        {NumberText(6.09f), QStringLiteral(" 6.09")},
        {NumberText(0.5f), QStringLiteral(" .5")},
        {NumberText(-0.25), QStringLiteral("-.25")},
        {NumberText(15.0f), QStringLiteral(" 15")},
        {NumberText(0.1f), QStringLiteral(" .1")},
        {NumberText(1.0 / 3.0), QStringLiteral(" .333333333333333")},
        {NumberText(1.0f / 3.0f), QStringLiteral(" .3333333")},
        {NumberText(123456789.0), QStringLiteral(" 123456789")},
        {NumberText(static_cast<long long>(1000000)), QStringLiteral(" 1000000")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
}

// Messages, log lines and queries read and write numbers with a point on
// every desktop, the German one (decimal comma) included.
TEST(NumberText, NumbersAreTheSameUnderACommaLocale) {
    // The comma locale stays active for the whole test body.
    const ScopedLocale german(kGermanLocale);
    EXPECT_EQ(NumberText(6.09f), QStringLiteral(" 6.09"));
    EXPECT_EQ(NumberText(-1234.5), QStringLiteral("-1234.5"));
    EXPECT_EQ(NumberText(1234567), QStringLiteral(" 1234567"));
    EXPECT_EQ(Val(QStringLiteral("4.0267")), 4.0267);
    // Val reads only up to the comma, so '4,5' gives 4 rather than 4.5.
    EXPECT_EQ(Val(QStringLiteral("4,5")), 4.0);
    EXPECT_EQ(MiscAutoFormat(3.14159265f), QStringLiteral(" 3.14159"));
    EXPECT_EQ(MiscAutoFormatD(1234.5), QStringLiteral("1234.500000 "));
    EXPECT_EQ(MiscAutoFormatZ(0.5f, 123.456f), 123.0f);
    EXPECT_DOUBLE_EQ(MiscSetSignificantDigits(4, 123.456789), 123.4);
}
