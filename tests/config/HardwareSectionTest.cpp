/*
 * Cases for the Hardware section in two tables run by the shared IniKeyTest: interface,
 * spectrometer and stage keys, then column-device, counter-timer and option keys. Many cases add
 * more keys to the same section (sameSection) or other sections (otherSections), because here one
 * key decides whether others are read or checked: InterfaceType picks which network keys are read,
 * the Present flags gate their type keys, and InterfaceType=6 turns on the SX50 checks. Unlike
 * most General keys, many out-of-range values here keep the bad value and end the program rather
 * than fall back.
 */
#include "config/IniKeyCase.h"

namespace {

// Reads back the four stage motor numbers as one space-separated string.
// StageMotorNumbersFollowTunableSpecs sets three tunable spectrometers and two stage motors and
// expects "4 5 6 7", so motor numbers start right after the tunable spectrometers, and the W motor
// is numbered 7 although only two stage motors are declared.
QString StageMotors() {
    // Read when the case checks, after the file is loaded, because the table holds this function
    // rather than its result.
    const HardwareSettings& h = Settings().Hardware;
    // Each .arg fills the lowest remaining marker, so the order is X, Y, Z, W. Motor counts are
    // checked too: NumberOfStageMotors 0 is accepted, but 1 is refused and ends the program.
    return QStringLiteral("%1 %2 %3 %4").arg(h.XMotor).arg(h.YMotor).arg(h.ZMotor).arg(h.WMotor);
}

// Joins every device-name entry with '|' so empty entries stay visible. The cases show five
// entries: a missing key gives "IOMapper0" and four blanks, "ct0,ct1, ct2" splits on commas, keeps
// the leading blank and leaves two empty, and six names keep only the first five. An empty value
// or a 129-character name ends the program with all five entries empty.
QString CounterTimerNames() {
    // The list is built from the container's iterator range, so the check does not depend on the
    // container type as long as its elements convert to QString.
    return QStringList(Settings().Hardware.CounterTimerDeviceName.begin(),
                       Settings().Hardware.CounterTimerDeviceName.end())
        .join(QLatin1Char('|'));
}

// A 129-byte name, long enough to be refused. As a counter-timer name it leaves every entry empty
// and ends the program. As SX50WDSDeviceName the name is kept in full, but the program still ends
// with a "too long" message.
const QByteArray kName129 = QByteArray(129, 'n');

// Interface, spectrometer and stage keys.
// clang-format off
const IniKeyCase kHardwareInterfaceCases[] = {
    {.name = "NineSpectrometersAccepted", .section = "Hardware", .key = "NumberOfFixedSpecs", .value = "4", .setting = SETTING(Hardware.NumberOfTunableSpecs), .expected = "5", .sameSection = "NumberOfTunableSpecs=5\nNumberOfStageMotors=3\n"},
    {.name = "TenSpectrometersEnd", .section = "Hardware", .key = "NumberOfFixedSpecs", .value = "5", .setting = SETTING(Hardware.NumberOfTunableSpecs), .expected = "5", .messages = {"Too many total spectrometers defined in %INI%"}, .ends = true, .sameSection = "NumberOfTunableSpecs=5\n"},
    {.name = "InterfaceTypeNineEndsBeforeLaterKeys", .section = "Hardware", .key = "InterfaceType", .value = "9", .setting = SETTING(Hardware.NumberOfFixedSpecs), .expected = "0", .messages = {"Interface Type out of range in %INI%"}, .ends = true, .sameSection = "NumberOfFixedSpecs=3\n"},
    {.name = "FixedSpecsAboveRangeEnds", .section = "Hardware", .key = "NumberOfFixedSpecs", .value = "10", .setting = SETTING(Hardware.NumberOfFixedSpecs), .expected = "10", .messages = {"Number Of Fixed Spectrometers out of range in %INI%"}, .ends = true},
    {.name = "QuotedCountWithALeadingBlank", .section = "Hardware", .key = "NumberOfTunableSpecs", .value = "\" 5\"", .setting = SETTING(Hardware.NumberOfTunableSpecs), .expected = "5"},
    {.name = "TunableSpecsAboveRangeEnds", .section = "Hardware", .key = "NumberOfTunableSpecs", .value = "7", .setting = SETTING(Hardware.NumberOfTunableSpecs), .expected = "7", .messages = {"Number Of Tunable Spectrometers out of range in %INI%"}, .ends = true},
    {.name = "OneStageMotorRefused", .section = "Hardware", .key = "NumberOfStageMotors", .value = "1", .setting = SETTING(Hardware.NumberOfStageMotors), .expected = "1", .messages = {"Number Of Stage Motors out of range in %INI%"}, .ends = true},
    {.name = "NoStageMotorsAccepted", .section = "Hardware", .key = "NumberOfStageMotors", .value = "0", .setting = SETTING(Hardware.NumberOfStageMotors), .expected = "0"},
    {.name = "StageMotorNumbersFollowTunableSpecs", .section = "Hardware", .key = "NumberOfTunableSpecs", .value = "3", .setting = StageMotors, .expected = "4 5 6 7", .sameSection = "NumberOfStageMotors=2\n"},
    {.name = "JoyStickTypeAboveRange", .section = "Hardware", .key = "JoyStickType", .value = "2", .setting = SETTING(Hardware.JoyStickType), .expected = "0", .messages = {"Joystick Type out of range in %INI%"}},
    {.name = "JoyStickYDeadBandZero", .section = "Hardware", .key = "JoyStickYDeadBand", .value = "0", .setting = SETTING(Hardware.JoyStickYDeadBand), .expected = "2000", .messages = {"Joystick Y Axis Dead Band out of range in %INI%"}},
    {.name = "JoyStickXPolarityNonzeroIsTrue", .section = "Hardware", .key = "JoyStickXPolarity", .value = "5", .setting = SETTING(Hardware.JoyStickXPolarity), .expected = "true"},
    {.name = "JoyStickZBufferSizeDefault", .section = "Hardware", .key = "JoyStickZBufferSize", .value = Missing, .setting = SETTING(Hardware.JoyStickZBufferSize), .expected = "100"},
    {.name = "RotationMotorIndexNumberMissing", .section = "Hardware", .key = "RotationMotorIndexNumber", .value = Missing, .setting = SETTING(Hardware.RotationMotorIndexNumber), .expected = "4"},
    {.name = "RotationMotorIndexNumberZeroLeavesSetting", .section = "Hardware", .key = "RotationMotorIndexNumber", .value = "0", .setting = SETTING(Hardware.RotationMotorIndexNumber), .expected = "0"},
    {.name = "RotationMotorIndexNumberPositive", .section = "Hardware", .key = "RotationMotorIndexNumber", .value = "6", .setting = SETTING(Hardware.RotationMotorIndexNumber), .expected = "6"},
    {.name = "StageBacklashTypeZero", .section = "Hardware", .key = "StageBacklashType", .value = "0", .setting = SETTING(Hardware.StageBacklashType), .expected = "1", .messages = {"Stage Backlash Type out of range in %INI%"}},
    {.name = "FilamentStandbyTypeAboveRange", .section = "Hardware", .key = "FilamentStandbyType", .value = "2", .setting = SETTING(Hardware.FilamentStandbyType), .expected = "0", .messages = {"Filament Standby Type is out of range in %INI%"}},
    {.name = "EDSInterfaceTypeFiveSkipsNetworkKeys", .section = "Hardware", .key = "EDSInterfaceType", .value = "5", .setting = SETTING(Hardware.EDS_IPAddress), .expected = "", .messages = {"EDS Interface Type is out of range in %INI%"}, .sameSection = "EDS_IPAddress=10.0.0.1\n"},
    {.name = "EDSServicePortBlankEnds", .section = "Hardware", .key = "EDSInterfaceType", .value = "2", .setting = SETTING(Hardware.EDS_IPAddress), .expected = "10.0.0.1", .messages = {"EDS IP service port (TCP/IP interface) is blank in %INI%"}, .ends = true, .sameSection = "EDS_IPAddress=10.0.0.1\n"},
    {.name = "WDSAddressBlankEnds", .section = "Hardware", .key = "InterfaceType", .value = "2", .setting = SETTING(Hardware.WDS_IPAddress), .expected = "   ", .messages = {"WDS IP address (TCP/IP interface) is blank in %INI%"}, .ends = true, .sameSection = "WDS_IPAddress=\"   \"\n"},
    {.name = "WDSKeysNotReadForOtherInterfaces", .section = "Hardware", .key = "InterfaceType", .value = "0", .setting = SETTING(Hardware.WDS_IPAddress), .expected = "", .sameSection = "WDS_IPAddress=10.0.0.2\n"},
    {.name = "WDSKeysRead", .section = "Hardware", .key = "InterfaceType", .value = "2", .setting = SETTING(Hardware.WDS_ServicePort), .expected = "5000", .sameSection = "WDS_IPAddress=10.0.0.2\nWDS_ServicePort=5000\n"},
    {.name = "RloginLoginBlankEnds", .section = "Hardware", .key = "InterfaceType", .value = "7", .setting = SETTING(Hardware.Rlogin_IPAddress), .expected = "probe", .messages = {"Rlogin IP Login (Rlogin interface) is blank in %INI%"}, .ends = true, .sameSection = "Rlogin_IPAddress=probe\n"},
    {.name = "RloginPasswordMayBeBlank", .section = "Hardware", .key = "InterfaceType", .value = "7", .setting = SETTING(Hardware.Rlogin_Login), .expected = "operator", .sameSection = "Rlogin_IPAddress=probe\nRlogin_Login=operator\n"},
};
// clang-format on

// Column device, counter-timer and option keys.
// clang-format off
const IniKeyCase kHardwareOptionCases[] = {
    {.name = "RomPeakingMissingRevisesPeakCenterMethod", .section = "Hardware", .key = "ROMPeakingPresent", .value = Missing, .setting = SETTING(General.PeakCenterMethod), .expected = "1", .messages = {"ROM Peaking was specified as the default peak center method, however ROM " "Peaking is not available in %INI%"}, .otherSections = "[General]\nPeakCenterMethod=2\n"},
    {.name = "RomPeakingPresentKeepsPeakCenterMethod", .section = "Hardware", .key = "ROMPeakingPresent", .value = "1", .setting = SETTING(General.PeakCenterMethod), .expected = "2", .otherSections = "[General]\nPeakCenterMethod=2\n"},
    {.name = "OperatingVoltageToleranceLowerBound", .section = "Hardware", .key = "OperatingVoltageTolerance", .value = "0.0001", .setting = SETTING(Hardware.OperatingVoltageTolerance), .expected = "0.0001"},
    {.name = "BeamCurrentToleranceAboveRange", .section = "Hardware", .key = "BeamCurrentTolerance", .value = "0.2", .setting = SETTING(Hardware.BeamCurrentTolerance), .expected = "0.02", .messages = {"Beam Current Tolerance out of range in %INI%"}},
    {.name = "AutoFocusTypeAboveRange", .section = "Hardware", .key = "AutoFocusType", .value = "2", .setting = SETTING(Hardware.AutoFocusType), .expected = "0", .messages = {"AutoFocus Type is out of range in %INI%"}},
    {.name = "CounterTimerTypeMinusOneAccepted", .section = "Hardware", .key = "CounterTimerType", .value = "-1", .setting = SETTING(Hardware.CounterTimerType), .expected = "-1"},
    {.name = "CounterTimerTypeTwoEnds", .section = "Hardware", .key = "CounterTimerType", .value = "2", .setting = SETTING(Hardware.CounterTimerType), .expected = "2", .messages = {"Counter-Timer Type is out of range in %INI%"}, .ends = true},
    {.name = "CounterTimerDeviceNameMissing", .section = "Hardware", .key = "CounterTimerDeviceName", .value = Missing, .setting = CounterTimerNames, .expected = "IOMapper0||||"},
    {.name = "CounterTimerDeviceNameThreeNames", .section = "Hardware", .key = "CounterTimerDeviceName", .value = "ct0,ct1, ct2", .setting = CounterTimerNames, .expected = "ct0|ct1| ct2||"},
    {.name = "CounterTimerDeviceNameSixNamesKeepsFive", .section = "Hardware", .key = "CounterTimerDeviceName", .value = "a,b,c,d,e,f", .setting = CounterTimerNames, .expected = "a|b|c|d|e"},
    {.name = "CounterTimerDeviceNameEmptyEnds", .section = "Hardware", .key = "CounterTimerDeviceName", .value = "", .setting = CounterTimerNames, .expected = "||||", .messages = {"Counter-Timer device name is empty or too long in %INI%"}, .ends = true},
    {.name = "CounterTimerDeviceName129CharactersEnds", .section = "Hardware", .key = "CounterTimerDeviceName", .value = kName129, .setting = CounterTimerNames, .expected = "||||", .messages = {"Counter-Timer device name is empty or too long in %INI%"}, .ends = true},
    {.name = "CounterTimerbeamChannelAboveRangeEnds", .section = "Hardware", .key = "CounterTimerbeamChannel", .value = "2", .setting = SETTING(Hardware.CounterTimerbeamChannel), .expected = "2", .messages = {"Counter-Timer Beam Channel is out of range in %INI%"}, .ends = true},
    {.name = "WriteOnlyPHAHardwareMissingIsTrue", .section = "Hardware", .key = "WriteOnlyPHAHardware", .value = Missing, .setting = SETTING(Hardware.WriteOnlyPHAHardware), .expected = "true"},
    {.name = "SX50BoardTypeCheckedForInterfaceSix", .section = "Hardware", .key = "SX50InterfaceBoardType", .value = "3", .setting = SETTING(Hardware.SX50InterfaceBoardType), .expected = "3", .messages = {"SX50 Interface Board Type is out of range in %INI%"}, .ends = true, .sameSection = "InterfaceType=6\n"},
    {.name = "SX50BoardTypeNotCheckedOtherwise", .section = "Hardware", .key = "SX50InterfaceBoardType", .value = "3", .setting = SETTING(Hardware.SX50InterfaceBoardType), .expected = "3"},
    {.name = "SX50nPacingZeroEndsForInterfaceSix", .section = "Hardware", .key = "SX50nPacing", .value = "0", .setting = SETTING(Hardware.SX50nPacing), .expected = "0", .messages = {"SX50 nPacing is out of range in %INI%"}, .ends = true, .sameSection = "InterfaceType=6\n"},
    {.name = "SX50nPacingZeroHeldOtherwise", .section = "Hardware", .key = "SX50nPacing", .value = "0", .setting = SETTING(Hardware.SX50nPacing), .expected = "0"},
    {.name = "SX50SEMDeviceNameEmptyStaysEmpty", .section = "Hardware", .key = "SX50SEMDeviceName", .value = "", .setting = SETTING(Hardware.SX50SEMDeviceName), .expected = ""},
    {.name = "SX50WDSDeviceNameTooLongEnds", .section = "Hardware", .key = "SX50WDSDeviceName", .value = kName129, .setting = SETTING(Hardware.SX50WDSDeviceName), .expected = QString::fromLatin1(kName129), .messages = {"SX50 WDS device name is too long in %INI%"}, .ends = true},
    {.name = "ColumnConditionKeysNotReadWhenAbsent", .section = "Hardware", .key = "ColumnConditionType", .value = "5", .setting = SETTING(Hardware.ColumnConditionType), .expected = "0"},
    {.name = "ColumnConditionTypeAboveRangeEnds", .section = "Hardware", .key = "ColumnConditionType", .value = "5", .setting = SETTING(Hardware.ColumnConditionType), .expected = "5", .messages = {"Column Condition Type out of range in %INI%"}, .ends = true, .sameSection = "ColumnConditionPresent=1\n"},
    {.name = "ColumnConditionStringDefaultForInterfaceSix", .section = "Hardware", .key = "ColumnConditionString", .value = Missing, .setting = SETTING(Hardware.ColumnConditionString), .expected = "hv15", .sameSection = "InterfaceType=6\nColumnConditionPresent=1\n"},
    {.name = "ColumnConditionStringDefaultOtherwiseEmpty", .section = "Hardware", .key = "ColumnConditionString", .value = Missing, .setting = SETTING(Hardware.ColumnConditionString), .expected = "", .sameSection = "ColumnConditionPresent=1\n"},
    {.name = "ScanRotationUpperBoundAccepted", .section = "Hardware", .key = "ScanRotation", .value = "360", .setting = SETTING(Hardware.ScanRotation), .expected = "360"},
    {.name = "ScanRotationAboveRange", .section = "Hardware", .key = "ScanRotation", .value = "361", .setting = SETTING(Hardware.ScanRotation), .expected = "0", .messages = {"Scan Rotation out of range in %INI%"}},
    {.name = "DetectorSlitSizeTypeReadWhenPresent", .section = "Hardware", .key = "DetectorSlitSizeType", .value = "1", .setting = SETTING(Hardware.DetectorSlitSizeType), .expected = "1", .messages = {"Detector Slit Size Type out of range in %INI%"}, .ends = true, .sameSection = "DetectorSlitSizePresent=1\n"},
    {.name = "DetectorModeTypeReadWhenPresent", .section = "Hardware", .key = "DetectorModeType", .value = "2", .setting = SETTING(Hardware.DetectorModeType), .expected = "2", .messages = {"Detector Mode Type out of range in %INI%"}, .ends = true, .sameSection = "DetectorModePresent=1\n"},
    {.name = "EdaxStageTypeOneEnds", .section = "Hardware", .key = "EdaxStageType", .value = "1", .setting = SETTING(Hardware.EdaxStageType), .expected = "1", .messages = {"Edax Stage Type out of range in %INI%"}, .ends = true, .sameSection = "EdaxStagePresent=1\n"},
    {.name = "EdaxStageTypeNotReadWhenAbsent", .section = "Hardware", .key = "EdaxStageType", .value = "1", .setting = SETTING(Hardware.EdaxStageType), .expected = "0"},
    {.name = "TiltRotationTypeZeroAccepted", .section = "Hardware", .key = "TiltRotationType", .value = "0", .setting = SETTING(Hardware.TiltRotationPresent), .expected = "true", .sameSection = "TiltRotationPresent=1\n"},
    {.name = "Jeol8900StringsDefaultForInterfaceSeven", .section = "Hardware", .key = "Jeol8900PostAcquireString", .value = Missing, .setting = SETTING(Hardware.Jeol8900PostAcquireString), .expected = "eos_cmd pb on", .sameSection = "InterfaceType=7\nRlogin_IPAddress=probe\nRlogin_Login=operator\n"},
    {.name = "Jeol8900PreAcquireStringDefaultOtherwiseEmpty", .section = "Hardware", .key = "Jeol8900PreAcquireString", .value = Missing, .setting = SETTING(Hardware.Jeol8900PreAcquireString), .expected = ""},
    {.name = "Jeol8900PreAcquireStringTooLongEnds", .section = "Hardware", .key = "Jeol8900PreAcquireString", .value = QByteArray(65, 'j'), .setting = SETTING(Hardware.Jeol8900PreAcquireString), .expected = QString(65, QLatin1Char('j')), .messages = {"Jeol 8900 Pre Acquire String is too long in %INI%"}, .ends = true},
};
// clang-format on

} // namespace

// Spectrometer counts are checked one by one and then as a total: 4 fixed plus 5 tunable is
// accepted, but 5 plus 5 ends with "Too many total spectrometers". InterfaceType 9 ends before
// NumberOfFixedSpecs is read, so that setting stays 0. Network keys are read only for their
// interface: with InterfaceType 0 the WDS address stays empty, and with 2 it is read and a quoted
// blank ends the program. EDSInterfaceType 5 is reported and leaves the EDS address unread, while
// 2 needs a service port. With InterfaceType 7 a blank Rlogin login ends the program, but a
// missing password does not.
INSTANTIATE_TEST_SUITE_P(HardwareInterface, IniKeyTest,
                         ::testing::ValuesIn(kHardwareInterfaceCases), IniKeyCaseName);
// A missing ROMPeakingPresent turns a [General] PeakCenterMethod of 2 into 1 with a message, so
// this check looks at the General setting. CounterTimerType -1 is accepted and 2 ends the program.
// The SX50 board type and nPacing checks run, and end the program, only with InterfaceType=6;
// otherwise 3 and 0 are kept silently. ColumnConditionType is not read without
// ColumnConditionPresent=1. ColumnConditionString defaults to "hv15" for interface 6 and is empty
// otherwise. Jeol8900PostAcquireString defaults to "eos_cmd pb on" with interface 7, and a
// 65-character pre-acquire string ends the program.
INSTANTIATE_TEST_SUITE_P(HardwareOptions, IniKeyTest, ::testing::ValuesIn(kHardwareOptionCases),
                         IniKeyCaseName);
