/*
 * Tests the X-ray position conversions on an XrayFixture, whose useChannel sets a sample channel's
 * element, line and spectrometer, and whose instrument tables and settings each test may edit. It
 * covers the theoretical position from a line's wavelength, XrayConvert for the crystal mounted on
 * a motor, the calibration offset of XrayCalculateActualPosition, and the modes of
 * XrayConvertSpecAng, both plain and with the multiple-peak calibration that derives a variable
 * offset. Failures are checked through the error flag and the title, text and icon of the single
 * message shown.
 */
#include "xray/CodeXRAY3.h"

#include "support/PrintQString.h"
#include "util/ErrorFlag.h"
#include "xray/XrayFixture.h"

using XrayConversions = XrayFixture;

TEST_F(XrayConversions, TheoreticalPositionIsTheWavelengthOverThePositionFactor) {
    useChannel(1, "Fe", "ka", 1); // 1 A, factor 0.0001
    useChannel(2, "Fe", "ka", 2);
    sample_.ChannelCrystal2d[2] = 8.0f;
    sample_.ChannelCrystalK[2] = 0.25f; // factor 0.0001 * 8 * 0.75 / 4
    useChannel(3, "Zn", "", 1);         // the default line, la
    struct Case {
        short channel;
        float position;
    };
    const Case cases[] = {{1, 10000.0f}, {2, 10000.0f / 1.5f}, {3, 10000.0f * 12398.54f / 1011.7f}};
    for (const Case& c : cases) {
        float position = -1;
        XrayGetTheoritical(c.channel, position, sample_);
        EXPECT_FALSE(ErrorIsSet());
        EXPECT_NEAR(position, c.position, c.position * 1e-6f) << "channel " << c.channel;
    }
    EXPECT_EQ(sample_.XraySymbol[3], QStringLiteral("la")) << "the default line is filled in";
}

// With a zero motor scale factor or a zero channel 2d, no division is made and the stored on-peak
// position comes back. Channel 41 leaves the output untouched and reports under
// XrayGetTheoritical.
TEST_F(XrayConversions, TheoreticalPositionKeepsTheOnPeakPositionWithoutScaleOrSpacing) {
    useChannel(1, "Fe", "ka", 1);
    sample_.OnPeakPosition[1] = 1234.5f;
    Instrument().MotorScaleFactors[1] = 0;
    float position = -1;
    XrayGetTheoritical(1, position, sample_);
    EXPECT_EQ(position, 1234.5f);

    Instrument().MotorScaleFactors[1] = 0.0001f;
    sample_.ChannelCrystal2d[1] = 0;
    position = -1;
    XrayGetTheoritical(1, position, sample_);
    EXPECT_EQ(position, 1234.5f);
    EXPECT_FALSE(ErrorIsSet());

    position = -1;
    XrayGetTheoritical(41, position, sample_);
    EXPECT_TRUE(ErrorIsSet()) << "there is no channel 41";
    EXPECT_EQ(position, -1);
    ASSERT_EQ(ui_.messages.shown.size(), 1u);
    EXPECT_EQ(ui_.messages.shown[0].title, QStringLiteral("XrayGetTheoritical"));
}

// With PET mounted on motor 1, position 5000 gives 0.51. Motors 0 and 3 are out of range, and
// positions of zero or below are refused; each failure returns 0 with one message.
TEST_F(XrayConversions, ConvertUsesTheCrystalInPlaceOnTheMotor) {
    Instrument().MotorCrystalNames[1] = "pet"; // 2d 8, K 0.5
    EXPECT_NEAR(XrayConvert(1, 5000, 100), 0.51f, 1e-6f);
    EXPECT_FALSE(ErrorIsSet());

    // Nothing in place (as in this program): 0 without a message.
    EXPECT_EQ(XrayConvert(2, 5000, 100), 0.0f);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(ui_.messages.shown.empty());

    struct Case {
        short motor;
        float position;
        QString text;
    };
    const Case cases[] = {{0, 5000, "Bad spectrometer number"},
                          {3, 5000, "Bad spectrometer number"},
                          {1, 0, "Bad spectrometer position"},
                          {1, -5, "Bad spectrometer position"}};
    for (const Case& c : cases) {
        ui_.messages.shown.clear();
        EXPECT_EQ(XrayConvert(c.motor, c.position, 0), 0.0f);
        EXPECT_TRUE(ErrorIsSet());
        ASSERT_EQ(ui_.messages.shown.size(), 1u);
        EXPECT_EQ(ui_.messages.shown[0].text, c.text);
        EXPECT_EQ(ui_.messages.shown[0].title, QStringLiteral("XrayConvert"));
    }
}

// The offset is constant + linear * p + quadratic * p^2 for the motor, the crystal's place on it
// and the line, and it is subtracted from the position: 1000 - (10 + 0.001 * 1000 + 1e-6 * 1000^2)
// = 988. The crystal name matches in any case. An uncalibrated crystal, a crystal missing from the
// spectrometer, a motor out of range or calibration switched off all leave 1000 with no message.
TEST_F(XrayConversions, ActualPositionAppliesTheCalibrationOfTheMotorsCrystal) {
    InstrumentTables& t = Instrument();
    t.OffsetConstants[1][2][0] = 10; // PET, ka
    t.OffsetLinears[1][2][0] = 0.001f;
    t.OffsetQuadratics[1][2][0] = 1e-6f;
    t.OffsetConstants[1][2][5] = 1; // PET, mb
    struct Case {
        bool calibration;
        short line;
        short motor;
        QString crystal;
        float expected;
    };
    const Case cases[] = {
        {false, 0, 1, "PET", 1000},                            // calibration not in use
        {true, 0, 1, "pet", 988},                              // 1000 - (10 + 1 + 1)
        {true, 5, 1, "PET", 999},   {true, 0, 1, "LIF", 1000}, // all three coefficients 0
        {true, 0, 1, "TAP", 1000},                             // not a crystal of this spectrometer
        {true, 0, 0, "PET", 1000},  {true, 0, 3, "PET", 1000},
    };
    for (const Case& c : cases) {
        Settings().Software.UseMultiplePeakCalibrationOffset = c.calibration;
        EXPECT_FLOAT_EQ(XrayCalculateActualPosition(c.line, c.motor, c.crystal, 1000), c.expected)
            << c.crystal.toStdString() << " motor " << c.motor;
        EXPECT_FALSE(ErrorIsSet());
    }
    EXPECT_TRUE(ui_.messages.shown.empty());

    // Only a line index beyond the table is treated as an error.
    EXPECT_EQ(XrayCalculateActualPosition(6, 1, "PET", 1000), 1000.0f);
    EXPECT_TRUE(ErrorIsSet()) << "line index 6 does not exist";
    ASSERT_EQ(ui_.messages.shown.size(), 1u);
    EXPECT_EQ(ui_.messages.shown[0].title, QStringLiteral("XrayCalculateActualPosition"));
}

// Mode 1 adds the channel's position offset and multiplies by the factor, and mode 2 reverses
// that, so a round trip returns the position to within 2e-3. Mode 3 multiplies without the offset,
// and mode 4 divides by the factor without it, so 1 A gives 1 / f.
TEST_F(XrayConversions, ModeOneThenModeTwoGivesBackThePosition) {
    useChannel(1, "Fe", "ka", 1);
    sample_.ChannelCrystal2d[1] = 8.742f;
    sample_.ChannelCrystalK[1] = 0.000144f;
    sample_.PositionOffset[1] = 25;
    for (const float position : {100.0f, 12345.6f, 49999.0f, -300.0f}) {
        const float angstrom = XrayConvertSpecAng(1, 1, position, sample_);
        EXPECT_FALSE(ErrorIsSet());
        EXPECT_NEAR(XrayConvertSpecAng(2, 1, angstrom, sample_), position, 2e-3f) << position;
    }
    const float f = 0.0001f * 8.742f * (1 - 0.000144f) / 4.0f;
    EXPECT_NEAR(XrayConvertSpecAng(1, 1, 1000, sample_), 1025 * f, 1e-6f);
    EXPECT_NEAR(XrayConvertSpecAng(3, 1, 1000, sample_), 1000 * f, 1e-6f) << "no offset";
    EXPECT_NEAR(XrayConvertSpecAng(4, 1, 1, sample_), 1 / f, 1e-2f);
    EXPECT_NEAR(XrayConvertSpecAng(5, 1, 1, sample_), f, 1e-9f) << "other modes give f";
    // Debug mode is off here, so the conversion writes nothing to the log.
    EXPECT_TRUE(LogText(ui_).isEmpty()) << "nothing is logged outside debug mode";
}

// Mode 1 refuses a zero position as 'OnPos', mode 0 refuses it as 'Lambda', spectrometer 0 counts
// as none, and a zero 2d stops mode 2. Each returns 0, raises the flag and shows one exclamation
// message.
TEST_F(XrayConversions, SpecAngWarnsAboutMissingInputs) {
    useChannel(1, "Fe", "ka", 1);
    useChannel(2, "Fe", "ka", 0);
    useChannel(3, "Fe", "ka", 1);
    sample_.ChannelCrystal2d[3] = 0;
    struct Case {
        short mode;
        short channel;
        float position;
        QString text;
    };
    const Case cases[] = {{1, 1, 0, "OnPos position is zero"},
                          {0, 1, 0, "Lambda position is zero"},
                          {1, 2, 100, "No spectrometer number"},
                          {2, 3, 100, "Crystal 2d is zero"}};
    for (const Case& c : cases) {
        ui_.messages.shown.clear();
        EXPECT_EQ(XrayConvertSpecAng(c.mode, c.channel, c.position, sample_), 0.0f);
        EXPECT_TRUE(ErrorIsSet());
        ASSERT_EQ(ui_.messages.shown.size(), 1u);
        EXPECT_EQ(ui_.messages.shown[0].text, c.text);
        EXPECT_EQ(ui_.messages.shown[0].title, QStringLiteral("XrayConvertSpecAng"));
        EXPECT_EQ(ui_.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    }
}

TEST_F(XrayConversions, CalibratedConversionUsesTheVariableOffsetAndLogsItInDebugMode) {
    // Binary-exact numbers: factor 0.125, so 1 A sits at position 8.
    Instrument().MotorScaleFactors[1] = 0.125f;
    InstrumentTables& t = Instrument();
    t.OffsetConstants[1][1][0] = 0.25f; // LIF, ka
    t.OffsetLinears[1][1][0] = 0.0625f;
    Settings().Software.UseMultiplePeakCalibrationOffset = true;
    // Debug mode makes the conversion write the step-by-step lines checked below.
    ErrorConvention().debugMode = true;
    useChannel(1, "Fe", "ka", 1);
    sample_.OnPeakPosition[1] = 8.5f;
    sample_.PositionOffset[1] = 7;

    // Predicted 8 - (0.25 + 0.5) = 7.25; constant offset 8.5 - 7.25 = 1.25;
    // intercept 0.25 - 1.25 = -1; at position 8 the offset is -1 + 0.5.
    EXPECT_FLOAT_EQ(XrayConvertSpecAng(1, 1, 8, sample_), 0.9375f);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_EQ(
        LogText(ui_),
        "\r\nXrayConvert (variable) Calculations for: Fe ka, on spec  1 LIF\r\n"
        "Position (on-peak):  8.5, position (theoritical):  8, position (predicted):  7.25\r\n"
        "Offset (constant):  7, offset (variable):  1.25\r\n"
        "Intercept coefficient (original):  .25, intercept (modified): -1\r\n"
        "Passed position:  8, calculated variable offset at passed position: -.5\r\n"
        "Passed position (spectrometer):  8, returned position (angstroms):  .9375\r\n");

    // Mode 2 takes the offset at the spectrometer position 0.9375 / 0.125.
    Log().pending.clear();
    // Both the pending log lines and the log control are cleared, so only the lines from mode 2
    // are compared.
    ui_.log.clear();
    // 0.9375 / 0.125 = 7.5, the offset there is -1 + 0.0625 * 7.5 = -0.53125, and 7.5 - (-0.53125)
    // = 8.03125.
    EXPECT_FLOAT_EQ(XrayConvertSpecAng(2, 1, 0.9375f, sample_), 8.03125f);
    EXPECT_TRUE(LogText(ui_).endsWith(
        "Passed position:  .9375, calculated variable offset at passed position: -.53125\r\n"
        "Passed position (angstrom):  .9375, returned position (spectrometer):  8.03125\r\n"))
        << LogText(ui_).toStdString();
}

// TAP has no calibration on this spectrometer, so both modes use the offset 8 - 8.5 = -0.5: mode 1
// gives (8 - 0.5) * 0.125 = 0.9375, and mode 2 gives 0.9375 / 0.125 + 0.5 = 8. No error is raised.
TEST_F(XrayConversions, CalibratedConversionOfACrystalNotOnTheSpectrometerUsesNoCalibration) {
    // Binary-exact numbers: factor 0.125, Fe ka (1 A) in theory at position 8.
    InstrumentTables& t = Instrument();
    t.MotorScaleFactors[1] = 0.125f;
    t.OffsetConstants[1][1][0] = 0.25f; // LIF and PET are calibrated; TAP is not carried
    t.OffsetLinears[1][2][0] = 0.0625f;
    useChannel(1, "Fe", "ka", 1);
    sample_.CrystalName[1] = "TAP";
    sample_.OnPeakPosition[1] = 8.5f;

    Settings().Software.UseMultiplePeakCalibrationOffset = true;
    const float calibrated[] = {XrayConvertSpecAng(1, 1, 8, sample_),
                                XrayConvertSpecAng(2, 1, 0.9375f, sample_)};
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(ui_.messages.shown.empty());

    // The same as without calibration, with the offset of the theoretical
    // position: 8 - 8.5.
    Settings().Software.UseMultiplePeakCalibrationOffset = false;
    sample_.PositionOffset[1] = -0.5f;
    EXPECT_EQ(calibrated[0], XrayConvertSpecAng(1, 1, 8, sample_));
    EXPECT_EQ(calibrated[1], XrayConvertSpecAng(2, 1, 0.9375f, sample_));
    EXPECT_EQ(calibrated[0], 0.9375f);
    EXPECT_EQ(calibrated[1], 8.0f);
}

// Fe has no data for ma, so the wavelength lookup fails first, its message titled XrayGetKevLambda
// is the one shown, and the conversion returns 0.
TEST_F(XrayConversions, CalibratedConversionStopsWhenTheLineHasNoData) {
    Settings().Software.UseMultiplePeakCalibrationOffset = true;
    useChannel(1, "Fe", "ma", 1);
    EXPECT_EQ(XrayConvertSpecAng(1, 1, 100, sample_), 0.0f);
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui_.messages.shown.size(), 1u);
    EXPECT_EQ(ui_.messages.shown[0].title, QStringLiteral("XrayGetKevLambda"));
}
