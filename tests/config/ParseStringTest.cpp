// Splitting the comma-separated multi-value texts.

#include "support/PrintQString.h"

#include "config/CodeINIT.h"
#include "support/FakePlatform.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// One split case holds the text to split, how many entries to fill, and the three entries expected
// afterwards.
struct SplitCase {
    const char* name;
    const char* text;
    // Items beyond this count are ignored, and entries past the last item present are left as they
    // were.
    short count;
    std::array<const char*, 3> expected; // entries 1 to 3, starting as "old"
};

class ParseStringToStringTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ParseStringToStringTest, FillsEntriesInPlace) {
    FakePlatform fake;
    // Every entry starts as "old" so that an entry the parser skips can be told apart from one it
    // sets to empty.
    std::array<QString, 3> list{QStringLiteral("old"), QStringLiteral("old"),
                                QStringLiteral("old")};
    InitParseStringToString(QString::fromUtf8(GetParam().text), GetParam().count, list);
    EXPECT_FALSE(ErrorIsSet());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i], QString::fromUtf8(GetParam().expected[i])) << "entry " << i + 1;
    }
    EXPECT_TRUE(fake.messages.shown.empty());
}

// Items are split only at commas and kept verbatim, so "A, B" yields " B". An empty item still
// overwrites its entry: "A,," clears entries 2 and 3, while "A," clears only entry 2.
const SplitCase kSplitCases[] = {
    {"RestIgnoredBeyondCount", "A,B,C", 2, {"A", "B", "old"}},
    {"LaterEntriesKeepTheirValues", "A", 3, {"A", "old", "old"}},
    {"BlanksKept", "A, B", 3, {"A", " B", "old"}},
    {"EmptyItems", "A,,", 3, {"A", "", ""}},
    {"TrailingComma", "A,", 3, {"A", "", "old"}},
    {"LeadingComma", ",B", 3, {"", "B", "old"}},
    {"CommaOnly", ",", 1, {"", "old", "old"}},
};

// Each generated test takes its name from the case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, ParseStringToStringTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ParseStringToRealTest, ItemsThroughTheNumberConversion) {
    FakePlatform fake;
    std::array<float, 4> list{9, 9, 9, 9};
    // The empty item becomes 0, and "2 mm" reads as 2 through the number conversion. Count 3
    // leaves the fourth entry at 9.
    InitParseStringToReal(QStringLiteral("1.5,,2 mm"), 3, list);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_EQ(list, (std::array<float, 4>{1.5f, 0.0f, 2.0f, 9.0f}));
}

struct RefusedCase {
    const char* name;
    const char* text;
    short count;
    const char* message;
};

class ParseStringRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// Both parsers refuse the same input, leave the first entry unchanged and set the error flag. Each
// shows one exclamation box titled with its own function name.
TEST_P(ParseStringRefusedTest, WarnsAndLeavesTheList) {
    FakePlatform fake;
    std::array<QString, 2> texts{QStringLiteral("old"), QStringLiteral("old")};
    std::array<float, 2> numbers{7, 7};
    InitParseStringToString(QString::fromUtf8(GetParam().text), GetParam().count, texts);
    EXPECT_TRUE(ErrorIsSet());
    InitParseStringToReal(QString::fromUtf8(GetParam().text), GetParam().count, numbers);
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_EQ(texts[0], QStringLiteral("old"));
    EXPECT_EQ(numbers[0], 7.0f);
    ASSERT_EQ(fake.messages.shown.size(), 2u);
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitParseStringToString"));
    EXPECT_EQ(fake.messages.shown[1].title, QStringLiteral("InitParseStringToReal"));
    for (const auto& box : fake.messages.shown) {
        EXPECT_EQ(box.text, QString::fromUtf8(GetParam().message));
        EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
    }
}

// An empty text is reported before the count is checked, so "" with count 0 still says "Empty
// string".
const RefusedCase kRefusedCases[] = {
    {"EmptyText", "", 2, "Empty string"},
    {"EmptyTextBeforeCount", "", 0, "Empty string"},
    {"CountZero", "1,2", 0, "Array count is less than one"},
    {"CountNegative", "1,2", -3, "Array count is less than one"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ParseStringRefusedTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ParseStringTest, CountBeyondTheListIsARunTimeFailure) {
    FakePlatform fake;
    std::array<QString, 2> list;
    // Count 3 on a two-entry list fills entries up to the end of the list, so list[1] holds "b".
    // The third item then raises a critical "Subscript out of range" box.
    InitParseStringToString(QStringLiteral("a,b,c"), 3, list);
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_EQ(list[1], QStringLiteral("b"));
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text, QStringLiteral("Subscript out of range"));
    EXPECT_EQ(fake.messages.shown[0].icon, platform::MsgIcon::Critical);
}

} // namespace
