// [Software]: the log window's font and size limit, timers and delays of
// automated work, file types, window flags and the user data directory.

#include "config/FileLocations.h"
#include "config/IniReading.h"
#include "config/Settings.h"
#include "log/LogState.h"
#include "platform/Boundary.h"
#include "util/TextRules.h"

#include <QFileInfo>

namespace {

// Linux counts as the Windows NT family, whose log window holds more text.
constexpr int kLogWindowBufferSizeDefault = 512000;

// The configured font becomes the log window's current text attributes: its
// name only when a screen font has exactly that name, its size and bold
// state in any case. The log buffer gives the same attributes to every batch
// it adds.
void ApplyLogWindowFont(const SoftwareSettings& s) {
    // The configured values go into the log state first and unconditionally, so the log buffer
    // uses them even when no log window exists and the function returns below.
    platform::FontAttributes& logFont = Log().font;
    logFont.name = s.LogWindowFontName;
    logFont.size = s.LogWindowFontSize;
    logFont.bold = s.LogWindowFontBold;

    platform::LogWindow* log = platform::ui().log;
    if (log == nullptr) {
        return;
    }
    // Starting from the window's current selection font keeps any attribute not set here. The name
    // is taken only on an exact, case-sensitive match with a screen font, so "courier new" leaves
    // the window's face unchanged, while the log state above still holds the configured name.
    platform::FontAttributes current = log->selectionFont();
    // Without a font list, the window keeps its current face; the size and bold state are still
    // applied.
    if (const platform::Fonts* fonts = platform::ui().fonts) {
        for (const QString& name : fonts->screenFontNames()) {
            if (name == s.LogWindowFontName) {
                current.name = name;
                break;
            }
        }
    }
    current.size = s.LogWindowFontSize;
    current.bold = s.LogWindowFontBold;
    log->setSelectionFont(current);
}

// The program directory's "UserData", as the entry that the first run looks
// for and finds ignoring letter case ("userdata" when that is on disk).
QString DefaultUserDataDirectory() {
    return ProgramDirectoryFile(QStringLiteral("UserData"));
}

void CheckUserDataDirectory(SoftwareSettings& s) {
    // A value of only spaces counts as empty. The key's own default is already this directory, so
    // this step covers a key that is present but blank.
    if (TrimSpaces(s.UserDataDirectory).isEmpty()) {
        s.UserDataDirectory = DefaultUserDataDirectory();
    }
    // The root directory keeps its one "/".
    if (s.UserDataDirectory.endsWith(QLatin1Char('/')) && s.UserDataDirectory.size() > 1) {
        s.UserDataDirectory.chop(1);
    }
    // The check runs on the final path, after the default and the slash removal, so the message
    // names the path the program would use.
    if (!QFileInfo::exists(s.UserDataDirectory)) {
        IniSection::fail(QStringLiteral("User Data Directory ") + s.UserDataDirectory +
                         QStringLiteral(" is invalid in "));
    }
}

} // namespace

// Reads the keys in five calls, each but the last followed by a step that uses what it read:
// applying the font, counting the menu entries from one, setting the log buffer size and checking
// the user data directory. Moving a key to another call would run its step without it.
void ReadSoftwareSection(const platform::ProfileFile& file) {
    const IniSection ini(file, "Software");
    SoftwareSettings& s = Settings().Software;
    // clang-format off
    ini.read({
        Text   ("LogWindowFontName",       s.LogWindowFontName,       "Courier New"),
        Integer("LogWindowFontSize",       s.LogWindowFontSize,       10, Between(6, 32), "Default LogWindowFontSize out of range in "),
        Flag   ("LogWindowFontBold",       s.LogWindowFontBold,       true),
        Integer("AcquirePositionFontSize", s.AcquirePositionFontSize, 12, Between(6, 32), "AcquirePositionFontSize out of range in "),
        Integer("AcquireCountFontSize",    s.AcquireCountFontSize,    12, Between(6, 32), "AcquireCountFontSize out of range in "),
    });
    ApplyLogWindowFont(s);

    // In this call only LogWindowInterval carries EndsProgram. MaxMenuFileArray accepts 0 to 12
    // and is stored one higher, so the default 4 is kept as 5.
    ini.read({
        Number ("LogWindowInterval",       s.LogWindowInterval,       "0.5",  Between(0.1, 10), "Log Window Timer Interval out of range in ", EndsProgram),
        Number ("RealTimeInterval",        s.RealTimeInterval,        "0.2",  Between(0.1, 10), "Real Time Timer Interval out of range in "),
        Number ("AutomateConfirmDelay",    s.AutomateConfirmDelay,    "10.0", Between(0, 100),  "Automate Confirm Delay out of range in "),
        Flag   ("EnterPositionsRelative",  s.EnterPositionsRelative,  false),
        Flag   ("UpdatePeakWaveScanPositions", s.UpdatePeakWaveScanPositions, false),
        Integer("MaxMenuFileArray",        s.MaxMenuFileArray,        4,      Between(0, 12),   "MaxMenuFileArray out of range in "),
    });
    // The setting counts the menu's file entries from one.
    ++s.MaxMenuFileArray;

    // LogWindowBufferSize is read as a Long because its upper bound of 10000000 does not fit in a
    // short.
    ini.read({
        Flag   ("ExtendedFormat",               s.ExtendedFormat,               false),
        Integer("MACTypeFlag",                  s.MACTypeFlag,                  1,     Between(1, 5),    "MAC Type Flag out of range in "),
        Integer("PositionImportExportFileType", s.PositionImportExportFileType, 1,     Between(1, 2),    "Position Import Export File Type out of range in "),
        Integer("DeadtimeCorrectionType",       s.DeadtimeCorrectionType,       1,     Between(1, 2),    "Deadtime Correction Type out of range in "),
        Integer("AutoFocusStyle",               s.AutoFocusStyle,               1,     Between(1, 4),    "Auto Focus Style out of range in "),
        Integer("AutoFocusInterval",            s.AutoFocusInterval,            5,     Between(1, 1000), "Auto Focus Interval out of range in "),
        Number ("BiasChangeDelay",              s.BiasChangeDelay,              "2.0", Between(0, 100),  "Bias Change Delay out of range in "),
        Flag   ("UseEmpiricalPHADefaults",      s.UseEmpiricalPHADefaults,      false),
        Number ("KilovoltChangeDelay",          s.KilovoltChangeDelay,          "5.0", Between(0, 100),  "Kilovolt Change Delay out of range in "),
        Number ("BeamCurrentChangeDelay",       s.BeamCurrentChangeDelay,       "5.0", Between(0, 100),  "Beam Current Change Delay out of range in "),
        Number ("BeamSizeChangeDelay",          s.BeamSizeChangeDelay,          "5.0", Between(0, 100),  "Beam Size Change Delay out of range in "),
        Long   ("LogWindowBufferSize",          s.LogWindowBufferSize,          kLogWindowBufferSizeDefault, Between(1000, 10000000), "Log Window Buffer Size out of range in "),
    });
    // The log receives the value only after this read call has done its range check.
    Log().bufferSize = s.LogWindowBufferSize;

    ini.read({
        Integer("CommandPacingInterval",               s.CommandPacingInterval,               0, Between(0, 100), "Command Pacing Interval out of range in "),
        Flag   ("PeakOnAssignedStandards",             s.PeakOnAssignedStandards,             false),
        Flag   ("PrintAnalyzedAndSpecifiedOnSameLine", s.PrintAnalyzedAndSpecifiedOnSameLine, false),
        Flag   ("NoMotorPositionLimitsChecking",       s.NoMotorPositionLimitsChecking,       false),
        Text   ("UserDataDirectory",                   s.UserDataDirectory,                   DefaultUserDataDirectory()),
    });
    // Runs right after the read, so all later code sees the directory without a trailing slash.
    CheckUserDataDirectory(s);

    // The last call has no step after it. SurferOutputVersionNumber accepts only 6 or 7.
    ini.read({
        Flag   ("ExtendedMenu",                     s.ExtendedMenu,                     false),
        Flag   ("AutoAnalyze",                      s.AutoAnalyze,                      false),
        Flag   ("StatusAlwaysOnTop",                s.StatusAlwaysOnTop,                false),
        Flag   ("FaradayAlwaysOnTop",               s.FaradayAlwaysOnTop,               false),
        Number ("ColumnConditionChangeDelay",       s.ColumnConditionChangeDelay,       "10.0", Between(0, 100), "Column Condition Change Delay out of range in "),
        Integer("SurferOutputVersionNumber",        s.SurferOutputVersionNumber,        6,      Between(6, 7),   "Surfer Output Version Number out of range in "),
        Flag   ("SelPrintStartDoc",                 s.SelPrintStartDoc,                 true),
        Flag   ("UseMultiplePeakCalibrationOffset", s.UseMultiplePeakCalibrationOffset, false),
    });
    // clang-format on
}
