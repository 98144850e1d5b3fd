// [Plot]: two plotting defaults.

#include "config/IniReading.h"
#include "config/Settings.h"
#include "util/NumberText.h"

// Both keys are read and range-checked in one call. The number's default is made with NumberText
// from a float, where other sections write the default text directly.
void ReadPlotSection(const platform::ProfileFile& file) {
    const IniSection ini(file, "Plot");
    PlotSettings& s = Settings().Plot;
    // clang-format off
    ini.read({
        Number ("MinimumKLMDisplay", s.MinimumKLMDisplay, NumberText(0.5f), Between(0.01, 10), "Default Minimum KLM Display is out of range in "),
        Integer("GraphType",         s.GraphType,         1,                Between(0, 3),     "Default Graph Type is out of range in "),
    });
    // clang-format on
}
