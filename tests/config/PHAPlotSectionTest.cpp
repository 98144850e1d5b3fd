/*
 * Runs the shared IniKeyTest parameterized test over cases for the PHA and Plot sections of the
 * configuration file. Each IniKeyCase writes one key into its section, or leaves the key out when
 * the value is Missing. It can also add other sections and other keys to the same section. The
 * test then checks the stored setting, the expected messages (with %INI% standing for the file)
 * and whether reading ends. Each table becomes a suite, and each case is named by its name field.
 */
#include "config/IniKeyCase.h"

namespace {

// PHA cases that need hardware interface type 1 add this section. Without it, the PHA counts and
// device names keep their unread values. The first two cases show this: boards stays 0 even with
// PHAHardwarePresent=1 and PHAHardwareNumberofBoards=20.
const QByteArray kInterfaceOne = "[Hardware]\nInterfaceType=1\n";

// clang-format off
const IniKeyCase kPHACases[] = {
    {.name = "CountsNotReadForOtherInterfaces", .section = "PHA", .key = "PHAHardwarePresent", .value = "1", .setting = SETTING(PHA.PHAHardwareNumberofBoards), .expected = "0", .sameSection = "PHAHardwareNumberofBoards=20\n"},
    {.name = "DeviceNameNotReadForOtherInterfaces", .section = "PHA", .key = "PHAGainBiasDeviceName", .value = "dev", .setting = SETTING(PHA.PHAGainBiasDeviceName), .expected = ""},
    {.name = "DeviceNameDefaultForInterfaceOne", .section = "PHA", .key = "PHAInteDiffDeviceName", .value = Missing, .setting = SETTING(PHA.PHAInteDiffDeviceName), .expected = "IOMapper3", .otherSections = kInterfaceOne},
    {.name = "BoardsMissingWithHardwarePresentEnds", .section = "PHA", .key = "PHAHardwarePresent", .value = "1", .setting = SETTING(PHA.PHAHardwareNumberofBoards), .expected = "0", .messages = {"PHA Hardware Number of Boards is out of range in %INI%"}, .ends = true, .otherSections = kInterfaceOne},
    {.name = "ChannelsTwelveStoredWhenGroupAbsent", .section = "PHA", .key = "PHAGainBiasNumberofChannels", .value = "12", .setting = SETTING(PHA.PHAGainBiasNumberofChannels), .expected = "12", .otherSections = kInterfaceOne},
    {.name = "ChannelsSixteenAcceptedWhenPresent", .section = "PHA", .key = "PHAHardwareNumberofChannels", .value = "16", .setting = SETTING(PHA.PHAHardwareNumberofChannels), .expected = "16", .otherSections = kInterfaceOne, .sameSection = "PHAHardwarePresent=1\nPHAHardwareNumberofBoards=2\n"},
    {.name = "ChannelsTwelveEndsWhenPresent", .section = "PHA", .key = "PHAHardwareNumberofChannels", .value = "12", .setting = SETTING(PHA.PHAHardwareNumberofChannels), .expected = "12", .messages = {"PHA Hardware Number of Channels is out of range (must be 8 or 16) in %INI%"}, .ends = true, .otherSections = kInterfaceOne, .sameSection = "PHAHardwarePresent=1\nPHAHardwareNumberofBoards=8\n"},
    {.name = "DeadtimeBoardsNineEndsWhenPresent", .section = "PHA", .key = "PHADeadtimeNumberofBoards", .value = "9", .setting = SETTING(PHA.PHADeadtimeNumberofBoards), .expected = "9", .messages = {"PHA Deadtime Number of Boards is out of range in %INI%"}, .ends = true, .otherSections = kInterfaceOne, .sameSection = "PHADeadtimePresent=1\n"},
    {.name = "InteDiffDeviceNameTooLongEnds", .section = "PHA", .key = "PHAInteDiffDeviceName", .value = QByteArray(129, 'd'), .setting = SETTING(PHA.PHAInteDiffDeviceName), .expected = QString(129, QLatin1Char('d')), .messages = {"PHA InteDiff device name is too long in %INI%"}, .ends = true, .otherSections = kInterfaceOne},
    {.name = "GainBiasTypeAboveRange", .section = "PHA", .key = "PHAGainBiasType", .value = "2", .setting = SETTING(PHA.PHAGainBiasType), .expected = "0", .messages = {"PHA Gain/Bias Type is out of range in %INI%"}},
    {.name = "DeadtimeTypeTwo", .section = "PHA", .key = "PHADeadtimeType", .value = "2", .setting = SETTING(PHA.PHADeadtimeType), .expected = "0", .messages = {"PHA Deadtime Type is out of range in %INI%"}},
    {.name = "CountTimeBelowRange", .section = "PHA", .key = "PHACountTime", .value = "0.09", .setting = SETTING(PHA.PHACountTime), .expected = "0.5", .messages = {"Default PHA Count Time out of range in %INI%"}},
    {.name = "IntervalsBoundsAccepted", .section = "PHA", .key = "PHAIntervals", .value = "500", .setting = SETTING(PHA.PHAIntervals), .expected = "500"},
    {.name = "IntervalsFourRefused", .section = "PHA", .key = "PHAIntervals", .value = "4", .setting = SETTING(PHA.PHAIntervals), .expected = "20", .messages = {"PHA Intervals is out of range (must be between 5 and 500) in %INI%"}},
};
// clang-format on

// clang-format off
const IniKeyCase kPlotCases[] = {
    {.name = "MinimumKLMDisplayMissing", .section = "Plot", .key = "MinimumKLMDisplay", .value = Missing, .setting = SETTING(Plot.MinimumKLMDisplay), .expected = "0.5"},
    {.name = "MinimumKLMDisplayLowerBound", .section = "Plot", .key = "MinimumKLMDisplay", .value = "0.01", .setting = SETTING(Plot.MinimumKLMDisplay), .expected = "0.01"},
    {.name = "MinimumKLMDisplayAboveRange", .section = "Plot", .key = "MinimumKLMDisplay", .value = "20", .setting = SETTING(Plot.MinimumKLMDisplay), .expected = "0.5", .messages = {"Default Minimum KLM Display is out of range in %INI%"}},
    {.name = "GraphTypeNegative", .section = "Plot", .key = "GraphType", .value = "-1", .setting = SETTING(Plot.GraphType), .expected = "1", .messages = {"Default Graph Type is out of range in %INI%"}},
};
// clang-format on

} // namespace

// Some PHA cases end reading: boards missing with hardware present, 12 channels with hardware
// present (only 8 or 16 allowed), 9 deadtime boards, and a 129-character device name. These keep
// the refused value. Cases that do not end fall back to a default: PHAIntervals 4 becomes 20
// because the range is 5 to 500, and PHACountTime 0.09 becomes 0.5. The type, count time and
// interval cases carry no interface section, so those keys are checked whatever the interface.
// Channels 12 is stored when no hardware present flag is given.
INSTANTIATE_TEST_SUITE_P(PHA, IniKeyTest, ::testing::ValuesIn(kPHACases), IniKeyCaseName);
// A missing MinimumKLMDisplay, or a value of 20, gives 0.5, while 0.01 is kept as the lower bound.
// GraphType -1 resets to 1 with a message.
INSTANTIATE_TEST_SUITE_P(Plot, IniKeyTest, ::testing::ValuesIn(kPlotCases), IniKeyCaseName);
