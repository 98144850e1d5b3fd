// [General]: default analysis conditions, debug mode, the viewer of the disk
// log and the labels of the custom fields.

#include "config/IniReading.h"
#include "config/Settings.h"

void ReadGeneralSection(const platform::ProfileFile& file) {
    const IniSection ini(file, "General");
    GeneralSettings& s = Settings().General;
    // clang-format off
    ini.read({
        Number ("KiloVolts",        s.KiloVolts,        "15",  Between(1, 100),    "Default kilovolts out of range in "),
        Number ("Takeoff",          s.Takeoff,          "40",  Between(1, 90),     "Default TakeOff out of range in "),
        Number ("BeamCurrent",      s.BeamCurrent,      "30",  Between(0.1, 1000), "Default Beam Current out of range in "),
        Number ("BeamSize",         s.BeamSize,         "2",   Between(0, 500),    "Default Beam Size out of range in "),
        Number ("Magnification",    s.Magnification,    "400", Between(10, 10000), "Default Magnification out of range in "),
        Integer("OxideOrElemental", s.OxideOrElemental, 2,     Between(1, 2),      "Default OxideOrElemental Mode out of range in "),
        Integer("PeakCenterMethod", s.PeakCenterMethod, 1,     Between(0, 2),      "Default Peak Center Method out of range in "),
        Flag   ("DebugMode",        s.DebugMode,        false),
        Text   ("UserName",         s.UserName,         "User Name"),
        Text   ("Title",            s.Title,            "File Title"),
        Text   ("Description",      s.Description,      "File Description"),
        // The disk log is shown by the desktop's viewer; it is started
        // without a shell, with the copy's path as its only argument.
        Text   ("FileViewer",       s.FileViewer,       "xdg-open"),
        Text   ("CustomLabel1",     s.CustomLabel1,     "Department"),
        Text   ("CustomLabel2",     s.CustomLabel2,     "Account #"),
        Text   ("CustomLabel3",     s.CustomLabel3,     "Group"),
        Text   ("CustomText1",      s.CustomText1,      ""),
        Text   ("CustomText2",      s.CustomText2,      ""),
        Text   ("CustomText3",      s.CustomText3,      ""),
        Text   ("SMTPServerAddress", s.SMTPServerAddress, ""),
        Text   ("SMTPAddressFrom",  s.SMTPAddressFrom,  ""),
        Text   ("SMTPAddressTo",    s.SMTPAddressTo,    ""),
        Text   ("UseWavFileAfterAutomationString", s.UseWavFileAfterAutomationString, ""),
    });
    // clang-format on
}
