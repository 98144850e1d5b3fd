/*
 * Checks MiscDifferenceIsSmall against a table of cases and checks how it reports overflow. Each
 * test holds a FakePlatform, so message boxes are recorded in ui.messages instead of shown, and
 * the error flag shows whether a failure was reported.
 */
#include "util/Comparisons.h"

#include "support/FakePlatform.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

TEST(MiscDifferenceIsSmall, ComparesTheRelativeDifferenceStrictly) {
    FakePlatform ui;
    struct Case {
        float a;
        float b;
        float tolerance;
        bool small;
    };
    // The comparison is strict: a difference of 1 on 100 fails at 0.01 and passes at 0.0101, and
    // equal values fail at tolerance 0, yet two zeros count as small for any tolerance, even -1.
    const Case cases[] = {
        {0, 0, 0, true},      {0, 0, -1, true}, {100, 101, 0.01f, false}, {100, 101, 0.0101f, true},
        {0, 5, 2, true},      {0, 5, 1, false}, {5, 0, 1.5f, true},       {-2, 2, 2, false},
        {-2, 2, 2.01f, true}, {1, 1, 0, false}, {1, 1, 1e-30f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MiscDifferenceIsSmall(c.a, c.b, c.tolerance), c.small)
            << c.a << " " << c.b << " " << c.tolerance;
        EXPECT_FALSE(ErrorIsSet());
    }
}

// A relative difference between 1e-30 and 1e30 leaves single-precision range, so the call returns
// false, sets the flag and shows one box titled with the function's name.
TEST(MiscDifferenceIsSmall, ADifferenceBeyondSinglePrecisionIsAnOverflow) {
    FakePlatform ui;
    EXPECT_FALSE(MiscDifferenceIsSmall(1e-30f, 1e30f, 1));
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("MiscDifferenceIsSmall"));
}
