// [Faraday]: the Faraday cup and absorbed-current measurement and the cup's
// stage position. Three defaults follow the [Hardware] interface and
// counter-timer types read before.

#include "config/IniReading.h"
#include "config/Settings.h"

// Each entry gives the key, the setting and its default; the Integer and Number entries may add a
// range and the message for a value outside it. Flags have neither.
void ReadFaradaySection(const platform::ProfileFile& file) {
    const IniSection ini(file, "Faraday");
    FaradaySettings& s = Settings().Faraday;
    const HardwareSettings& hardware = Settings().Hardware;
    // Interface type 1 gets its own set of defaults, and every other interface type shares the
    // second set.
    const bool interface1 = hardware.InterfaceType == 1;
    // The defaults are texts, like the literal defaults of the other Number entries. Both
    // count-time choices, 5.0 and 1, lie inside the range of 0.1 to 1000.
    const char* countTime = interface1 ? "5.0" : "1";
    // Both choices lie inside the range of 0.001 to 1000 given below.
    const char* minimumCounts = interface1 ? "1.0" : "0.1";
    // The 100.0 default needs both interface type 1 and counter-timer type 0. For example,
    // interface 1 with counter-timer type 1 gets 1.0, and so does any other interface. The value
    // 1.0 sits exactly on the lower bound of the range of 1 to 100000.
    const char* countsToCurrent = interface1 && hardware.CounterTimerType == 0 ? "100.0" : "1.0";
    // Indices 0 to 5 are X, Y, Z, W, T and R, as the keys below show. Only T (0 to 90) and R (0 to
    // 360) carry a range here, and only those two are marked EndsProgram.
    auto& position = s.FaradayStagePositions;
    // clang-format off
    ini.read({
        Flag   ("FaradayCupPresent",               s.FaradayCupPresent,               false),
        Integer("FaradayCupType",                  s.FaradayCupType,                  0,               Between(0, 1),        "Faraday Cup Type is out of range in "),
        Number ("FaradayCountTime",                s.FaradayCountTime,                countTime,       Between(0.1, 1000),   "Faraday Count Time out of range in "),
        Number ("FaradayWaitInTime",               s.FaradayWaitInTime,               "0.5",           Between(0, 100),      "Faraday Wait In Time out of range in "),
        Number ("FaradayWaitOutTime",              s.FaradayWaitOutTime,              "0.5",           Between(0, 100),      "Faraday Wait Out Time out of range in "),
        Flag   ("DefaultBlankBeamFlag",            s.DefaultBlankBeamFlag,            true),
        Flag   ("AbsorbedCurrentPresent",          s.AbsorbedCurrentPresent,          false),
        Integer("AbsorbedCurrentType",             s.AbsorbedCurrentType,             0,               Between(0, 1),        "Absorbed Current Type is out of range in "),
        Number ("MinimumFaradayCounts",            s.MinimumFaradayCounts,            minimumCounts,   Between(0.001, 1000), "Minimum Faraday Counts out of range in "),
        Number ("FaradayCountsToCurrentFactor",    s.FaradayCountsToCurrentFactor,    countsToCurrent, Between(1, 100000),   "Faraday Counts To Current Factor out of range in "),
        Number ("FaradayBeamCurrentSafeThreshold", s.FaradayBeamCurrentSafeThreshold, "500.0",         Between(1, 10000),    "Faraday Beam Current Safe Threshold out of range in "),
        Flag   ("FaradayStagePresent",             s.FaradayStagePresent,             false),
        // X to W are checked against the stage limits once the motors are loaded.
        Number ("FaradayStagePositionsX",          position[0],                       "0.0"),
        Number ("FaradayStagePositionsY",          position[1],                       "0.0"),
        Number ("FaradayStagePositionsZ",          position[2],                       "0.0"),
        Number ("FaradayStagePositionsW",          position[3],                       "0.0"),
        Number ("FaradayStagePositionsT",          position[4],                       "0.0",           Between(0, 90),       "Faraday Cup T (tilt) Stage Position out of range in ",     EndsProgram),
        Number ("FaradayStagePositionsR",          position[5],                       "0.0",           Between(0, 360),      "Faraday Cup R (rotation) Stage Position out of range in ", EndsProgram),
    });
    // clang-format on
}
