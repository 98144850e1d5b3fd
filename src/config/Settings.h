/*
 * Gathers the settings of every section in ProgramSettings. Settings() returns the one shared
 * instance to both the section readers and the rest of the program, and ResetSettings() puts back
 * the initial values. Each ReadXSection function fills one member structure, and some also read
 * another structure while doing so: [PHA] and [Serial] consult Hardware.InterfaceType, so
 * [Hardware] must be read before them. The bound constants size the fixed arrays, whose element i
 * - 1 holds entry i. Nothing in these structures checks a value; the section readers enforce the
 * ranges as they store each key.
 */
#pragma once
// The program-wide settings read from ZELMARIN.INI: one structure per section,
// each member named exactly as its key.
//
// Kinds: number -> float, text -> QString, integer -> short, long -> int,
// flag -> bool. Before the file is read every number is 0, every flag false
// and every text empty; the members therefore carry no other initial value.
//
// Lists follow the program's 1-based numbering with element 0 holding entry 1
// (entry i of a list is list[i - 1]).

#include <QString>

#include <array>

struct GeneralSettings {
    float KiloVolts = 0;
    float Takeoff = 0;
    float BeamCurrent = 0;
    float BeamSize = 0;
    float Magnification = 0;
    short OxideOrElemental = 0;
    short PeakCenterMethod = 0;
    bool DebugMode = false;
    QString UserName;
    QString Title;
    QString Description;
    QString FileViewer;
    QString CustomLabel1;
    QString CustomLabel2;
    QString CustomLabel3;
    QString CustomText1;
    QString CustomText2;
    QString CustomText3;
    QString SMTPServerAddress;
    QString SMTPAddressFrom;
    QString SMTPAddressTo;
    QString UseWavFileAfterAutomationString;
};

// Holds [Software]. ReadSoftwareSection also copies the font members into the log's text
// attributes and LogWindowBufferSize into the log state, so the log gets the values as they stood
// at reading time.
struct SoftwareSettings {
    QString LogWindowFontName;
    short LogWindowFontSize = 0;
    bool LogWindowFontBold = false;
    short AcquirePositionFontSize = 0;
    short AcquireCountFontSize = 0;
    float LogWindowInterval = 0;
    float RealTimeInterval = 0;
    float AutomateConfirmDelay = 0;
    bool EnterPositionsRelative = false;
    bool UpdatePeakWaveScanPositions = false;
    short MaxMenuFileArray = 0; // the accepted key value plus one (1 to 13)
    bool ExtendedFormat = false;
    short MACTypeFlag = 0;
    short PositionImportExportFileType = 0;
    short DeadtimeCorrectionType = 0;
    short AutoFocusStyle = 0;
    short AutoFocusInterval = 0;
    float BiasChangeDelay = 0;
    bool UseEmpiricalPHADefaults = false;
    float KilovoltChangeDelay = 0;
    float BeamCurrentChangeDelay = 0;
    float BeamSizeChangeDelay = 0;
    // An int because its accepted range reaches 10000000, beyond a short's 32767.
    int LogWindowBufferSize = 0;
    short CommandPacingInterval = 0;
    bool PeakOnAssignedStandards = false;
    bool PrintAnalyzedAndSpecifiedOnSameLine = false;
    bool NoMotorPositionLimitsChecking = false;
    QString UserDataDirectory; // held without a trailing "/"
    bool ExtendedMenu = false;
    bool AutoAnalyze = false;
    bool StatusAlwaysOnTop = false;
    bool FaradayAlwaysOnTop = false;
    float ColumnConditionChangeDelay = 0;
    short SurferOutputVersionNumber = 0;
    bool SelPrintStartDoc = false;
    bool UseMultiplePeakCalibrationOffset = false;
};

// Instrument bounds: the tables filled from the data files are sized by
// them, and [Hardware] is checked against them.
inline constexpr int kMaxTunableSpecs = 6; // [Hardware] NumberOfTunableSpecs
// kMaxMotors is 6 + 4 = 10, one motor for each tunable spectrometer plus the four stage axes.
inline constexpr int kMaxStageMotors = 4;  // X, Y, Z, W
inline constexpr int kMaxMotors = kMaxTunableSpecs + kMaxStageMotors;
// Unlike kMaxMotors, this is not derived from the other bounds: 9 covers the fixed and tunable
// spectrometers together.
inline constexpr int kMaxSpectrometers = 9; // fixed plus tunable

// Holds [Hardware]. InterfaceType is read by the [PHA] and [Serial] readers: type 1 decides
// whether the PHA device keys are read, and type 4 forbids serial handshaking.
struct HardwareSettings {
    // Interface, spectrometers and stage.
    short InterfaceType = 0;
    short NumberOfFixedSpecs = 0;
    short NumberOfTunableSpecs = 0;
    short NumberOfStageMotors = 0;
    // Motor numbers of the stage axes: the tunable spectrometers come first.
    short XMotor = 0;
    short YMotor = 0;
    short ZMotor = 0;
    short WMotor = 0;
    bool JoyStickPresent = false;
    short JoyStickType = 0;
    short JoyStickXDeadBand = 0;
    short JoyStickYDeadBand = 0;
    short JoyStickZDeadBand = 0;
    bool JoyStickXPolarity = false;
    bool JoyStickYPolarity = false;
    bool JoyStickZPolarity = false;
    short JoyStickXBufferSize = 0;
    short JoyStickYBufferSize = 0;
    short JoyStickZBufferSize = 0;
    short RotationMotorIndexNumber = 0;
    short RotationMotorDirectionType = 0;
    bool SpecBacklashFlag = false;
    bool StageBacklashFlag = false;
    short SpecBacklashType = 0;
    short StageBacklashType = 0;
    bool FilamentStandbyPresent = false;
    short FilamentStandbyType = 0;
    bool EDSInterfacePresent = false;
    short EDSInterfaceType = 0;
    bool EDSThinWindowPresent = false;
    QString EDS_IPAddress;
    QString EDS_ServicePort;
    QString WDS_IPAddress;
    QString WDS_ServicePort;
    QString Rlogin_IPAddress;
    QString Rlogin_Login;
    QString Rlogin_Password;

    // Column devices, counter-timer and options.
    bool OperatingVoltagePresent = false;
    short OperatingVoltageType = 0;
    float OperatingVoltageTolerance = 0;
    bool BeamCurrentPresent = false;
    short BeamCurrentType = 0;
    float BeamCurrentTolerance = 0;
    bool BeamSizePresent = false;
    short BeamSizeType = 0;
    bool MagnificationPresent = false;
    short MagnificationType = 0;
    bool AutoFocusPresent = false;
    short AutoFocusType = 0;
    bool ROMPeakingPresent = false;
    short ROMPeakingType = 0;
    short CounterTimerType = 0;
    std::array<QString, 5> CounterTimerDeviceName; // device names 1 to 5
    short CounterTimerbeamChannel = 0;
    bool ReadOnlySpecPositions = false;
    bool ReadOnlyStagePositions = false;
    bool WriteOnlyPHAHardware = false;
    bool StageMotorsAlwaysOn = false;
    short SX50InterfaceBoardType = 0;
    QString SX50SEMDeviceName;
    QString SX50WDSDeviceName;
    QString SX50PreAcquireString;
    QString SX50PostAcquireString;
    short SX50nPacing = 0;
    bool SX50UseTripleRedundancyMotor = false;
    bool SX50UseTripleRedundancyCounter = false;
    bool SX50UseDriverLocking = false;
    bool ColumnConditionPresent = false;
    short ColumnConditionType = 0;
    short ColumnConditionMethod = 0;
    QString ColumnConditionString;
    bool ScanRotationPresent = false;
    float ScanRotation = 0;
    bool DetectorSlitSizePresent = false;
    short DetectorSlitSizeType = 0;
    bool DetectorSlitPositionPresent = false;
    short DetectorSlitPositionType = 0;
    bool DetectorModePresent = false;
    short DetectorModeType = 0;
    bool EdaxStagePresent = false;
    short EdaxStageType = 0;
    bool TiltRotationPresent = false;
    short TiltRotationType = 0;
    bool MoveAllStageMotorsHardwarePresent = false;
    QString Jeol8900PreAcquireString;
    QString Jeol8900PostAcquireString;
};

struct ImageSettings {
    bool ImageInterfacePresent = false;
    short ImageInterfaceType = 0;
    QString ImageInterfaceNameChan1;
    QString ImageInterfaceNameChan2;
    bool ImageInterfacePolarityChan1 = false;
    bool ImageInterfacePolarityChan2 = false;
    float ImageInterfaceImageIxIy = 0;
    float ImageInterfaceCalKeV = 0;
    float ImageInterfaceCalMag = 0;
    float ImageInterfaceCalXMicrons = 0;
    float ImageInterfaceCalYMicrons = 0;
    QString ImageInterfaceADRange; // trimmed and lower-cased once read
    short ImageInterfaceBaseAddress = 0;
    short ImageInterfaceProgrammableGain1 = 0;
    short ImageInterfaceProgrammableGain2 = 0;
    bool ImageInterfaceControlLogic = false;
    bool ImageInterfaceBeamXPolarity = false;
    bool ImageInterfaceBeamYPolarity = false;
    bool ImageInterfaceStageXPolarity = false;
    bool ImageInterfaceStageYPolarity = false;
};

// Holds [Faraday]. The braces on FaradayStagePositions value-initialize it, so all six entries
// start at 0, like the scalar members.
struct FaradaySettings {
    bool FaradayCupPresent = false;
    short FaradayCupType = 0;
    float FaradayCountTime = 0;
    float FaradayWaitInTime = 0;
    float FaradayWaitOutTime = 0;
    bool DefaultBlankBeamFlag = false;
    bool AbsorbedCurrentPresent = false;
    short AbsorbedCurrentType = 0;
    float MinimumFaradayCounts = 0;
    float FaradayCountsToCurrentFactor = 0;
    float FaradayBeamCurrentSafeThreshold = 0;
    bool FaradayStagePresent = false;
    // Faraday cup stage position, entries 1 to 6: X, Y, Z, W, T (tilt), R
    // (rotation), from the keys FaradayStagePositionsX ... FaradayStagePositionsR.
    std::array<float, 6> FaradayStagePositions{};
};

// Holds [Counting]: five default count times.
struct CountingSettings {
    float OnPeakCountTime = 0;
    float OffPeakCountTime = 0;
    float PeakingCountTime = 0;
    float WavescanCountTime = 0;
    float QuickscanCountTime = 0;
};

// Holds [PHA]: four groups of five members in the same order, followed by the two defaults. The
// device names and counts of each group are read only for interface type 1.
struct PHASettings {
    bool PHAHardwarePresent = false;
    short PHAHardwareType = 0;
    QString PHAHardwareDeviceName;
    short PHAHardwareNumberofBoards = 0;
    short PHAHardwareNumberofChannels = 0;
    bool PHAGainBiasPresent = false;
    short PHAGainBiasType = 0;
    QString PHAGainBiasDeviceName;
    short PHAGainBiasNumberofBoards = 0;
    short PHAGainBiasNumberofChannels = 0;
    bool PHAInteDiffPresent = false;
    short PHAInteDiffType = 0;
    QString PHAInteDiffDeviceName;
    short PHAInteDiffNumberofBoards = 0;
    short PHAInteDiffNumberofChannels = 0;
    bool PHADeadtimePresent = false;
    short PHADeadtimeType = 0;
    QString PHADeadtimeDeviceName;
    short PHADeadtimeNumberofBoards = 0;
    short PHADeadtimeNumberofChannels = 0;
    float PHACountTime = 0;
    short PHAIntervals = 0;
};

struct PlotSettings {
    float MinimumKLMDisplay = 0;
    short GraphType = 0;
};

// Bounds StageBitMapCount, which [Standards] accepts from 0 up to this value, and sizes the five
// stage bit map arrays.
inline constexpr int kMaxStageBitMaps = 12;
// Sizes STDPOS. The reader loads the keys STDPOS1 through STDPOS99 into elements 0 through 98.
inline constexpr int kMaxStandardPositions = 99;

// Holds [Standards]. Only the first StageBitMapCount entries of the bit map arrays are filled from
// the file; the rest keep their initial values.
struct StandardsSettings {
    short IncrementXForAdditionalPoints = 0;
    short IncrementYForReStandardizations = 0;
    short StandardPointsToAcquire = 0;
    short StageBitMapCount = 0;
    // Stage bit maps 1 to StageBitMapCount.
    std::array<QString, kMaxStageBitMaps> StageBitMapFile;
    // The braces value-initialize these floats to 0 in every ProgramSettings, as the header's rule
    // requires. The QString arrays start empty without them.
    std::array<float, kMaxStageBitMaps> StageBitMapXmin{};
    std::array<float, kMaxStageBitMaps> StageBitMapXmax{};
    std::array<float, kMaxStageBitMaps> StageBitMapYmin{};
    std::array<float, kMaxStageBitMaps> StageBitMapYmax{};
    // Standard position entries 1 to 99 (keys STDPOS1 to STDPOS99).
    std::array<QString, kMaxStandardPositions> STDPOS;
};

// Holds [Serial]. Parity is a one-letter text, and the other members are integers checked against
// their ranges when read.
struct SerialSettings {
    short Port = 0;
    short HandShaking = 0;
    short Baud = 0;
    QString Parity;
    short DataBits = 0;
    short StopBits = 0;
};

// One member per section, in the order ReadConfiguration reads them.
struct ProgramSettings {
    GeneralSettings General;
    SoftwareSettings Software;
    HardwareSettings Hardware;
    ImageSettings Image;
    FaradaySettings Faraday;
    CountingSettings Counting;
    PHASettings PHA;
    PlotSettings Plot;
    StandardsSettings Standards;
    SerialSettings Serial;
};

// Returns the one program-wide instance defined in SettingsState.cpp. Every reader and user shares
// it through this reference.
ProgramSettings& Settings();
// Replaces every member with its initial value by assigning a fresh ProgramSettings.
void ResetSettings();
