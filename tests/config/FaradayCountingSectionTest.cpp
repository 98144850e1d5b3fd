/*
 * Table-driven cases for the Faraday and Counting sections of the configuration file. Each case
 * names a section, a key and its raw value (or Missing), a setting to read back, the text it
 * should read as, any messages with %INI% standing for the file's path, and whether reading ends
 * the program. Both tables run through the shared IniKeyTest, each under its own prefix, with
 * IniKeyCaseName naming every case.
 */
#include "config/IniKeyCase.h"

namespace {

// Joins count time, minimum counts and counts-to-current factor with spaces so one case checks all
// three defaults. The cases expect "5 1 100" with InterfaceType=1, "5 1 1" once CounterTimerType=1
// is added, and "1 0.1 1" with no Hardware section, so these defaults depend on Hardware keys and
// not only on the Faraday section.
QString FaradayDefaults() {
    // The table stores this function rather than its result, so the settings are read when the
    // case checks them, after the file has been read.
    const FaradaySettings& f = Settings().Faraday;
    // Empty and missing values differ by key: an empty FaradayWaitInTime stays 0 with no message,
    // and a missing DefaultBlankBeamFlag reads true while "0" reads false.
    return QStringLiteral("%1 %2 %3")
        .arg(AsText(f.FaradayCountTime), AsText(f.MinimumFaradayCounts),
             AsText(f.FaradayCountsToCurrentFactor));
}

// clang-format off
const IniKeyCase kFaradayCases[] = {
    {.name = "DefaultsForInterfaceOneCounterTimerZero", .section = "Faraday", .key = "FaradayCountTime", .value = Missing, .setting = FaradayDefaults, .expected = "5 1 100", .otherSections = "[Hardware]\nInterfaceType=1\n"},
    {.name = "DefaultsForInterfaceOneCounterTimerOne", .section = "Faraday", .key = "FaradayCountTime", .value = Missing, .setting = FaradayDefaults, .expected = "5 1 1", .otherSections = "[Hardware]\nInterfaceType=1\nCounterTimerType=1\n"},
    {.name = "DefaultsForInterfaceZero", .section = "Faraday", .key = "FaradayCountTime", .value = Missing, .setting = FaradayDefaults, .expected = "1 0.1 1"},
    {.name = "CountTimeBelowRangeTakesConditionalDefault", .section = "Faraday", .key = "FaradayCountTime", .value = "0.05", .setting = SETTING(Faraday.FaradayCountTime), .expected = "5", .messages = {"Faraday Count Time out of range in %INI%"}, .otherSections = "[Hardware]\nInterfaceType=1\n"},
    {.name = "CupTypeAboveRange", .section = "Faraday", .key = "FaradayCupType", .value = "2", .setting = SETTING(Faraday.FaradayCupType), .expected = "0", .messages = {"Faraday Cup Type is out of range in %INI%"}},
    {.name = "WaitInTimeZeroAccepted", .section = "Faraday", .key = "FaradayWaitInTime", .value = "0", .setting = SETTING(Faraday.FaradayWaitInTime), .expected = "0"},
    {.name = "WaitInTimeEmptyKeepsZero", .section = "Faraday", .key = "FaradayWaitInTime", .value = "", .setting = SETTING(Faraday.FaradayWaitInTime), .expected = "0"},
    {.name = "WaitOutTimeAboveRange", .section = "Faraday", .key = "FaradayWaitOutTime", .value = "101", .setting = SETTING(Faraday.FaradayWaitOutTime), .expected = "0.5", .messages = {"Faraday Wait Out Time out of range in %INI%"}},
    {.name = "DefaultBlankBeamFlagMissingIsTrue", .section = "Faraday", .key = "DefaultBlankBeamFlag", .value = Missing, .setting = SETTING(Faraday.DefaultBlankBeamFlag), .expected = "true"},
    {.name = "DefaultBlankBeamFlagZeroIsFalse", .section = "Faraday", .key = "DefaultBlankBeamFlag", .value = "0", .setting = SETTING(Faraday.DefaultBlankBeamFlag), .expected = "false"},
    {.name = "MinimumCountsLowerBoundAccepted", .section = "Faraday", .key = "MinimumFaradayCounts", .value = "0.001", .setting = SETTING(Faraday.MinimumFaradayCounts), .expected = "0.001"},
    {.name = "CountsToCurrentFactorBelowRange", .section = "Faraday", .key = "FaradayCountsToCurrentFactor", .value = "0.5", .setting = SETTING(Faraday.FaradayCountsToCurrentFactor), .expected = "1", .messages = {"Faraday Counts To Current Factor out of range in %INI%"}},
    {.name = "SafeThresholdAboveRange", .section = "Faraday", .key = "FaradayBeamCurrentSafeThreshold", .value = "10001", .setting = SETTING(Faraday.FaradayBeamCurrentSafeThreshold), .expected = "500", .messages = {"Faraday Beam Current Safe Threshold out of range in %INI%"}},
    {.name = "StagePositionXAnyValue", .section = "Faraday", .key = "FaradayStagePositionsX", .value = "-12345.5", .setting = SETTING(Faraday.FaradayStagePositions[0]), .expected = "-12345.5"},
    {.name = "StagePositionWFillsEntryFour", .section = "Faraday", .key = "FaradayStagePositionsW", .value = "7", .setting = SETTING(Faraday.FaradayStagePositions[3]), .expected = "7"},
    {.name = "TiltAboveRangeEndsWithoutFaradayStage", .section = "Faraday", .key = "FaradayStagePositionsT", .value = "91", .setting = SETTING(Faraday.FaradayStagePositions[4]), .expected = "91", .messages = {"Faraday Cup T (tilt) Stage Position out of range in %INI%"}, .ends = true},
    {.name = "RotationUpperBoundAccepted", .section = "Faraday", .key = "FaradayStagePositionsR", .value = "360", .setting = SETTING(Faraday.FaradayStagePositions[5]), .expected = "360"},
    {.name = "RotationNegativeEnds", .section = "Faraday", .key = "FaradayStagePositionsR", .value = "-1", .setting = SETTING(Faraday.FaradayStagePositions[5]), .expected = "-1", .messages = {"Faraday Cup R (rotation) Stage Position out of range in %INI%"}, .ends = true},
};
// clang-format on

// clang-format off
const IniKeyCase kCountingCases[] = {
    {.name = "OnPeakLowerBoundAccepted", .section = "Counting", .key = "OnPeakCountTime", .value = "0.01", .setting = SETTING(Counting.OnPeakCountTime), .expected = "0.01"},
    {.name = "OnPeakBelowRange", .section = "Counting", .key = "OnPeakCountTime", .value = "0.005", .setting = SETTING(Counting.OnPeakCountTime), .expected = "10", .messages = {"Default On Peak Count Time out of range in %INI%"}},
    {.name = "OnPeakAboveRange", .section = "Counting", .key = "OnPeakCountTime", .value = "1001", .setting = SETTING(Counting.OnPeakCountTime), .expected = "10", .messages = {"Default On Peak Count Time out of range in %INI%"}},
    {.name = "OffPeakDefault", .section = "Counting", .key = "OffPeakCountTime", .value = Missing, .setting = SETTING(Counting.OffPeakCountTime), .expected = "5"},
    {.name = "PeakingBelowRange", .section = "Counting", .key = "PeakingCountTime", .value = "0", .setting = SETTING(Counting.PeakingCountTime), .expected = "8", .messages = {"Default Peaking Count Time out of range in %INI%"}},
    {.name = "WavescanAboveRange", .section = "Counting", .key = "WavescanCountTime", .value = "2000", .setting = SETTING(Counting.WavescanCountTime), .expected = "6", .messages = {"Default Wavescan Count Time out of range in %INI%"}},
    {.name = "QuickscanEmptyFailsThenDefault", .section = "Counting", .key = "QuickscanCountTime", .value = "", .setting = SETTING(Counting.QuickscanCountTime), .expected = "0.5", .messages = {"Default Quickscan Count Time out of range in %INI%"}},
};
// clang-format on

} // namespace

// Out-of-range Faraday values give a message and a fallback, as FaradayWaitOutTime 101 reading
// back 0.5. A count time of 0.05 falls back to 5, the InterfaceType=1 default, not to 1. The T and
// R stage positions instead keep the bad value (91, -1) and end the program, while rotation 360 is
// accepted and X takes any value such as -12345.5.
INSTANTIATE_TEST_SUITE_P(Faraday, IniKeyTest, ::testing::ValuesIn(kFaradayCases), IniKeyCaseName);
// Each Counting time has its own range and fallback: OnPeakCountTime 0.01 is kept while 0.005 and
// 1001 both become 10. An empty QuickscanCountTime is reported as out of range and becomes 0.5,
// while a missing OffPeakCountTime silently becomes 5.
INSTANTIATE_TEST_SUITE_P(Counting, IniKeyTest, ::testing::ValuesIn(kCountingCases), IniKeyCaseName);
