// SCALERS.DAT: 2 fixed spectrometers (scalers 1, 2) and 3 tunable ones
// (scalers 3 to 5 on motors 1 to 3, limits 20000 to 80000, travel unit 10).

#include "data/DataFixture.h"
#include "data/InstrumentTables.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// One edit to the good SCALERS.DAT text. The row and scaler are 1-based, and the expected message
// may hold %S and %C for expand() and %n for the line.
struct ScalerCase {
    const char* name;
    int row;
    int scaler;
    const char* value;
    const char* message; // %n = the line number text; empty: accepted
};

class ScalerChecks : public DataFixture, public ::testing::WithParamInterface<ScalerCase> {};

// The generic range message used by most row checks. kValues5 is for faults that surface only when
// row 5 is read.
constexpr const char* kValues = "Invalid scaler data values in %S on line %n";
// The same on line 5, the line after the changed one.
constexpr const char* kValues5 = "Invalid scaler data values in %S on line  5";

// loadBasics runs first so that the element, x-ray and crystal lists used by the name checks are
// filled before InitScalers reads.
TEST_P(ScalerChecks, WarnWithFileAndLineOrAccept) {
    const ScalerCase& c = GetParam();
    loadBasics();
    AttributeRows rows = GoodScalerRows();
    rows[static_cast<std::size_t>(c.row - 1)][c.scaler - 1] = QString::fromUtf8(c.value);
    runReader(QStringLiteral("SCALERS.DAT"), AttributeFileText(rows), InitScalers);
    if (QByteArray(c.message).isEmpty()) {
        EXPECT_FALSE(ErrorIsSet());
        EXPECT_TRUE(fake.messages.shown.empty()) << fake.messageTexts().join(u'\n').toStdString();
        return;
    }
    EXPECT_TRUE(ErrorIsSet());
    QString expected = expand(QString::fromUtf8(c.message));
    // %n becomes a blank followed by the row number, giving "line  13" with two spaces, the same
    // spacing as the fixed texts.
    expected.replace(QStringLiteral("%n"), QStringLiteral(" %1").arg(c.row));
    const ShownMessage message = onlyMessage();
    EXPECT_EQ(message.text, expected);
    EXPECT_EQ(message.title, QStringLiteral("InitScalers"));
    EXPECT_EQ(message.icon, platform::MsgIcon::Exclamation);
}

// The cases show these rules. Element and x-ray symbols in rows 2 and 3 are checked only for the
// fixed scalers 1 and 2, ignoring case and blanks. The row 4 flip flag accepts 4 and refuses 5 and
// -1. Row 6 refuses 0 and 7 crystals. Crystal names are checked only up to the scaler's count, for
// example slot 2 of scaler 5 but not slot 3. Row 13 accepts 10 and refuses 0.09 and 10.5. Rows 14
// to 23 are checked on tunable scalers only. Row 21 rounds half to even, so 4.5 fails like 4. Row
// 20 must stay below row 19. Row 33 accepts -1 but not -0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScalerChecks,
    ::testing::Values(
        ScalerCase{"FixedElementUnknown", 2, 2, "\"Xx\"",
                   "Bad fixed spectrometer element symbol on line %n in %S"},
        ScalerCase{"FixedElementEmpty", 2, 1, "\"\"",
                   "Bad fixed spectrometer element symbol on line %n in %S"},
        ScalerCase{"FixedElementOtherCase", 2, 1, "\" FE \"", ""},
        ScalerCase{"TunableElementUnchecked", 2, 4, "\"Xx\"", ""},
        ScalerCase{"FixedXrayUnknown", 3, 1, "\"kg\"",
                   "Bad fixed element xray symbol on line %n in %S"},
        ScalerCase{"TunableXrayUnchecked", 3, 3, "\"kg\"", ""},
        ScalerCase{"FlipFlag5", 4, 3, "5", "Invalid crystal flip flag on line %n in %S"},
        ScalerCase{"FlipFlag4OnFixed", 4, 1, "4", ""},
        // A tunable spectrometer whose crystals flip needs a row-5 value above 0.
        ScalerCase{"FlipFlag2OnTunable", 4, 4, "2", kValues5},
        ScalerCase{"FlipFlag1OnTunable", 4, 4, "1", ""},
        ScalerCase{"FlipFlagNegativeOnFixed", 4, 1, "-1",
                   "Invalid crystal flip flag on line %n in %S"},
        ScalerCase{"SevenCrystals", 6, 4, "7",
                   "Invalid number of crystals on scaler  4 on line %n in %S"},
        ScalerCase{"NoCrystals", 6, 1, "0",
                   "Invalid number of crystals on scaler  1 on line %n in %S"},
        ScalerCase{"UsedCrystalUnknown", 8, 5, "\"LDE1\"",
                   "Crystal name LDE1, on line %n in %S does not match any crystal from %C"},
        ScalerCase{"UnusedCrystalUnchecked", 9, 5, "\"LDE1\"", ""},
        ScalerCase{"CrystalOtherCase", 7, 5, "\"lif\"", ""},
        ScalerCase{"TimeConstantLow", 13, 1, "0.09", kValues},
        ScalerCase{"TimeConstantTen", 13, 1, "10", ""},
        ScalerCase{"TimeConstantHigh", 13, 3, "10.5", kValues},
        ScalerCase{"DivisorLowTunable", 14, 3, "19", kValues},
        ScalerCase{"DivisorLowFixedUnchecked", 14, 1, "19", ""},
        ScalerCase{"DivisorHighTunable", 16, 5, "501", kValues},
        ScalerCase{"Row15HighTunable", 15, 4, "500.5", kValues},
        ScalerCase{"Row15AtTheLimits", 15, 4, "500", ""},
        ScalerCase{"Row17FixedUnchecked", 17, 1, "1", ""},
        ScalerCase{"Row17Low", 17, 3, "4", kValues}, ScalerCase{"Row17High", 17, 3, "201", kValues},
        ScalerCase{"Row18High", 18, 4, "51", kValues},
        ScalerCase{"StartTooSmall", 19, 3, "9", "Peaking start size is too small in %S on line %n"},
        ScalerCase{"StartAtTheLimit", 19, 3, "1000", ""},
        ScalerCase{"StartTooLarge", 19, 3, "1000.5",
                   "Peaking start size is too large in %S on line %n"},
        ScalerCase{"StartFixedUnchecked", 19, 1, "1", ""},
        ScalerCase{"StopZero", 20, 3, "0", kValues},
        ScalerCase{"StopNegative", 20, 4, "-1", kValues},
        ScalerCase{"StopFixedUnchecked", 20, 1, "500", ""},
        ScalerCase{
            "StopEqualsStart", 20, 3, "200",
            "Peaking stop size is greater than or equal to peaking start size in %S on line %n"},
        ScalerCase{"Row21Low", 21, 5, "4", kValues}, ScalerCase{"Row21High", 21, 3, "51", kValues},
        ScalerCase{"Row21FourAndAHalfRoundsToFour", 21, 3, "4.5", kValues},
        ScalerCase{"Row22Low", 22, 3, "1.9", kValues},
        ScalerCase{"Row22FixedUnchecked", 22, 1, "1", ""},
        ScalerCase{"Row23FixedUnchecked", 23, 2, "1", ""},
        ScalerCase{"Row22High", 22, 5, "200.5", kValues},
        ScalerCase{"Row23Low", 23, 5, "9.9", kValues}, ScalerCase{"Row24Zero", 24, 1, "0", kValues},
        ScalerCase{"Row32Negative", 32, 2, "-1", kValues},
        ScalerCase{"Row33MinusOne", 33, 2, "-1", ""},
        ScalerCase{"Row33MinusHalf", 33, 2, "-0.5", kValues},
        ScalerCase{"Row35Eleven", 35, 2, "11", kValues}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Several edits in one file, used to test which refusal is reported and the rules that tie one row
// to another.
struct ScalerEdits {
    const char* name;
    std::vector<std::tuple<int, int, const char*>> edits; // row, scaler, value
    const char* message; // the whole text with %S, %C; empty: accepted
};

class ScalerEditChecks : public DataFixture, public ::testing::WithParamInterface<ScalerEdits> {};

// All edits are applied before the single read, and onlyMessage requires exactly one box, so only
// the first refused value in file order may be reported.
TEST_P(ScalerEditChecks, FirstRefusedValueOnlyOrAccept) {
    const ScalerEdits& c = GetParam();
    loadBasics();
    AttributeRows rows = GoodScalerRows();
    for (const auto& [row, scaler, value] : c.edits) {
        rows[static_cast<std::size_t>(row - 1)][scaler - 1] = QString::fromUtf8(value);
    }
    runReader(QStringLiteral("SCALERS.DAT"), AttributeFileText(rows), InitScalers);
    if (QByteArray(c.message).isEmpty()) {
        EXPECT_FALSE(ErrorIsSet());
        EXPECT_TRUE(fake.messages.shown.empty()) << fake.messageTexts().join(u'\n').toStdString();
        return;
    }
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_EQ(onlyMessage().text, expand(QString::fromUtf8(c.message)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScalerEditChecks,
    ::testing::Values(
        ScalerEdits{"FlipsWithRow5Positive", {{4, 3, "3"}, {5, 3, "0.5"}}, ""},
        ScalerEdits{"FlipsWithRow5Negative",
                    {{4, 5, "4"}, {5, 5, "-1"}},
                    "Invalid scaler data values in %S on line  5"},
        ScalerEdits{"FixedFlipsWithRow5Zero", {{4, 2, "2"}}, ""},
        ScalerEdits{"NameBeyondTheCountUnchecked", {{6, 5, "1"}, {8, 5, "\"LDE1\""}}, ""},
        ScalerEdits{"NameWithinALargerCountChecked",
                    {{6, 4, "3"}, {9, 4, "\"LDE1\""}},
                    "Crystal name LDE1, on line  9 in %S does not match any crystal from %C"},
        ScalerEdits{"EarlierRowFirst",
                    {{3, 1, "\"kg\""}, {2, 2, "\"Xx\""}},
                    "Bad fixed spectrometer element symbol on line  2 in %S"},
        ScalerEdits{"EarlierScalerFirst",
                    {{6, 4, "7"}, {6, 2, "0"}},
                    "Invalid number of crystals on scaler  2 on line  6 in %S"},
        ScalerEdits{"TooSmallBeforeValues",
                    {{19, 4, "1"}, {35, 1, "20"}},
                    "Peaking start size is too small in %S on line  19"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Values are read back 1-based as ScalerRowValues[row][scaler]. Times in row 13 are microseconds
// in the file and seconds in the tables, so 2.5 becomes 2.5e-6.
TEST_F(DataFixture, ScalerValuesAreStoredAsRead) {
    loadBasics();
    AttributeRows rows = GoodScalerRows();
    rows[12][1] = QStringLiteral("2.5"); // time constant of scaler 2: rounds to 2
    // The -3 in row 34 for scaler 1 is read back as 400, the same as scaler 3's value, while 250
    // for scaler 2 is kept as written.
    rows[33][0] = QStringLiteral("-3");  // offset divisor of scaler 1: 400
    rows[33][1] = QStringLiteral("250");
    runReader(QStringLiteral("SCALERS.DAT"), AttributeFileText(rows), InitScalers);
    ASSERT_FALSE(ErrorIsSet());
    const auto& t = Instrument();
    EXPECT_EQ(t.ScalerLabels[3], QStringLiteral("1"));
    EXPECT_EQ(t.FixedElementSymbols[1], QStringLiteral("Fe"));
    EXPECT_EQ(t.FixedElementSymbols[3], QStringLiteral(" ")); // empty becomes one blank
    EXPECT_EQ(t.ScalerCrystalNames[4][2], QStringLiteral("PET"));
    EXPECT_EQ(t.ScalerCrystalNames[4][3], QStringLiteral(" "));
    EXPECT_EQ(t.NumberOfCrystals[5], 2);
    EXPECT_FLOAT_EQ(t.ScalerTimeConstants[1], 2e-6f);
    EXPECT_EQ(t.ScalerRowValues[35][1], 2.0); // 0 becomes the rounded time constant
    EXPECT_EQ(t.ScalerRowValues[35][2], 2.0); // 2.5 rounds to even
    EXPECT_EQ(t.OffsetDivisors[1], 400.0f);
    EXPECT_EQ(t.OffsetDivisors[2], 250.0f);
    EXPECT_EQ(t.OffsetDivisors[3], 400.0f);
    EXPECT_EQ(t.PeakingStartSizes[3], 200.0f);
    EXPECT_EQ(t.PeakingStopSizes[5], 20.0f);
    EXPECT_EQ(t.TravelDivisors[4][2], 100.0f);
    EXPECT_EQ(t.CrystalFlipFlags[2], 0);
    EXPECT_FLOAT_EQ(static_cast<float>(t.ScalerRowValues[13][2]), 2.5e-6f); // in seconds
    EXPECT_EQ(t.ScalerRowValues[34][1], 400.0);
    EXPECT_EQ(t.ScalerRowValues[6][4], 2.0);
    EXPECT_EQ(t.ScalerRowValues[17][3], 40.0);
}

// A zero in row 35 of scaler 5 takes that scaler's row 13 time constant, rounded half to even. For
// example, 4.5 gives 4 and 4.6 gives 5. A result of 0, from 0.5, fails the row 35 range check. The
// ASSERT_FALSE after a failing case holds only if each runReader call starts with the flag clear.
TEST_F(DataFixture, ScalerRow35ZeroTakesTheTimeConstantRoundedHalfToEven) {
    struct Case {
        const char* microseconds;
        double rounded; // 0: the row-35 range check fails
    };
    const Case cases[] = {{"0.5", 0}, {"1.5", 2}, {"2.5", 2},  {"3.5", 4},  {"4.5", 4},
                          {"5.5", 6}, {"6.5", 6}, {"7.5", 8},  {"8.5", 8},  {"9.5", 10},
                          {"4.4", 4}, {"4.6", 5}, {"9.49", 9}, {"0.51", 1}, {"10", 10}};
    loadBasics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.microseconds);
        fake.messages.shown.clear();
        AttributeRows rows = GoodScalerRows();
        rows[12][4] = QLatin1String(c.microseconds); // tunable spectrometer 3
        runReader(QStringLiteral("SCALERS.DAT"), AttributeFileText(rows), InitScalers);
        if (c.rounded == 0) {
            EXPECT_TRUE(ErrorIsSet());
            EXPECT_EQ(onlyMessage().text,
                      expand(QStringLiteral("Invalid scaler data values in %S on line  35")));
        } else {
            ASSERT_FALSE(ErrorIsSet());
            EXPECT_EQ(Instrument().ScalerRowValues[35][5], c.rounded);
        }
    }
}

// A 0.4 microsecond time constant for scaler 2 rounds to 0, and that 0 lands in row 35, whose good
// value the dump test shows as 0.
TEST_F(DataFixture, ScalerRow35ZeroFailsWhenTheTimeConstantRoundsToZero) {
    loadBasics();
    AttributeRows rows = GoodScalerRows();
    rows[12][1] = QStringLiteral("0.4");
    runReader(QStringLiteral("SCALERS.DAT"), AttributeFileText(rows), InitScalers);
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_EQ(onlyMessage().text,
              expand(QStringLiteral("Invalid scaler data values in %S on line  35")));
}

TEST_F(DataFixture, ScalersShortFileIsInputPastEnd) {
    loadBasics();
    AttributeRows rows = GoodScalerRows();
    // Only the first 20 of the 35 rows are kept, so the reader runs out of text partway through
    // the file.
    rows.resize(20);
    runReader(QStringLiteral("SCALERS.DAT"), AttributeFileText(rows), InitScalers);
    EXPECT_TRUE(ErrorIsSet());
    const ShownMessage message = onlyMessage();
    EXPECT_EQ(message.text, QStringLiteral("Input past end of file"));
    EXPECT_EQ(message.title, QStringLiteral("InitScalers"));
}

// The layout matches the motor dump, with row n on lines[n + 2]. Row 1 labels the fixed scalers F1
// and F2. The row 6 crystal counts are written in fields ending with a blank instead of being
// right-aligned like the other rows.
TEST_F(DataFixture, ScalerDumpWritesCrystalCountsWithABlank) {
    loadBasics();
    ErrorConvention().debugMode = true;
    runReader(QStringLiteral("SCALERS.DAT"), AttributeFileText(GoodScalerRows()), InitScalers);
    ASSERT_FALSE(ErrorIsSet());
    const QStringList lines = logText().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 38);
    EXPECT_EQ(lines[2], QStringLiteral("Scalers Configuration Information:"));
    EXPECT_EQ(lines[3], QStringLiteral("      F1      F2       1       2       3  Row 1"));
    EXPECT_EQ(lines[8], QStringLiteral("      2       2       2       2       2   Row 6"));
    EXPECT_EQ(lines[37], QStringLiteral("       0       0       0       0       0  Row 35"));
}

} // namespace
