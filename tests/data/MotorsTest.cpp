// MOTORS.DAT and the motor limit test.

#include "data/DataFixture.h"
#include "data/InstrumentTables.h"
#include "util/ErrorFlag.h"
#include "util/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

// One edit to the good MOTORS.DAT text: a 1-based row and motor, the replacement text, and the
// expected message before expand() fills its placeholders.
struct MotorCase {
    const char* name;
    int row;
    int motor; // 1..7; 7 is the W stage motor
    const char* value;
    const char* message; // empty: accepted
};

class MotorChecks : public DataFixture, public ::testing::WithParamInterface<MotorCase> {};

// Each case changes a single cell of GoodMotorRows, converting the 1-based row and motor to
// 0-based indices, and then runs InitMotors on the result. On an unexpected message, the accepted
// branch prints all message texts to help diagnosis.
TEST_P(MotorChecks, WarnWithFileAndLineOrAccept) {
    const MotorCase& c = GetParam();
    AttributeRows rows = GoodMotorRows();
    rows[static_cast<std::size_t>(c.row - 1)][c.motor - 1] = QString::fromUtf8(c.value);
    runReader(QStringLiteral("MOTORS.DAT"), AttributeFileText(rows), InitMotors);
    if (QByteArray(c.message).isEmpty()) {
        EXPECT_FALSE(ErrorIsSet());
        EXPECT_TRUE(fake.messages.shown.empty()) << fake.messageTexts().join(u'\n').toStdString();
        return;
    }
    EXPECT_TRUE(ErrorIsSet());
    const ShownMessage message = onlyMessage();
    EXPECT_EQ(message.text,
              expand(QString::fromUtf8(c.message)) + QStringLiteral(" on line  %1").arg(c.row));
    EXPECT_EQ(message.title, QStringLiteral("InitMotors"));
    EXPECT_EQ(message.icon, platform::MsgIcon::Exclamation);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MotorChecks,
    ::testing::Values(
        MotorCase{"EqualLimits", 3, 2, "20000", "Low is greater than or equal to high in %M"},
        MotorCase{"HighBelowLow", 3, 5, "-1", "Low is greater than or equal to high in %M"},
        MotorCase{"Row4Zero", 4, 1, "0", "Invalid motor data in %M"},
        MotorCase{"ScaleFactorZero", 5, 3, "0", "Invalid motor data in %M"},
        MotorCase{"Row6Zero", 6, 1, "0", "Invalid motor data in %M"},
        MotorCase{"Row7Below10", 7, 4, "-9.9", "Invalid motor data in %M"},
        MotorCase{"Row7NegativeTen", 7, 4, "-10", ""}, MotorCase{"Row7BelowTenOnW", 7, 7, "1", ""},
        MotorCase{"Row6HalfRoundsToZero", 6, 2, "0.5", "Invalid motor data in %M"},
        MotorCase{"Row6OneAndAHalfRoundsToTwo", 6, 2, "1.5", ""},
        MotorCase{"DcxZero", 8, 1, "0", "Invalid DCX motion data in %M"},
        // Rows 8 to 14 are double precision: a value too small for a single is still above 0.
        MotorCase{"DcxTinyButPositive", 11, 3, "1e-300", ""},
        MotorCase{"DcxNegative", 14, 7, "-1", "Invalid DCX motion data in %M"},
        MotorCase{"DcxModule8", 15, 2, "8", "Invalid DCX motion data in %M"},
        MotorCase{"DcxModule11", 15, 2, "11", ""},
        MotorCase{"JoystickZero", 16, 1, "0", "Invalid joystick data in %M"},
        MotorCase{"JoystickNegative", 17, 6, "-2", "Invalid joystick data in %M"},
        MotorCase{"Row18TooSmall", 18, 1, "0.000001", "Invalid motor data in %M"},
        MotorCase{"Row18TooLarge", 18, 1, "0.2", "Invalid motor data in %M"},
        MotorCase{"Row18NegativeInRange", 18, 1, "-0.05", ""},
        MotorCase{"Row18OneOnW", 18, 7, "1", ""},
        MotorCase{"Row19AboveHigh", 19, 1, "80001", "Invalid motor data in %M"},
        MotorCase{"Row19AtLow", 19, 1, "20000", ""},
        MotorCase{"Row19BelowLowOnStage", 19, 5, "-0.5", "Invalid motor data in %M"},
        MotorCase{"Row19AtHighOnStage", 19, 6, "50000", ""},
        MotorCase{"Row19OutsideOnW", 19, 7, "-100", ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// rows[17][0] is row 18 of motor 1, read back 1-based as MotorRowValues[18][1]. A zero there
// becomes 0.002, the value the dump test shows for the untouched motors.
TEST_F(DataFixture, MotorZeroValuesAreReplaced) {
    AttributeRows rows = GoodMotorRows();
    rows[17][0] = QStringLiteral("0");
    runReader(QStringLiteral("MOTORS.DAT"), AttributeFileText(rows), InitMotors);
    ASSERT_FALSE(ErrorIsSet());
    const auto& t = Instrument();
    EXPECT_FLOAT_EQ(static_cast<float>(t.MotorRowValues[18][1]), 0.002f);
    // The expected 25000 for motor 4 is consistent with halfway between a 0 low limit and a 50000
    // high limit.
    EXPECT_EQ(t.MotorRowValues[19][1], 80000.0); // spectrometer: the high limit
    EXPECT_EQ(t.MotorRowValues[19][4], 25000.0); // stage: the middle of the travel
    EXPECT_EQ(t.MotorLabels[4], QStringLiteral("X"));
    EXPECT_EQ(t.MotorLowLimits[1], 20000.0f);
    EXPECT_EQ(t.MotorHighLimits[7], 50000.0f);
    EXPECT_EQ(t.MotorScaleFactors[2], 1.0f);
}

// Three faults are planted. The one reported is the earliest in file order: row 3 comes before row
// 17, and motor 2 comes before motor 5.
TEST_F(DataFixture, MotorsReportOnlyTheFirstRefusedRow) {
    AttributeRows rows = GoodMotorRows();
    rows[16][0] = QStringLiteral("0"); // row 17, motor 1
    rows[2][4] = QStringLiteral("-1"); // row 3, motor 5
    rows[2][1] = QStringLiteral("0");  // row 3, motor 2
    runReader(QStringLiteral("MOTORS.DAT"), AttributeFileText(rows), InitMotors);
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_EQ(onlyMessage().text,
              expand(QStringLiteral("Low is greater than or equal to high in %M on line  3")));
    // The rows before it and the motors before it in its row are stored.
    const auto& t = Instrument();
    // Motor 1's row 3 limit was stored before the refusal; motor 3's is still 0, so reading
    // stopped at motor 2.
    EXPECT_EQ(t.MotorHighLimits[1], 80000.0f);
    EXPECT_EQ(t.MotorHighLimits[2], 0.0f);
    EXPECT_EQ(t.MotorRowValues[3][2], 0.0);
    EXPECT_EQ(t.MotorHighLimits[3], 0.0f); // not read
}

TEST_F(DataFixture, MotorsShortFileIsInputPastEnd) {
    AttributeRows rows = GoodMotorRows();
    rows.back().removeLast();
    // The description then stands in for the last value, and the description is missing.
    runReader(QStringLiteral("MOTORS.DAT"), AttributeFileText(rows), InitMotors);
    EXPECT_TRUE(ErrorIsSet());
    const ShownMessage message = onlyMessage();
    // Running out of text gives a Critical box, unlike the Exclamation boxes of the range checks.
    EXPECT_EQ(message.text, QStringLiteral("Input past end of file"));
    EXPECT_EQ(message.title, QStringLiteral("InitMotors"));
    EXPECT_EQ(message.icon, platform::MsgIcon::Critical);
}

// In debug mode, InitMotors writes a table to the log with CRLF line ends: two empty lines, a
// heading, then one line per row, so row n is on lines[n + 2]. Each value is right-aligned in an
// 8-character field, followed by "  Row n".
TEST_F(DataFixture, MotorDumpInDebugMode) {
    ErrorConvention().debugMode = true;
    runReader(QStringLiteral("MOTORS.DAT"), AttributeFileText(GoodMotorRows()), InitMotors);
    ASSERT_FALSE(ErrorIsSet());
    const QStringList lines = logText().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 22);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("Motors Configuration Information:"));
    EXPECT_EQ(lines[3],
              QStringLiteral("       1       2       3       X       Y       Z       W  Row 1"));
    EXPECT_EQ(lines[4],
              QStringLiteral("   20000   20000   20000       0       0       0       0  Row 2"));
    // Rows 4 and 5 are compared through MiscAutoFormat, so the test follows that formatter's
    // spelling of 1 instead of fixing it here.
    EXPECT_EQ(lines[6], MiscAutoFormat(1.0f).repeated(7) + QStringLiteral("  Row 4"));
    EXPECT_EQ(lines[7], MiscAutoFormat(1.0f).repeated(7) + QStringLiteral("  Row 5"));
    EXPECT_EQ(lines[8],
              QStringLiteral("       1       1       1       1       1       1       1  Row 6"));
    EXPECT_EQ(lines[10],
              QStringLiteral("     1.5     1.5     1.5     1.5     1.5     1.5     1.5  Row 8"));
    EXPECT_EQ(lines[20],
              QStringLiteral("   0.002   0.002   0.002   0.002   0.002   0.002   0.002  Row 18"));
}

// Without debug mode, the same read must log nothing at all.
TEST_F(DataFixture, NoDumpWithoutDebugMode) {
    runReader(QStringLiteral("MOTORS.DAT"), AttributeFileText(GoodMotorRows()), InitMotors);
    EXPECT_TRUE(logText().isEmpty());
}

// loadBasics supplies the limits checked here: 20000 to 80000 for motor 1, and 50000 as the top
// for motor 7. Both ends are accepted. Motor 0 is accepted even for -1e9.
TEST_F(DataFixture, MotorInBoundsIncludesTheLimits) {
    loadBasics();
    EXPECT_TRUE(MiscMotorInBounds(0, -1e9f));
    EXPECT_TRUE(MiscMotorInBounds(1, 20000.0f));
    EXPECT_TRUE(MiscMotorInBounds(1, 80000.0f));
    EXPECT_FALSE(MiscMotorInBounds(1, 19999.9f));
    EXPECT_FALSE(MiscMotorInBounds(7, 50000.5f));
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(DataFixture, MotorInBoundsWarnsOnAnUnknownMotor) {
    // Motors 8 and -1 still return true, but set the flag and warn. The messages are cleared per
    // motor so onlyMessage sees this call's box alone.
    for (const short motor : {short{8}, short{-1}}) {
        fake.messages.shown.clear();
        EXPECT_TRUE(MiscMotorInBounds(motor, 0.0f));
        EXPECT_TRUE(ErrorIsSet());
        const ShownMessage message = onlyMessage();
        EXPECT_EQ(message.text, QStringLiteral("Invalid motor number"));
        EXPECT_EQ(message.title, QStringLiteral("MiscMotorInBounds"));
    }
}

} // namespace
