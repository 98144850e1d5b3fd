/*
 * Exercises XrayCalculatePositions, which turns a wavelength or an on-peak position into a new
 * motor position or step size chosen by a mode number. It also exercises XrayGetOffsets, which
 * compares every channel's stored positions in a SampleRecord with the calculated peak. The
 * fixture gives tunable spectrometer 1 limits, divisors and peaking sizes, and spectrometer 2 no
 * offset divisor, so each expected value can be traced by hand. Bad inputs return 0 with a warning
 * box and arithmetic failures with a critical one, while offset warnings go only to the log.
 */
#include "xray/CodeXRAY3.h"

#include "support/PrintQString.h"
#include "util/ErrorFlag.h"
#include "xray/XrayFixture.h"

#include <cmath>

namespace {
// Tunable spectrometer 1 (scaler 2) travels 0 to 50000 with the travel
// divisors 100, 200 and 50, peaking sizes 20 and 5 and an offset divisor of
// 400; tunable spectrometer 2 (scaler 3) has no offset divisor.
class XrayPeakRules : public XrayFixture {
protected:
    // The base SetUp must run first because it resets the tables these assignments extend.
    void SetUp() override {
        XrayFixture::SetUp();
        InstrumentTables& t = Instrument();
        // Index 0 is unused: modes 1 and 2 use divisor 1, modes 3 and 4 use divisor 2, and modes 5
        // and 6 use divisor 3.
        t.TravelDivisors[2] = {0, 100, 200, 50};
        t.PeakingStartSizes[2] = 20;
        t.PeakingStopSizes[2] = 5;
        t.OffsetDivisors[2] = 400;
        t.OffsetDivisors[3] = 0;
    }
};
} // namespace

TEST_F(XrayPeakRules, PositionsFollowTheTravelAndTheScale) {
    // With the reference spacing and position 12500 the scale is sqrt(50000 / 12500) = 2.
    struct Case {
        short mode;
        float position;
        float expected;
    };
    // The results fit the travel of 50000 over each divisor, times a scale of 2. Modes 1 and 2
    // move 500 * 2 = 1000, modes 3 and 4 move 250 * 2 = 500, and modes 5 and 6 move 1000 * 2 =
    // 2000. Modes 7 and 8 sit 100 inside the limits, and modes 9 and 10 give the peaking sizes 20
    // and 5 doubled.
    const Case cases[] = {
        {1, 12500, 13500}, {2, 12500, 11500}, {3, 12500, 13000}, {4, 12500, 12000},
        {5, 12500, 14500}, {6, 12500, 10500}, {7, 12500, 49900}, {8, 12500, 100},
        {9, 12500, 40},    {10, 12500, 10},   {11, 12500, 0},    {-1, 12500, 0},
        {1, 49800, 50000},              // past the high limit: the high limit exactly
        {5, 49000, 50000}, {2, 300, 0}, // below the low limit: the low limit
        {6, 1000, 0},      {0, 1.0f, 10000},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(XrayCalculatePositions(c.mode, 1, 1, 4.0f, 0, c.position), c.expected,
                    c.expected * 1e-6f)
            << "mode " << c.mode << " at " << c.position;
        EXPECT_FALSE(ErrorIsSet());
    }
    // The clamped result must equal the high limit exactly, not merely within the tolerance.
    EXPECT_EQ(XrayCalculatePositions(1, 1, 1, 4.0f, 0, 49800), 50000.0f);
    EXPECT_TRUE(ui_.messages.shown.empty());
}

TEST_F(XrayPeakRules, ModeZeroIgnoresTheCrystalOrder) {
    // The 2d of 8 and K of 0.5 still give 10000 for 1 angstrom, and order 3 must give the
    // identical value.
    const float first = XrayCalculatePositions(0, 1, 1, 8.0f, 0.5f, 1.0f);
    EXPECT_NEAR(first, 10000, 1e-2f);
    EXPECT_EQ(XrayCalculatePositions(0, 1, 3, 8.0f, 0.5f, 1.0f), first);
}

TEST_F(XrayPeakRules, ASpacingAbove30DoublesTheDistancesAndSteps) {
    const float at30 = 30.0f;
    const float above30 = std::nextafter(30.0f, 31.0f);
    const short modes[] = {1, 2, 3, 4, 5, 6, 9, 10};
    for (const short mode : modes) {
        // Modes 9 and 10 return a step size rather than a position, so nothing is subtracted from
        // them before the comparison.
        const float base = mode >= 9 ? 0 : 12500;
        const float plain = XrayCalculatePositions(mode, 1, 1, at30, 0, 12500) - base;
        const float doubled = XrayCalculatePositions(mode, 1, 1, above30, 0, 12500) - base;
        EXPECT_NEAR(doubled / plain, 2.0f, 1e-4f) << "mode " << mode;
    }
    // Not the travel ends.
    EXPECT_EQ(XrayCalculatePositions(7, 1, 1, above30, 0, 12500), 49900.0f);
}

TEST_F(XrayPeakRules, CalculatePositionsWarnsAboutMissingInputs) {
    struct Case {
        short mode;
        short motor;
        short order;
        float twoD;
        float position;
        QString text;
    };
    // A zero position is reported by name for the mode that uses it: lambda for mode 0 and on-peak
    // for mode 3. A negative position fails at the square root.
    const Case cases[] = {
        {1, 0, 1, 4, 100, "No spectrometer number specified"},
        {0, 1, 1, 4, 0, "Lambda position is zero"},
        {3, 1, 1, 4, 0, "OnPos position is zero"},
        {1, 1, 0, 4, 100, "Crystal order is zero"},
        {1, 1, 1, 0, 100, "Crystal 2d is zero"},
        {1, 1, 1, 4, -100, "Negative result prior to square root"},
    };
    for (const Case& c : cases) {
        ui_.messages.shown.clear();
        EXPECT_EQ(XrayCalculatePositions(c.mode, c.motor, c.order, c.twoD, 0, c.position), 0.0f);
        EXPECT_TRUE(ErrorIsSet());
        ASSERT_EQ(ui_.messages.shown.size(), 1u);
        EXPECT_EQ(ui_.messages.shown[0].text, c.text);
        EXPECT_EQ(ui_.messages.shown[0].title, QStringLiteral("XrayCalculatePositions"));
        EXPECT_EQ(ui_.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    }
}

TEST_F(XrayPeakRules, ADivisorOfZeroIsARunTimeFailure) {
    // Mode 1 divides by entry 1 of motor 1's divisors, which this line zeroes.
    Instrument().TravelDivisors[2][1] = 0;
    EXPECT_EQ(XrayCalculatePositions(1, 1, 1, 4, 0, 12500), 0.0f);
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui_.messages.shown.size(), 1u);
    EXPECT_EQ(ui_.messages.shown[0].text, QStringLiteral("Division by zero"));
    EXPECT_EQ(ui_.messages.shown[0].icon, platform::MsgIcon::Critical);

    // A negative spacing has no cube root in the suite's arithmetic.
    EXPECT_EQ(XrayCalculatePositions(9, 1, 1, -4, 0, 12500), 0.0f);
    ASSERT_EQ(ui_.messages.shown.size(), 2u);
    EXPECT_EQ(ui_.messages.shown[1].text, QStringLiteral("Invalid procedure call or argument"));
    EXPECT_EQ(ui_.messages.shown[1].title, QStringLiteral("XrayCalculatePositions"));
}

namespace {
class XrayOffsets : public XrayPeakRules {
protected:
    void SetUp() override {
        XrayPeakRules::SetUp();
        // Fe ka sits at 10000 (limit for warnings: 50000 / 400 = 125).
        useChannel(1, "Fe", "ka", 1);
        sample_.OnPeakPosition[1] = 9700; // 300 off
        sample_.HiPeakPosition[1] = 10200;
        sample_.LoPeakPosition[1] = 9600; // within 125
        useChannel(2, "Si", "ka", 0);     // a fixed spectrometer: left alone
        sample_.PositionOffset[2] = 42;
        // Spectrometer 2 has no offset divisor: only the same-side check.
        useChannel(3, "Zn", "ka", 2);
        // Zn ka has no on-peak position, so its offset is the whole calculated position.
        sample_.HiPeakPosition[3] = 1100;
        sample_.LoPeakPosition[3] = 1000;
        useChannel(4, "Zn", "la", 2);
        sample_.HiPeakPosition[4] = 300;
        sample_.LoPeakPosition[4] = 100;
        // Fe kb sits near 17566.7.
        useChannel(5, "Fe", "kb", 1);
        // 10000 * 12398.54 / 7057.98 is about 17566.7, so on-peak is only about 6.7 off and draws
        // no warning, while hi off-peak is 40 from on-peak.
        sample_.OnPeakPosition[5] = 17560;
        sample_.HiPeakPosition[5] = 17600; // within 125
        sample_.LoPeakPosition[5] = 17000;
    }
};
} // namespace

TEST_F(XrayOffsets, ModeOneFillsTheOffsetsWithoutWarnings) {
    // The offset is the calculated position minus the on-peak position, e.g. 10000 - 9700 = 300.
    XrayGetOffsets(1, sample_);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_NEAR(sample_.PositionOffset[1], 300, 1e-2f);
    EXPECT_EQ(sample_.PositionOffset[2], 42);
    EXPECT_NEAR(sample_.PositionOffset[3], 10000 * 12398.54f / 8638.86f, 1e-2f);
    EXPECT_NEAR(sample_.PositionOffset[5], 10000 * 12398.54f / 7057.98f - 17560, 1e-2f);
    EXPECT_TRUE(LogText(ui_).isEmpty());
}

TEST_F(XrayOffsets, OtherModesWriteEachWarningToTheLog) {
    // Warnings are logged in channel order, each ending in CR LF. The on-peak line prints -300.00
    // for the stored offset of 300, and Zn la draws no warning.
    XrayGetOffsets(0, sample_);
    EXPECT_FALSE(ErrorIsSet()) << "warnings do not set the flag";
    EXPECT_TRUE(ui_.messages.shown.empty());
    EXPECT_EQ(LogText(ui_),
              "Warning: On-peak position offset for Fe ka on spectrometer  1 is  -300.00\r\n"
              "Warning: Lo off-peak is close to on-peak position for Fe ka on spectrometer  1\r\n"
              "Warning: Hi off-peak is close to on-peak position for Fe kb on spectrometer  1\r\n"
              "Warning: Large same side off-peak extrapolation for Zn ka on spectrometer  2\r\n");
}

TEST_F(XrayOffsets, ABadChannelStopsTheOffsets) {
    sample_.ElementSymbol[3] = "Qq";
    // Channel 3's unknown symbol stops the pass. Nothing reaches the log, although channel 1 would
    // have warned.
    XrayGetOffsets(0, sample_);
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui_.messages.shown.size(), 1u);
    EXPECT_EQ(ui_.messages.shown[0].text, QStringLiteral("Invalid element symbol"));
    EXPECT_NEAR(sample_.PositionOffset[1], 300, 1e-2f) << "channels before it are filled";
    EXPECT_EQ(sample_.PositionOffset[5], 0) << "channels after it are not";
    EXPECT_TRUE(LogText(ui_).isEmpty());
}
