#include "util/NumberText.h"

#include <gtest/gtest.h>

TEST(NumberText, WritesTheShortestFormWithABlankOrAMinusInFront) {
    struct Case {
        QString text;
        QString expected;
    };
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
