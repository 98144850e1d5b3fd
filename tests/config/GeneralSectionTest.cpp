/*
 * Cases for the General section in the same table form as the other sections: a key's raw text or
 * Missing, the setting read back, the expected text and any message. They pin down how values are
 * parsed: a leading number is read from "20 kV", "&H1E" reads as 30, surrounding quotes are
 * dropped, and section and key names match in any letter case.
 */
#include "config/IniKeyCase.h"

namespace {

// Three hundred x's, more than Title keeps; TitleCutTo254Characters expects only the first 254
// with no message. One QString supplies both the value, as its UTF-8 bytes, and the expected text,
// so the two cannot drift apart.
const QString kLong300 = QString(300, QLatin1Char('x'));

// clang-format off
const IniKeyCase kGeneralCases[] = {
    {.name = "KiloVoltsMissingTakesDefault", .section = "General", .key = "KiloVolts", .value = Missing, .setting = SETTING(General.KiloVolts), .expected = "15"},
    {.name = "KiloVoltsEmptyFailsCheckThenDefault", .section = "General", .key = "KiloVolts", .value = "", .setting = SETTING(General.KiloVolts), .expected = "15", .messages = {"Default kilovolts out of range in %INI%"}},
    {.name = "KiloVoltsBelowRange", .section = "General", .key = "KiloVolts", .value = "0.5", .setting = SETTING(General.KiloVolts), .expected = "15", .messages = {"Default kilovolts out of range in %INI%"}},
    {.name = "KiloVoltsAboveRange", .section = "General", .key = "KiloVolts", .value = "150", .setting = SETTING(General.KiloVolts), .expected = "15", .messages = {"Default kilovolts out of range in %INI%"}},
    {.name = "KiloVoltsUpperBoundAccepted", .section = "General", .key = "KiloVolts", .value = "100", .setting = SETTING(General.KiloVolts), .expected = "100"},
    {.name = "KiloVoltsWithUnitsReadsLeadingNumber", .section = "General", .key = "KiloVolts", .value = "20 kV", .setting = SETTING(General.KiloVolts), .expected = "20"},
    {.name = "KiloVoltsHexadecimal", .section = "General", .key = "KiloVolts", .value = "&H1E", .setting = SETTING(General.KiloVolts), .expected = "30"},
    {.name = "KiloVoltsQuoted", .section = "General", .key = "KiloVolts", .value = "\"25\"", .setting = SETTING(General.KiloVolts), .expected = "25"},
    {.name = "KeyNameInOtherCase", .section = "General", .key = "kILOvOLTS", .value = "22", .setting = SETTING(General.KiloVolts), .expected = "22"},
    {.name = "SectionNameInOtherCase", .section = "gENERAL", .key = "KiloVolts", .value = "23", .setting = SETTING(General.KiloVolts), .expected = "23"},
    {.name = "TakeoffBelowRange", .section = "General", .key = "Takeoff", .value = "0", .setting = SETTING(General.Takeoff), .expected = "40", .messages = {"Default TakeOff out of range in %INI%"}},
    {.name = "BeamCurrentLowerBoundAccepted", .section = "General", .key = "BeamCurrent", .value = "0.1", .setting = SETTING(General.BeamCurrent), .expected = "0.1"},
    {.name = "BeamCurrentAboveRange", .section = "General", .key = "BeamCurrent", .value = "1000.5", .setting = SETTING(General.BeamCurrent), .expected = "30", .messages = {"Default Beam Current out of range in %INI%"}},
    {.name = "BeamSizeEmptyKeepsZeroWithoutMessage", .section = "General", .key = "BeamSize", .value = "", .setting = SETTING(General.BeamSize), .expected = "0"},
    {.name = "MagnificationBelowRange", .section = "General", .key = "Magnification", .value = "9", .setting = SETTING(General.Magnification), .expected = "400", .messages = {"Default Magnification out of range in %INI%"}},
    {.name = "OxideOrElementalZero", .section = "General", .key = "OxideOrElemental", .value = "0", .setting = SETTING(General.OxideOrElemental), .expected = "2", .messages = {"Default OxideOrElemental Mode out of range in %INI%"}},
    {.name = "PeakCenterMethodThree", .section = "General", .key = "PeakCenterMethod", .value = "3", .setting = SETTING(General.PeakCenterMethod), .expected = "1", .messages = {"Default Peak Center Method out of range in %INI%"}},
    {.name = "DebugModeNonzeroIsTrue", .section = "General", .key = "DebugMode", .value = "5", .setting = SETTING(General.DebugMode), .expected = "true"},
    {.name = "DebugModeLettersIsFalse", .section = "General", .key = "DebugMode", .value = "yes", .setting = SETTING(General.DebugMode), .expected = "false"},
    {.name = "UserNameMissing", .section = "General", .key = "UserName", .value = Missing, .setting = SETTING(General.UserName), .expected = "User Name"},
    {.name = "UserNameEmptyStaysEmpty", .section = "General", .key = "UserName", .value = "", .setting = SETTING(General.UserName), .expected = ""},
    {.name = "TitleCutTo254Characters", .section = "General", .key = "Title", .value = kLong300.toUtf8(), .setting = SETTING(General.Title), .expected = kLong300.left(254)},
    {.name = "FileViewerDefault", .section = "General", .key = "FileViewer", .value = Missing, .setting = SETTING(General.FileViewer), .expected = "xdg-open"},
    {.name = "CustomLabel2Default", .section = "General", .key = "CustomLabel2", .value = Missing, .setting = SETTING(General.CustomLabel2), .expected = "Account #"},
    {.name = "UseWavFileAfterAutomationStringRead", .section = "General", .key = "UseWavFileAfterAutomationString", .value = "ding.wav", .setting = SETTING(General.UseWavFileAfterAutomationString), .expected = "ding.wav"},
};
// clang-format on

} // namespace

// Out-of-range numbers give a message and a fallback: KiloVolts 0.5 or 150 becomes 15 while 100 is
// kept, and even an empty KiloVolts is reported before it becomes 15. Not every key works that
// way: an empty BeamSize stays 0 silently, an empty UserName stays empty though a missing one
// gives "User Name", and DebugMode is true for 5 but false for "yes", so letters read as zero.
// OxideOrElemental 0 falls back to 2, PeakCenterMethod 3 to 1, and a missing FileViewer gives
// "xdg-open".
INSTANTIATE_TEST_SUITE_P(General, IniKeyTest, ::testing::ValuesIn(kGeneralCases), IniKeyCaseName);
