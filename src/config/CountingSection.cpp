// [Counting]: the default count times of the sample record's channels.

#include "config/IniReading.h"
#include "config/Settings.h"

// Reads the five default count times from [Counting] into Settings().Counting. Each entry gives
// the key, the setting, its default as text, the allowed range and the message for a value outside
// it. All five share 0.01 to 1000, so QuickscanCountTime's default of 0.5 lies well inside.
void ReadCountingSection(const platform::ProfileFile& file) {
    const IniSection ini(file, "Counting");
    CountingSettings& s = Settings().Counting;
    // clang-format off
    ini.read({
        Number("OnPeakCountTime",    s.OnPeakCountTime,    "10.0", Between(0.01, 1000), "Default On Peak Count Time out of range in "),
        Number("OffPeakCountTime",   s.OffPeakCountTime,   "5.0",  Between(0.01, 1000), "Default Off Peak Count Time out of range in "),
        Number("PeakingCountTime",   s.PeakingCountTime,   "8.0",  Between(0.01, 1000), "Default Peaking Count Time out of range in "),
        Number("WavescanCountTime",  s.WavescanCountTime,  "6.0",  Between(0.01, 1000), "Default Wavescan Count Time out of range in "),
        Number("QuickscanCountTime", s.QuickscanCountTime, "0.5",  Between(0.01, 1000), "Default Quickscan Count Time out of range in "),
    });
    // clang-format on
}
