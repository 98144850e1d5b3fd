/*
 * Tests the sort helpers, which write sorted copies into output vectors and leave their inputs as
 * they were. The integer sort also gives each sorted value's one-based position in the input. The
 * real and string sorts order a key vector and move a companion vector with it: mode 1 sorts
 * ascending, mode 2 descending, and other modes copy. A count larger than a vector raises the
 * error flag and a message titled after the function.
 */
#include "util/Sorting.h"

#include "support/FakePlatform.h"
#include "support/PrintQString.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

#include <vector>

using Shorts = std::vector<short>;
using Floats = std::vector<float>;

// order[i] is the one-based input position of the i-th sorted value: in {3, 1, 2}, 1 was at 2, 2
// at 3 and 3 at 1. The outputs start filled with 99, so any slot left unwritten would show.
TEST(MiscSortIntegerArray, GivesASortedCopyAndThePositionsBeforeSorting) {
    FakePlatform ui;
    struct Case {
        Shorts input;
        Shorts sorted;
        Shorts order;
    };
    const Case cases[] = {
        {{3, 1, 2}, {1, 2, 3}, {2, 3, 1}},
        {{2, 2, 1}, {1, 2, 2}, {3, 2, 1}}, // the two 2s change their order
        {{5}, {5}, {1}},
        {{-1, 7, -9, 0}, {-9, -1, 0, 7}, {3, 1, 4, 2}},
    };
    for (const Case& c : cases) {
        const Shorts before = c.input;
        Shorts sorted(c.input.size(), 99);
        Shorts order(c.input.size(), 99);
        MiscSortIntegerArray(static_cast<int>(c.input.size()), c.input, sorted, order);
        EXPECT_EQ(sorted, c.sorted);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(c.input, before);
        EXPECT_FALSE(ErrorIsSet());
    }
}

// Each key keeps its companion: keys {1, 3, 2} with {10, 30, 20} under mode 2 become {3, 2, 1} and
// {30, 20, 10}.
TEST(MiscSortRealArray, SortsByKeysInEitherDirectionCarryingTheCompanions) {
    FakePlatform ui;
    struct Case {
        short mode;
        Floats keys;
        Shorts companions;
        Floats sortedKeys;
        Shorts sortedCompanions;
    };
    const Case cases[] = {
        {2, {1, 3, 2}, {10, 30, 20}, {3, 2, 1}, {30, 20, 10}},
        {1, {1, 3, 2}, {10, 30, 20}, {1, 2, 3}, {10, 20, 30}},
        {1, {2, 2, 1}, {1, 2, 3}, {1, 2, 2}, {3, 2, 1}}, // not stable
        {2, {1, 1, 2}, {1, 2, 3}, {2, 1, 1}, {3, 2, 1}},
        {3, {3, 1, 2}, {1, 2, 3}, {3, 1, 2}, {1, 2, 3}}, // other modes only copy
        {1, {4}, {7}, {4}, {7}},
    };
    for (const Case& c : cases) {
        Floats sortedKeys(c.keys.size());
        Shorts sortedCompanions(c.keys.size());
        MiscSortRealArray(c.mode, static_cast<int>(c.keys.size()), c.companions, sortedCompanions,
                          c.keys, sortedKeys);
        EXPECT_EQ(sortedKeys, c.sortedKeys) << "mode " << c.mode;
        EXPECT_EQ(sortedCompanions, c.sortedCompanions) << "mode " << c.mode;
    }
}

// The texts follow their keys 3, 1, 2, so cherry, which has key 1, comes first. The const input
// still starts with apple.
TEST(MiscSortStringArray, OrdersTheTextsByTheirKeysNotAlphabetically) {
    FakePlatform ui;
    const std::vector<QString> texts{"apple", "cherry", "banana"};
    const Floats keys{3, 1, 2};
    std::vector<QString> sortedTexts(3);
    Floats sortedKeys(3);
    MiscSortStringArray(1, 3, texts, sortedTexts, keys, sortedKeys);
    EXPECT_EQ(sortedTexts, (std::vector<QString>{"cherry", "banana", "apple"}));
    EXPECT_EQ(sortedKeys, (Floats{1, 2, 3}));
    EXPECT_EQ(texts[0], QStringLiteral("apple"));
}

// A count of 3 with two-element vectors is refused, and the outputs keep their zeros.
TEST(Sorts, ACountBeyondTheListsIsReportedAndLeavesTheOutputsAlone) {
    FakePlatform ui;
    const Shorts input{3, 1};
    Shorts sorted{0, 0};
    Shorts order{0, 0};
    MiscSortIntegerArray(3, input, sorted, order);
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("MiscSortIntegerArray"));
    EXPECT_EQ(sorted, (Shorts{0, 0}));

    Floats keys{1, 2};
    Floats sortedKeys{0};
    Shorts companions{1, 2};
    Shorts sortedCompanions{0, 0};
    // The count fits the keys, but sortedKeys has only one slot, which is also reported.
    MiscSortRealArray(1, 2, companions, sortedCompanions, keys, sortedKeys);
    EXPECT_EQ(ui.messages.shown.back().title, QStringLiteral("MiscSortRealArray"));

    MiscSortIntegerArray(0, input, sorted, order);
    EXPECT_FALSE(ErrorIsSet()) << "a count of 0 sorts nothing";
}
