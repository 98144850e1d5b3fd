// [PHA]: the pulse height analysis hardware in four groups of the same shape
// (hardware, gain/bias, InteDiff, deadtime), then the default count time and
// number of intervals.
//
// Each group is its presence flag and type, then, only for interface type 1,
// its device name and board and channel counts. The counts are always stored
// when read but checked only while the group is present.

#include "config/IniReading.h"
#include "config/Settings.h"

// Each group is read in two calls: its flag and type first, then its interface-1 entries. This
// order means the flag is already stored when the count checks consult it.
void ReadPHASection(const platform::ProfileFile& file) {
    const IniSection ini(file, "PHA");
    PHASettings& s = Settings().PHA;
    // InterfaceType belongs to [Hardware], so ReadHardwareSection must run first, as
    // ReadConfiguration does. It is taken once here, so all four groups see the same value.
    const bool interface1 = Settings().Hardware.InterfaceType == 1;
    // Each lambda reads its flag by reference at the moment the check calls it. At this point the
    // flags still hold false from before reading, so a copy taken now would switch every count
    // check off.
    const auto hardware = [&s] { return s.PHAHardwarePresent; };
    const auto gainBias = [&s] { return s.PHAGainBiasPresent; };
    const auto inteDiff = [&s] { return s.PHAInteDiffPresent; };
    const auto deadtime = [&s] { return s.PHADeadtimePresent; };
    // clang-format off
    ini.read({
        Flag   ("PHAHardwarePresent", s.PHAHardwarePresent, false),
        Integer("PHAHardwareType",    s.PHAHardwareType,    0, Between(0, 1), "PHA Hardware Type is out of range in "),
    });
    // For any other interface type, the device name and counts are not read at all and keep their
    // values from before reading (empty and 0).
    if (interface1) {
        // Example: with PHAHardwarePresent false, the default of 0 boards passes, because
        // Between(1, 8) applies only while the flag is true; with the flag true, the same 0 is
        // refused. The device name's length limit applies whether or not the group is present.
        ini.read({
            Text   ("PHAHardwareDeviceName",       s.PHAHardwareDeviceName,       "IOMapper1", AtMostChars(128),                  "PHA Hardware device name is too long in ",                                EndsProgram),
            Integer("PHAHardwareNumberofBoards",   s.PHAHardwareNumberofBoards,   0,           Between(1, 8).onlyWhen(hardware),  "PHA Hardware Number of Boards is out of range in ",                       EndsProgram),
            Integer("PHAHardwareNumberofChannels", s.PHAHardwareNumberofChannels, 0,           OneOf({8, 16}).onlyWhen(hardware), "PHA Hardware Number of Channels is out of range (must be 8 or 16) in ",   EndsProgram),
        });
    }

    // The gain/bias group follows the same two-call pattern as the hardware group, with the
    // default device name IOMapper2.
    ini.read({
        Flag   ("PHAGainBiasPresent", s.PHAGainBiasPresent, false),
        Integer("PHAGainBiasType",    s.PHAGainBiasType,    0, Between(0, 1), "PHA Gain/Bias Type is out of range in "),
    });
    if (interface1) {
        ini.read({
            Text   ("PHAGainBiasDeviceName",       s.PHAGainBiasDeviceName,       "IOMapper2", AtMostChars(128),                  "PHA Gain/Bias device name is too long in ",                               EndsProgram),
            Integer("PHAGainBiasNumberofBoards",   s.PHAGainBiasNumberofBoards,   0,           Between(1, 8).onlyWhen(gainBias),  "PHA Gain/Bias Number of Boards is out of range in ",                      EndsProgram),
            Integer("PHAGainBiasNumberofChannels", s.PHAGainBiasNumberofChannels, 0,           OneOf({8, 16}).onlyWhen(gainBias), "PHA Gain/Bias Number of Channels is out of range (must be 8 or 16) in ",  EndsProgram),
        });
    }

    // The InteDiff group, with the default device name IOMapper3.
    ini.read({
        Flag   ("PHAInteDiffPresent", s.PHAInteDiffPresent, false),
        Integer("PHAInteDiffType",    s.PHAInteDiffType,    0, Between(0, 1), "PHA InteDiff Type is out of range in "),
    });
    if (interface1) {
        ini.read({
            Text   ("PHAInteDiffDeviceName",       s.PHAInteDiffDeviceName,       "IOMapper3", AtMostChars(128),                  "PHA InteDiff device name is too long in ",                                EndsProgram),
            Integer("PHAInteDiffNumberofBoards",   s.PHAInteDiffNumberofBoards,   0,           Between(1, 8).onlyWhen(inteDiff),  "PHA InteDiff Number of Boards is out of range in ",                       EndsProgram),
            Integer("PHAInteDiffNumberofChannels", s.PHAInteDiffNumberofChannels, 0,           OneOf({8, 16}).onlyWhen(inteDiff), "PHA InteDiff Number of Channels is out of range (must be 8 or 16) in ",   EndsProgram),
        });
    }

    // The Deadtime group, with the default device name IOMapper4.
    ini.read({
        Flag   ("PHADeadtimePresent", s.PHADeadtimePresent, false),
        Integer("PHADeadtimeType",    s.PHADeadtimeType,    0, Between(0, 1), "PHA Deadtime Type is out of range in "),
    });
    if (interface1) {
        ini.read({
            Text   ("PHADeadtimeDeviceName",       s.PHADeadtimeDeviceName,       "IOMapper4", AtMostChars(128),                  "PHA Deadtime device name is too long in ",                                EndsProgram),
            Integer("PHADeadtimeNumberofBoards",   s.PHADeadtimeNumberofBoards,   0,           Between(1, 8).onlyWhen(deadtime),  "PHA Deadtime Number of Boards is out of range in ",                       EndsProgram),
            Integer("PHADeadtimeNumberofChannels", s.PHADeadtimeNumberofChannels, 0,           OneOf({8, 16}).onlyWhen(deadtime), "PHA Deadtime Number of Channels is out of range (must be 8 or 16) in ",   EndsProgram),
        });
    }

    // The count time and intervals depend on no flag and not on the interface type, so they are
    // read and range-checked in every configuration. The count time's default is given as text.
    ini.read({
        Number ("PHACountTime", s.PHACountTime, "0.5", Between(0.1, 1000), "Default PHA Count Time out of range in "),
        Integer("PHAIntervals", s.PHAIntervals, 20,    Between(5, 500),    "PHA Intervals is out of range (must be between 5 and 500) in "),
    });
    // clang-format on
}
