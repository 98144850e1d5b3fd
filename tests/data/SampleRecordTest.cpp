// The sample record, the search sample and the standard lists.

#include "data/SampleRecord.h"
#include "config/Settings.h"
#include "support/FakePlatform.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

namespace {

// The shared search sample is expected to hold zero and empty values. Channel arrays are checked
// at index 1. This holds only while nothing earlier in the same run has written to it.
TEST(SampleRecord, SearchSampleStartsEmpty) {
    const SampleRecord& sample = SearchSample();
    EXPECT_EQ(sample.Number, 0);
    EXPECT_EQ(sample.Type, 0);
    EXPECT_TRUE(sample.Name.isEmpty());
    EXPECT_EQ(sample.KiloVolts, 0.0f);
    EXPECT_TRUE(sample.ElementSymbol[1].isEmpty());
    EXPECT_TRUE(sample.XraySymbol[1].isEmpty());
    EXPECT_TRUE(sample.CrystalName[1].isEmpty());
    EXPECT_EQ(sample.MotorNumber[1], 0);
}

// Channel 40 is the highest that InitElement accepts, since 41 is refused below. The call clears
// the symbol, motor and position and copies the counting times from Settings. The off-peak time 5
// goes to both the high and the low count times.
TEST(SampleRecord, InitElementTakesTheCountTimes) {
    FakePlatform fake;
    auto& counting = Settings().Counting;
    counting.OnPeakCountTime = 10;
    counting.OffPeakCountTime = 5;
    counting.PeakingCountTime = 8;
    counting.WavescanCountTime = 6;
    counting.QuickscanCountTime = 0.5f;
    SampleRecord sample;
    sample.ElementSymbol[40] = QStringLiteral("Fe");
    sample.MotorNumber[40] = 3;
    sample.OnPeakPosition[40] = 1234;
    InitElement(40, sample);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(sample.ElementSymbol[40].isEmpty());
    EXPECT_EQ(sample.MotorNumber[40], 0);
    EXPECT_EQ(sample.OnPeakPosition[40], 0.0f);
    EXPECT_EQ(sample.OnPeakCountTime[40], 10.0f);
    EXPECT_EQ(sample.HiPeakCountTime[40], 5.0f);
    EXPECT_EQ(sample.LoPeakCountTime[40], 5.0f);
    EXPECT_EQ(sample.PeakingCountTime[40], 8.0f);
    EXPECT_EQ(sample.WavescanCountTime[40], 6.0f);
    EXPECT_EQ(sample.QuickscanCountTime[40], 0.5f);
}

TEST(SampleRecord, InitElementRefusesChannelsOutsideTheRecord) {
    // A fresh FakePlatform per channel keeps exactly one message in each check, and the untouched
    // "Si" in channel 1 shows that a refused call changes nothing.
    for (const short channel : {short{0}, short{41}, short{-3}}) {
        FakePlatform fake;
        SampleRecord sample;
        sample.ElementSymbol[1] = QStringLiteral("Si");
        InitElement(channel, sample);
        EXPECT_TRUE(ErrorIsSet());
        ASSERT_EQ(fake.messages.shown.size(), 1u);
        EXPECT_EQ(fake.messages.shown[0].text, QStringLiteral("Invalid channel number"));
        EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitElement"));
        EXPECT_EQ(sample.ElementSymbol[1], QStringLiteral("Si"));
    }
}

// Channel 17 was never set, yet it must take the on-peak time of 20, so InitSample resets every
// channel as InitElement would, as well as clearing the header.
TEST(SampleRecord, InitSampleResetsHeaderAndEveryChannel) {
    FakePlatform fake;
    Settings().Counting.OnPeakCountTime = 20;
    SampleRecord sample;
    sample.Number = 7;
    sample.Type = 2;
    sample.Name = QStringLiteral("basalt");
    sample.KiloVolts = 15;
    sample.LastChannel = 3;
    sample.XraySymbol[1] = QStringLiteral("ka");
    sample.CrystalName[40] = QStringLiteral("LIF");
    InitSample(sample);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_EQ(sample.Number, 0);
    EXPECT_EQ(sample.Type, 0);
    EXPECT_TRUE(sample.Name.isEmpty());
    EXPECT_EQ(sample.LastChannel, 0);
    EXPECT_TRUE(sample.XraySymbol[1].isEmpty());
    EXPECT_TRUE(sample.CrystalName[40].isEmpty());
    EXPECT_EQ(sample.OnPeakCountTime[17], 20.0f);
}

// Filling slot 48 of the list and slot 1000 of the index, with nonzero counts, shows that both
// Init calls zero the counts and clear those entries.
TEST(SampleRecord, StandardListsAreEmptied) {
    auto& lists = StandardListState();
    lists.StandardListCount = 3;
    lists.StandardList[48] = {5, QStringLiteral("a"), QStringLiteral("b")};
    lists.StandardIndexCount = 1000;
    lists.StandardIndex[1000] = {9, QStringLiteral("c"), QStringLiteral("d")};
    InitStandard();
    InitStandardIndex();
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_EQ(lists.StandardListCount, 0);
    EXPECT_EQ(lists.StandardList[48].Number, 0);
    EXPECT_TRUE(lists.StandardList[48].Name.isEmpty());
    EXPECT_EQ(lists.StandardIndexCount, 0);
    EXPECT_TRUE(lists.StandardIndex[1000].Description.isEmpty());
}

} // namespace
