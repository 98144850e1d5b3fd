// [Hardware]: the instrument interface, the spectrometer and stage motor
// counts, joystick, backlash and network keys, then the column devices, the
// counter-timer, the SX50 and JEOL 8900 options and the detector options.

#include "config/CodeINIT.h"
#include "config/FileLocations.h"
#include "config/IniReading.h"
#include "config/Settings.h"
#include "log/LogWindowBuffer.h"
#include "util/ErrorFlag.h"

namespace {

// The limit applies to the whole comma-separated CounterTimerDeviceName text before it is split,
// not to each name.
constexpr int kMaxDeviceNameChars = 128;

// Motors are numbered with the tunable spectrometers first, then the stage
// axes, whatever the number of stage motors.
void CheckCounts(HardwareSettings& s) {
    // For example, two tunable spectrometers give motors 3, 4, 5 and 6 for X, Y, Z and W. These
    // numbers are set even when NumberOfStageMotors is 0.
    s.XMotor = static_cast<short>(s.NumberOfTunableSpecs + 1);
    s.YMotor = static_cast<short>(s.NumberOfTunableSpecs + 2);
    s.ZMotor = static_cast<short>(s.NumberOfTunableSpecs + 3);
    s.WMotor = static_cast<short>(s.NumberOfTunableSpecs + 4);
    // Fixed and tunable spectrometers count together: 9 fixed and 6 tunable, the most their ranges
    // allow, make 15.
    const int spectrometers = s.NumberOfFixedSpecs + s.NumberOfTunableSpecs;
    // No spectrometers, or no stage motors, is only written to the log as a warning with the
    // configuration file's path appended, and reading goes on.
    if (spectrometers < 1) {
        IOWriteLog(QStringLiteral("Warning- No spectrometers defined in ") +
                   Files().ConfigurationFile);
    }
    if (s.NumberOfStageMotors < 1) {
        IOWriteLog(QStringLiteral("Warning- No stage motors defined in ") +
                   Files().ConfigurationFile);
    }
    // Of these checks, only too many spectrometers goes to IniSection::fail.
    if (spectrometers > kMaxSpectrometers) {
        IniSection::fail(QStringLiteral("Too many total spectrometers defined in "));
    }
}

// Each group of network keys is read only for the interface type that uses it: EDS interface type
// 2, interface type 2 and interface type 7. For any other type those settings keep what they held.
void ReadNetworkKeys(const IniSection& ini, HardwareSettings& s) {
    // clang-format off
    if (s.EDSInterfaceType == 2) {
        ini.read({
            Text("EDS_IPAddress",   s.EDS_IPAddress,   "", NotBlank(), "EDS IP address (TCP/IP interface) is blank in ",      EndsProgram),
            Text("EDS_ServicePort", s.EDS_ServicePort, "", NotBlank(), "EDS IP service port (TCP/IP interface) is blank in ", EndsProgram),
        });
    }
    if (s.InterfaceType == 2) {
        ini.read({
            Text("WDS_IPAddress",   s.WDS_IPAddress,   "", NotBlank(), "WDS IP address (TCP/IP interface) is blank in ",      EndsProgram),
            Text("WDS_ServicePort", s.WDS_ServicePort, "", NotBlank(), "WDS IP service port (TCP/IP interface) is blank in ", EndsProgram),
        });
    }
    // Type 7 also selects the non-empty JEOL 8900 acquire-string defaults further down. The
    // password may be blank, unlike the address and the login.
    if (s.InterfaceType == 7) {
        ini.read({
            Text("Rlogin_IPAddress", s.Rlogin_IPAddress, "", NotBlank(), "Rlogin IP address (Rlogin interface) is blank in ",  EndsProgram),
            Text("Rlogin_Login",     s.Rlogin_Login,     "", NotBlank(), "Rlogin IP Login (Rlogin interface) is blank in ",    EndsProgram),
            Text("Rlogin_Password",  s.Rlogin_Password,  ""),
        });
    }
    // clang-format on
}

// ROM peaking as the default peak-centring method needs the hardware.
void RevisePeakCenterMethod(const HardwareSettings& s) {
    // Changes the [General] setting in place, and must follow the read of ROMPeakingPresent. A
    // method of 2 without ROM peaking becomes 1, which is that key's default in [General].
    short& method = Settings().General.PeakCenterMethod;
    if (method == 2 && !s.ROMPeakingPresent) {
        IniSection::warn(QStringLiteral("ROM Peaking was specified as the default peak center "
                                        "method, however ROM Peaking is not available in "));
        method = 1;
    }
}

// The names are read as one text, checked for length, then split at commas into the fixed-size
// CounterTimerDeviceName array. Slots after the last listed name keep their earlier values.
void ReadCounterTimerDeviceNames(const IniSection& ini, HardwareSettings& s) {
    QString names;
    ini.read(Text("CounterTimerDeviceName", names, QStringLiteral("IOMapper0")));
    // The bound covers the whole list: "IOMapper0,IOMapper1" is 19 characters.
    if (names.size() < 1 || names.size() > kMaxDeviceNameChars) {
        IniSection::fail(QStringLiteral("Counter-Timer device name is empty or too long in "));
    }
    InitParseStringToString(names, static_cast<short>(s.CounterTimerDeviceName.size()),
                            s.CounterTimerDeviceName);
    // InitParseStringToString gives no result, so its trouble is found through the error flag,
    // which ends the program here.
    if (ErrorIsSet()) {
        EndProgram();
    }
}

// An option type key is read only when its presence flag, read just before,
// is on; then only type 0 is known.
void ReadOptionType(const IniSection& ini, bool present, const char* key, short& setting,
                    const char* message) {
    // When the flag is off, the key is not read at all and the setting keeps its earlier value.
    if (present) {
        ini.read(Integer(key, setting, 0, Between(0, 0), message, EndsProgram));
    }
}

// The interface type and the counts come first, because CheckCounts and ReadNetworkKeys use them.
// The joystick, rotation motor, backlash, filament standby and EDS keys follow.
void ReadInterfaceAndSpectrometers(const IniSection& ini, HardwareSettings& s) {
    // clang-format off
    ini.read({
        Integer("InterfaceType",        s.InterfaceType,        0, Between(0, 8),    "Interface Type out of range in ",                  EndsProgram),
        Integer("NumberOfFixedSpecs",   s.NumberOfFixedSpecs,   0, Between(0, 9),    "Number Of Fixed Spectrometers out of range in ",   EndsProgram),
        Integer("NumberOfTunableSpecs", s.NumberOfTunableSpecs, 0, Between(0, 6),    "Number Of Tunable Spectrometers out of range in ", EndsProgram),
        Integer("NumberOfStageMotors",  s.NumberOfStageMotors,  0, OneOf({0, 2, 3, 4}), "Number Of Stage Motors out of range in ",        EndsProgram),
    });
    // Runs only after the four counts are read, so the motor numbers and the warnings use the
    // values just taken.
    CheckCounts(s);

    ini.read({
        Flag       ("JoyStickPresent",     s.JoyStickPresent,     false),
        Integer    ("JoyStickType",        s.JoyStickType,        0,    Between(0, 1),     "Joystick Type out of range in "),
        Integer    ("JoyStickXDeadBand",   s.JoyStickXDeadBand,   2000, Between(1, 32000), "Joystick X Axis Dead Band out of range in "),
        Integer    ("JoyStickYDeadBand",   s.JoyStickYDeadBand,   2000, Between(1, 32000), "Joystick Y Axis Dead Band out of range in "),
        Integer    ("JoyStickZDeadBand",   s.JoyStickZDeadBand,   2000, Between(1, 32000), "Joystick Z Axis Dead Band out of range in "),
        IntegerFlag("JoyStickXPolarity",   s.JoyStickXPolarity,   0),
        IntegerFlag("JoyStickYPolarity",   s.JoyStickYPolarity,   0),
        IntegerFlag("JoyStickZPolarity",   s.JoyStickZPolarity,   0),
        Integer    ("JoyStickXBufferSize", s.JoyStickXBufferSize, 1000, Between(1, 32000), "Joystick X Axis Buffer Size out of range in "),
        Integer    ("JoyStickYBufferSize", s.JoyStickYBufferSize, 1000, Between(1, 32000), "Joystick Y Axis Buffer Size out of range in "),
        Integer    ("JoyStickZBufferSize", s.JoyStickZBufferSize, 100,  Between(1, 32000), "Joystick Z Axis Buffer Size out of range in "),
    });

    // Only a positive index replaces the setting; no message otherwise.
    const short rotationMotor = ini.readInteger(QStringLiteral("RotationMotorIndexNumber"), 4);
    if (rotationMotor > 0) {
        s.RotationMotorIndexNumber = rotationMotor;
    }

    // EDSInterfaceType is read here, before ReadNetworkKeys tests it for type 2.
    ini.read({
        Integer("RotationMotorDirectionType", s.RotationMotorDirectionType, 0, Between(0, 1), "Rotation Motor Direction Type out of range in "),
        Flag   ("SpecBacklashFlag",           s.SpecBacklashFlag,           false),
        Flag   ("StageBacklashFlag",          s.StageBacklashFlag,          false),
        Integer("SpecBacklashType",           s.SpecBacklashType,           1, Between(1, 2), "Spectrometer Backlash Type out of range in "),
        Integer("StageBacklashType",          s.StageBacklashType,          1, Between(1, 2), "Stage Backlash Type out of range in "),
        Flag   ("FilamentStandbyPresent",     s.FilamentStandbyPresent,     false),
        Integer("FilamentStandbyType",        s.FilamentStandbyType,        0, Between(0, 1), "Filament Standby Type is out of range in "),
        Flag   ("EDSInterfacePresent",        s.EDSInterfacePresent,        false),
        Integer("EDSInterfaceType",           s.EDSInterfaceType,           0, Between(0, 4), "EDS Interface Type is out of range in "),
        Flag   ("EDSThinWindowPresent",       s.EDSThinWindowPresent,       false),
    });
    // clang-format on
    ReadNetworkKeys(ini, s);
}

// Everything here follows ReadInterfaceAndSpectrometers, because several defaults and checks
// depend on the InterfaceType it read.
void ReadColumnDevicesAndOptions(const IniSection& ini, HardwareSettings& s) {
    // Interface type 6 is what this test checks. onlyWhen ties the two SX50 ranges below to it.
    const auto sx50 = [&s] { return s.InterfaceType == 6; };
    // clang-format off
    ini.read({
        Flag   ("OperatingVoltagePresent",   s.OperatingVoltagePresent,   false),
        Integer("OperatingVoltageType",      s.OperatingVoltageType,      0,       Between(0, 1),        "Operating Voltage Type is out of range in "),
        Number ("OperatingVoltageTolerance", s.OperatingVoltageTolerance, "0.002", Between(0.0001, 0.1), "Operating Voltage Tolerance out of range in "),
        Flag   ("BeamCurrentPresent",        s.BeamCurrentPresent,        false),
        Integer("BeamCurrentType",           s.BeamCurrentType,           0,       Between(0, 1),        "Beam Current Type is out of range in "),
        Number ("BeamCurrentTolerance",      s.BeamCurrentTolerance,      "0.02",  Between(0.0001, 0.1), "Beam Current Tolerance out of range in "),
        Flag   ("BeamSizePresent",           s.BeamSizePresent,           false),
        Integer("BeamSizeType",              s.BeamSizeType,              0,       Between(0, 1),        "Beam Size Type is out of range in "),
        Flag   ("MagnificationPresent",      s.MagnificationPresent,      false),
        Integer("MagnificationType",         s.MagnificationType,         0,       Between(0, 1),        "Magnification Type is out of range in "),
        Flag   ("AutoFocusPresent",          s.AutoFocusPresent,          false),
        Integer("AutoFocusType",             s.AutoFocusType,             0,       Between(0, 1),        "AutoFocus Type is out of range in "),
        Flag   ("ROMPeakingPresent",         s.ROMPeakingPresent,         false),
    });
    // Placed between the two reads so ROMPeakingPresent is already known when PeakCenterMethod is
    // revised.
    RevisePeakCenterMethod(s);

    // CounterTimerType also allows -1. It is the value that ReadFaradaySection compares with 0
    // when choosing its counts-to-current default.
    ini.read({
        Integer("ROMPeakingType",   s.ROMPeakingType,   0, Between(0, 1),  "ROM Peaking Type is out of range in "),
        Integer("CounterTimerType", s.CounterTimerType, 0, Between(-1, 1), "Counter-Timer Type is out of range in ", EndsProgram),
    });
    ReadCounterTimerDeviceNames(ini, s);

    // Only the SX50 board type and nPacing ranges carry onlyWhen(sx50). The two SX50 device names
    // are capped at 128 characters with no such condition.
    ini.read({
        Integer("CounterTimerbeamChannel",        s.CounterTimerbeamChannel,        1,     Between(0, 1), "Counter-Timer Beam Channel is out of range in ", EndsProgram),
        Flag   ("ReadOnlySpecPositions",          s.ReadOnlySpecPositions,          false),
        Flag   ("ReadOnlyStagePositions",         s.ReadOnlyStagePositions,         false),
        Flag   ("WriteOnlyPHAHardware",           s.WriteOnlyPHAHardware,           true),
        Flag   ("StageMotorsAlwaysOn",            s.StageMotorsAlwaysOn,            false),
        Integer("SX50InterfaceBoardType",         s.SX50InterfaceBoardType,         1,     Between(0, 2).onlyWhen(sx50), "SX50 Interface Board Type is out of range in ", EndsProgram),
        Text   ("SX50SEMDeviceName",              s.SX50SEMDeviceName,              "IOMapper5", AtMostChars(128), "SX50 SEM device name is too long in ", EndsProgram),
        Text   ("SX50WDSDeviceName",              s.SX50WDSDeviceName,              "IOMapper6", AtMostChars(128), "SX50 WDS device name is too long in ", EndsProgram),
        Text   ("SX50PreAcquireString",           s.SX50PreAcquireString,           ""),
        Text   ("SX50PostAcquireString",          s.SX50PostAcquireString,          ""),
        Integer("SX50nPacing",                    s.SX50nPacing,                    2,     Between(1, 50).onlyWhen(sx50), "SX50 nPacing is out of range in ", EndsProgram),
        Flag   ("SX50UseTripleRedundancyMotor",   s.SX50UseTripleRedundancyMotor,   false),
        Flag   ("SX50UseTripleRedundancyCounter", s.SX50UseTripleRedundancyCounter, false),
        Flag   ("SX50UseDriverLocking",           s.SX50UseDriverLocking,           false),
        Flag   ("ColumnConditionPresent",         s.ColumnConditionPresent,         false),
    });
    // The column condition keys are read only when the flag just read is on. The string has a
    // non-empty default only for interface type 6 and is limited to 64 characters.
    if (s.ColumnConditionPresent) {
        ini.read({
            Integer("ColumnConditionType",   s.ColumnConditionType,   0, Between(0, 1), "Column Condition Type out of range in ",   EndsProgram),
            Integer("ColumnConditionMethod", s.ColumnConditionMethod, 0, Between(0, 1), "Column Condition Method out of range in ", EndsProgram),
            Text   ("ColumnConditionString", s.ColumnConditionString, s.InterfaceType == 6 ? "hv15" : "", AtMostChars(64), "Column Condition String is too long in ", EndsProgram),
        });
    }

    ini.read({
        Flag  ("ScanRotationPresent",     s.ScanRotationPresent,     false),
        Number("ScanRotation",            s.ScanRotation,            "0.0", Between(0, 360), "Scan Rotation out of range in "),
        Flag  ("DetectorSlitSizePresent", s.DetectorSlitSizePresent, false),
    });
    // Each presence flag is read just before its type, so ReadOptionType sees the value from this
    // file.
    ReadOptionType(ini, s.DetectorSlitSizePresent, "DetectorSlitSizeType", s.DetectorSlitSizeType, "Detector Slit Size Type out of range in ");
    ini.read(Flag("DetectorSlitPositionPresent", s.DetectorSlitPositionPresent, false));
    ReadOptionType(ini, s.DetectorSlitPositionPresent, "DetectorSlitPositionType", s.DetectorSlitPositionType, "Detector Slit Position Type out of range in ");
    ini.read(Flag("DetectorModePresent", s.DetectorModePresent, false));
    ReadOptionType(ini, s.DetectorModePresent, "DetectorModeType", s.DetectorModeType, "Detector Mode Type out of range in ");
    ini.read(Flag("EdaxStagePresent", s.EdaxStagePresent, false));
    ReadOptionType(ini, s.EdaxStagePresent, "EdaxStageType", s.EdaxStageType, "Edax Stage Type out of range in ");
    ini.read(Flag("TiltRotationPresent", s.TiltRotationPresent, false));
    ReadOptionType(ini, s.TiltRotationPresent, "TiltRotationType", s.TiltRotationType, "Tilt Rotation Type out of range in ");

    // Interface type 7 gives the two acquire strings non-empty defaults, and any other type
    // defaults them to empty. Either way they are limited to 64 characters.
    const bool jeol8900 = s.InterfaceType == 7;
    ini.read({
        Flag("MoveAllStageMotorsHardwarePresent", s.MoveAllStageMotorsHardwarePresent, false),
        Text("Jeol8900PreAcquireString",  s.Jeol8900PreAcquireString,  jeol8900 ? "eos_cmd pb off" : "", AtMostChars(64), "Jeol 8900 Pre Acquire String is too long in ",  EndsProgram),
        Text("Jeol8900PostAcquireString", s.Jeol8900PostAcquireString, jeol8900 ? "eos_cmd pb on" : "",  AtMostChars(64), "Jeol 8900 Post Acquire String is too long in ", EndsProgram),
    });
    // clang-format on
}

} // namespace

// The order of the two halves matters: the second one uses the InterfaceType read by the first for
// the SX50 checks, the column condition default and the JEOL 8900 defaults.
void ReadHardwareSection(const platform::ProfileFile& file) {
    const IniSection ini(file, "Hardware");
    HardwareSettings& s = Settings().Hardware;
    ReadInterfaceAndSpectrometers(ini, s);
    ReadColumnDevicesAndOptions(ini, s);
}
