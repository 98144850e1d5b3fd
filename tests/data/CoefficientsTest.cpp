// The calibration files: one record per crystal of each tunable spectrometer.

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/DataFixture.h"
#include "data/InstrumentTables.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

namespace {

// A record for tunable spectrometer `spec` (written before and after the
// points), crystal `crystal`, with `points` calibration points.
QString Record(int spec, const char* crystal, int points, const char* coefficients,
               int specAfter = -1) {
    // Builds the header line: spectrometer number, quoted crystal name and point count. Record(1,
    // "LIF", 2, "1 0.5 0.25") starts with `1 "LIF" 2`.
    QString text =
        QStringLiteral("%1 \"%2\" %3\r\n").arg(spec).arg(QLatin1String(crystal)).arg(points);
    // Writes one identical point line per calibration point. A negative count writes none, but the
    // header still states it.
    for (int p = 1; p <= points; ++p) {
        text += QStringLiteral("\"Fe\" \"ka\" 48000.5 48010 1\r\n");
    }
    // Writes the trailer line: the spectrometer number again, then the three coefficients. A
    // specAfter of zero or more replaces the repeated number, so a test can make the two numbers
    // disagree.
    text += QStringLiteral("%1 %2\r\n")
                .arg(specAfter < 0 ? spec : specAfter)
                .arg(QLatin1String(coefficients));
    return text;
}

class Coefficients : public DataFixture {
protected:
    void SetUp() override {
        loadBasicsAndScalers(); // each tunable spectrometer carries LIF and PET
        // With this flag off, InitCoefficients reads nothing, as NothingHappensWhenOffOrMissing
        // shows.
        Settings().Software.UseMultiplePeakCalibrationOffset = true;
    }
    // Gives six records, LIF then PET for each of the three tunable spectrometers, with point
    // counts from 0 to 5. Constants 1 to 6 mark which table slot each record reached.
    static QString GoodFile() {
        return Record(1, "LIF", 2, "1 0.5 0.25") + Record(1, "PET", 0, "2 0 0") +
               Record(2, "LIF", 5, "3 0 0") + Record(2, "PET", 1, "4 0 0") +
               Record(3, "LIF", 0, "5 0 0") + Record(3, "PET", 0, "6 0 0");
    }
};

TEST_F(Coefficients, StoresEachSlotOfTheLine) {
    dir.write(QStringLiteral("ZELMARIN-KB.CAL"), GoodFile().toUtf8());
    // Index 1 selects ZELMARIN-KB.CAL, the second entry of the fixture's calibration file list.
    // The values land in the last index of each table, laid out as [spectrometer][crystal][line].
    InitCoefficients(1);
    ASSERT_FALSE(ErrorIsSet());
    EXPECT_TRUE(fake.messages.shown.empty());
    const auto& t = Instrument();
    EXPECT_EQ(t.OffsetConstants[1][1][1], 1.0f);
    EXPECT_EQ(t.OffsetLinears[1][1][1], 0.5f);
    EXPECT_EQ(t.OffsetQuadratics[1][1][1], 0.25f);
    EXPECT_EQ(t.OffsetConstants[2][2][1], 4.0f);
    EXPECT_EQ(t.OffsetConstants[3][2][1], 6.0f);
    EXPECT_EQ(t.OffsetConstants[3][2][0], 0.0f); // other lines untouched
}

TEST_F(Coefficients, NumbersTakeEveryDecimalFormAndAnEmptyFieldIsZero) {
    // The first trailer covers an exponent with E, an exponent with D (2D-1 is 0.2) and a leading
    // decimal point. The second uses commas as separators, with an empty middle field, and "3."
    // with a trailing point.
    const QString text = Record(1, "LIF", 1, "-1.5E+2 2D-1 .5") + Record(1, "PET", 0, "+7, ,3.") +
                         Record(2, "LIF", 0, "3 0 0") + Record(2, "PET", 0, "4 0 0") +
                         Record(3, "LIF", 0, "5 0 0") + Record(3, "PET", 0, "6 0 0");
    dir.write(QStringLiteral("ZELMARIN-KA.CAL"), text.toUtf8());
    InitCoefficients(0);
    ASSERT_FALSE(ErrorIsSet());
    const auto& t = Instrument();
    EXPECT_EQ(t.OffsetConstants[1][1][0], -150.0f);
    EXPECT_EQ(t.OffsetLinears[1][1][0], 0.2f);
    EXPECT_EQ(t.OffsetQuadratics[1][1][0], 0.5f);
    EXPECT_EQ(t.OffsetConstants[1][2][0], 7.0f);
    EXPECT_EQ(t.OffsetLinears[1][2][0], 0.0f);
    EXPECT_EQ(t.OffsetQuadratics[1][2][0], 3.0f);
}

TEST_F(Coefficients, MismatchedRecordLeavesItsSlotAtZero) {
    // The first record's trailer says spectrometer 2, and "LDE1" is not one of the scalers'
    // crystals. Neither stops the read or raises an error; each just leaves its slot unset.
    const QString text = Record(1, "LIF", 0, "1 1 1", 2) + Record(1, "pet", 0, "2 0 0") +
                         Record(2, "LIF", 0, "3 0 0") + Record(2, "LDE1", 0, "4 0 0") +
                         Record(3, "LIF", 0, "5 0 0") + Record(3, "PET", 0, "6 0 0");
    dir.write(QStringLiteral("ZELMARIN-KA.CAL"), text.toUtf8());
    InitCoefficients(0);
    ASSERT_FALSE(ErrorIsSet());
    const auto& t = Instrument();
    EXPECT_EQ(t.OffsetConstants[1][1][0], 0.0f); // spectrometer number after the points differs
    EXPECT_EQ(t.OffsetLinears[1][1][0], 0.0f);
    // Crystal names are matched regardless of case.
    EXPECT_EQ(t.OffsetConstants[1][2][0], 2.0f); // crystal name in another case
    EXPECT_EQ(t.OffsetConstants[2][2][0], 0.0f); // another crystal
    EXPECT_EQ(t.OffsetConstants[3][1][0], 5.0f);
}

TEST_F(Coefficients, NothingHappensWhenOffOrMissing) {
    // The garbage file would fail to parse, so reaching no error proves that nothing was read
    // while the flag is off.
    dir.write(QStringLiteral("ZELMARIN-KA.CAL"), QByteArray("garbage"));
    Settings().Software.UseMultiplePeakCalibrationOffset = false;
    InitCoefficients(0);
    EXPECT_FALSE(ErrorIsSet());
    Settings().Software.UseMultiplePeakCalibrationOffset = true;
    // A missing calibration file is skipped silently, even with the flag on.
    InitCoefficients(2); // ZELMARIN-LA.CAL does not exist
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(fake.messages.shown.empty());
}

struct BadCase {
    const char* name;
    QString text;
    // A null message means only the title and icon are checked.
    const char* message = nullptr; // checked when given
};

class BadCalibration : public Coefficients, public ::testing::WithParamInterface<BadCase> {};

// Every bad file must raise the error flag and show exactly one Critical message titled
// WaveCalibrateReadWrite2.
TEST_P(BadCalibration, IsARunTimeFailureOfTheRecordReader) {
    dir.write(QStringLiteral("ZELMARIN-LA.CAL"), GetParam().text.toUtf8());
    InitCoefficients(2);
    EXPECT_TRUE(ErrorIsSet());
    const ShownMessage message = onlyMessage();
    EXPECT_EQ(message.title, QStringLiteral("WaveCalibrateReadWrite2"));
    EXPECT_EQ(message.icon, platform::MsgIcon::Critical);
    if (GetParam().message != nullptr) {
        EXPECT_EQ(message.text, QLatin1String(GetParam().message));
    }
}

// The point counts 6 and -1 are refused, and so is a file with fewer than the six records
// expected. Text where a number belongs, whether bare, quoted or following digits, reports "Type
// mismatch".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCalibration,
    ::testing::Values(
        BadCase{"SixPoints", Record(1, "LIF", 6, "1 0 0")},
        BadCase{"NegativePoints", Record(1, "LIF", -1, "1 0 0")},
        BadCase{"FewerRecords", Record(1, "LIF", 0, "1 0 0") + Record(1, "PET", 0, "2 0 0")},
        BadCase{"HugeSpectrometerNumber", QStringLiteral("70000 \"LIF\" 0 1 0 0 0")},
        BadCase{"TextCoefficient", Record(1, "LIF", 0, "1 abc 0"), "Type mismatch"},
        BadCase{"NumberFollowedByText", Record(1, "LIF", 0, "1.5x 0 0"), "Type mismatch"},
        BadCase{"QuotedTextCoefficient", Record(1, "LIF", 0, "\"one\" 0 0"), "Type mismatch"},
        BadCase{"TextPointCount", QStringLiteral("1 \"LIF\" two 1 0 0 0"), "Type mismatch"},
        BadCase{"TextPointValue", QStringLiteral("1 \"LIF\" 1 \"Fe\" \"ka\" peak 48010 1 1 0 0 0"),
                "Type mismatch"},
        BadCase{"TextSpectrometerNumber", QStringLiteral("one \"LIF\" 0 1 0 0 0"),
                "Type mismatch"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
