// InitINI as a whole: the missing file, a file without sections, run-time
// failures while reading, and the log window font and size it applies.

#include "config/ConfigFixture.h"
#include "support/PrintQString.h"

#include "config/CodeINIT.h"
#include "log/LogState.h"
#include "platform/ProfileFile.h"
#include "shell/ShellState.h"
#include "shell/StartupChain.h"
#include "support/Unprivileged.h"
#include "util/ErrorFlag.h"

#include <QFile>

namespace {

// Each test either calls InitFiles, writes the file with writeIni, or both, and then runs InitINI.
// runInitINI returns true when the program ends.
class InitINITest : public ConfigFixture {};

// With no configuration file present, the path in the message uses the upper-case name
// ZELMARIN.INI. The program ends after this single box.
TEST_F(InitINITest, MissingFileEndsWithItsMessage) {
    InitFiles();
    ASSERT_FALSE(ErrorIsSet());
    EXPECT_TRUE(runInitINI());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text, QStringLiteral("Unable to open file ") +
                                               programDirectory() + QStringLiteral("ZELMARIN.INI"));
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitINI"));
    EXPECT_EQ(fake.messages.shown[0].icon, platform::MsgIcon::Exclamation);
}

// A file that exists but cannot be read is refused as a missing one is: its
// settings are not silently replaced by every default.
TEST_F(InitINITest, UnreadableFileEndsAsAMissingOneDoes) {
    const QString path = dir.write(QStringLiteral("ZELMARIN.INI"), "[General]\nKiloVolts=20\n");
    InitFiles();
    ASSERT_FALSE(ErrorIsSet());
    // Lets another user reach the directory. Setting the mode to WriteOwner alone then removes
    // read access from everyone, the owner included.
    OpenToEveryone(dir.path());
    ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
    // Runs without privilege, because a privileged process could read the file despite its mode.
    // The test would then see the settings read instead of the refusal.
    RunUnprivileged([&] {
        EXPECT_TRUE(runInitINI());
        EXPECT_EQ(fake.messageTexts(), QStringList{QStringLiteral("Unable to open file ") + path});
        ASSERT_EQ(fake.messages.shown.size(), 1u);
        EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitINI"));
        EXPECT_EQ(fake.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    });
}

// A file beyond what is read of a configuration file would lose the keys past
// the cut without a word: it is refused, and the message says why.
TEST_F(InitINITest, FileBeyondTheReadLimitIsRefused) {
    const QString path = dir.write(QStringLiteral("ZELMARIN.INI"), "[General]\nKiloVolts=20\n");
    QFile file(path);
    // Makes the file one byte larger than platform::kProfileReadLimit. The message must name the
    // limit as "64 MiB". KiloVolts is 0, not its default 15, which shows that no setting was
    // assigned at all.
    ASSERT_TRUE(file.resize(platform::kProfileReadLimit + 1)); // sparse: costs no disk
    InitFiles();
    EXPECT_TRUE(runInitINI());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_TRUE(fake.messages.shown[0].text.startsWith(QStringLiteral("Unable to open file ") +
                                                       path + QStringLiteral(": ")))
        << fake.messages.shown[0].text.toStdString();
    EXPECT_TRUE(fake.messages.shown[0].text.contains(QStringLiteral("64 MiB")));
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitINI"));
    EXPECT_EQ(Settings().General.KiloVolts, 0.0f);
}

TEST_F(InitINITest, FileSavedAsUnicodeByNotepad) {
    const QString text = QStringLiteral("[General]\r\nKiloVolts=20\r\nUserName=Jos\u00e9\r\n");
    // Writes UTF-16 little-endian with the FF FE byte-order mark: each code unit becomes its low
    // byte, then its high byte, so é (U+00E9) becomes E9 00.
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    writeIni(bytes);
    // A false return means the program goes on. Both the number and the non-ASCII name must come
    // through the UTF-16 decoding intact.
    EXPECT_FALSE(runInitINI());
    EXPECT_EQ(Settings().General.KiloVolts, 20.0f);
    EXPECT_EQ(Settings().General.UserName, QStringLiteral("Jos\u00e9"));
}

TEST_F(InitINITest, FileNameFoundIgnoringCase) {
    // The file in lower case is found by InitFiles and read without any box.
    dir.write(QStringLiteral("zelmarin.ini"), "[General]\nKiloVolts=20\n");
    InitFiles();
    EXPECT_FALSE(runInitINI());
    EXPECT_EQ(Settings().General.KiloVolts, 20.0f);
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(InitINITest, NoSectionsGivesEveryDefaultWithoutMessage) {
    // The key line comes before any section header, so it is ignored and KiloVolts keeps its
    // default of 15. The only output is the two warnings in the pending log text, each ended by
    // "\r\n".
    writeIni("; nothing but a comment\r\nKiloVolts=50\r\n");
    EXPECT_FALSE(runInitINI());
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(fake.messages.shown.empty()) << fake.messageTexts().join(u'\n').toStdString();
    const QString ini = Files().ConfigurationFile;
    EXPECT_EQ(Log().pending, QStringLiteral("Warning- No spectrometers defined in ") + ini +
                                 QStringLiteral("\r\nWarning- No stage motors defined in ") + ini +
                                 QStringLiteral("\r\n"));

    const GeneralSettings& g = Settings().General;
    EXPECT_EQ(g.KiloVolts, 15.0f);
    EXPECT_EQ(g.Takeoff, 40.0f);
    EXPECT_EQ(g.BeamCurrent, 30.0f);
    EXPECT_EQ(g.BeamSize, 2.0f);
    EXPECT_EQ(g.Magnification, 400.0f);
    EXPECT_EQ(g.OxideOrElemental, 2);
    EXPECT_EQ(g.PeakCenterMethod, 1);
    EXPECT_FALSE(g.DebugMode);
    EXPECT_EQ(g.UserName, QStringLiteral("User Name"));
    EXPECT_EQ(g.Title, QStringLiteral("File Title"));
    EXPECT_EQ(g.Description, QStringLiteral("File Description"));
    EXPECT_EQ(g.FileViewer, QStringLiteral("xdg-open"));
    EXPECT_EQ(g.CustomLabel1, QStringLiteral("Department"));
    EXPECT_EQ(g.CustomLabel2, QStringLiteral("Account #"));
    EXPECT_EQ(g.CustomLabel3, QStringLiteral("Group"));
    EXPECT_TRUE(g.CustomText1.isEmpty() && g.CustomText2.isEmpty() && g.CustomText3.isEmpty());
    EXPECT_TRUE(g.SMTPServerAddress.isEmpty() && g.SMTPAddressFrom.isEmpty() &&
                g.SMTPAddressTo.isEmpty() && g.UseWavFileAfterAutomationString.isEmpty());

    const SoftwareSettings& s = Settings().Software;
    EXPECT_EQ(s.LogWindowFontName, QStringLiteral("Courier New"));
    EXPECT_EQ(s.LogWindowFontSize, 10);
    EXPECT_TRUE(s.LogWindowFontBold);
    EXPECT_EQ(s.AcquirePositionFontSize, 12);
    EXPECT_EQ(s.AcquireCountFontSize, 12);
    EXPECT_EQ(s.LogWindowInterval, 0.5f);
    EXPECT_EQ(s.RealTimeInterval, 0.2f);
    EXPECT_EQ(s.AutomateConfirmDelay, 10.0f);
    EXPECT_FALSE(s.EnterPositionsRelative || s.UpdatePeakWaveScanPositions);
    EXPECT_EQ(s.MaxMenuFileArray, 5);
    EXPECT_FALSE(s.ExtendedFormat);
    EXPECT_EQ(s.MACTypeFlag, 1);
    EXPECT_EQ(s.PositionImportExportFileType, 1);
    EXPECT_EQ(s.DeadtimeCorrectionType, 1);
    EXPECT_EQ(s.AutoFocusStyle, 1);
    EXPECT_EQ(s.AutoFocusInterval, 5);
    EXPECT_EQ(s.BiasChangeDelay, 2.0f);
    EXPECT_FALSE(s.UseEmpiricalPHADefaults);
    EXPECT_EQ(s.KilovoltChangeDelay, 5.0f);
    EXPECT_EQ(s.BeamCurrentChangeDelay, 5.0f);
    EXPECT_EQ(s.BeamSizeChangeDelay, 5.0f);
    EXPECT_EQ(s.LogWindowBufferSize, 512000);
    EXPECT_EQ(s.CommandPacingInterval, 0);
    EXPECT_FALSE(s.PeakOnAssignedStandards || s.PrintAnalyzedAndSpecifiedOnSameLine ||
                 s.NoMotorPositionLimitsChecking);
    // programDirectory() ends in "/", so this gives "<dir>/UserData" with no extra slash.
    EXPECT_EQ(s.UserDataDirectory, programDirectory() + QStringLiteral("UserData"));
    EXPECT_FALSE(s.ExtendedMenu || s.AutoAnalyze || s.StatusAlwaysOnTop || s.FaradayAlwaysOnTop);
    EXPECT_EQ(s.ColumnConditionChangeDelay, 10.0f);
    EXPECT_EQ(s.SurferOutputVersionNumber, 6);
    EXPECT_TRUE(s.SelPrintStartDoc);
    EXPECT_FALSE(s.UseMultiplePeakCalibrationOffset);

    const HardwareSettings& h = Settings().Hardware;
    EXPECT_EQ(h.InterfaceType, 0);
    EXPECT_EQ(h.NumberOfFixedSpecs + h.NumberOfTunableSpecs + h.NumberOfStageMotors, 0);
    EXPECT_EQ(h.XMotor, 1);
    EXPECT_EQ(h.WMotor, 4);
    EXPECT_FALSE(h.JoyStickPresent);
    EXPECT_EQ(h.JoyStickType, 0);
    EXPECT_EQ(h.JoyStickXDeadBand, 2000);
    EXPECT_EQ(h.JoyStickYDeadBand, 2000);
    EXPECT_EQ(h.JoyStickZDeadBand, 2000);
    EXPECT_FALSE(h.JoyStickXPolarity || h.JoyStickYPolarity || h.JoyStickZPolarity);
    EXPECT_EQ(h.JoyStickXBufferSize, 1000);
    EXPECT_EQ(h.JoyStickYBufferSize, 1000);
    EXPECT_EQ(h.JoyStickZBufferSize, 100);
    EXPECT_EQ(h.RotationMotorIndexNumber, 4);
    EXPECT_EQ(h.RotationMotorDirectionType, 0);
    EXPECT_FALSE(h.SpecBacklashFlag || h.StageBacklashFlag);
    EXPECT_EQ(h.SpecBacklashType, 1);
    EXPECT_EQ(h.StageBacklashType, 1);
    EXPECT_EQ(h.FilamentStandbyType + h.EDSInterfaceType, 0);
    EXPECT_TRUE(h.EDS_IPAddress.isEmpty() && h.WDS_IPAddress.isEmpty() &&
                h.Rlogin_IPAddress.isEmpty());
    EXPECT_EQ(h.OperatingVoltageTolerance, 0.002f);
    EXPECT_EQ(h.BeamCurrentTolerance, 0.02f);
    EXPECT_EQ(h.CounterTimerType, 0);
    // Only the first counter-timer device name has a default; the second stays empty.
    EXPECT_EQ(h.CounterTimerDeviceName[0], QStringLiteral("IOMapper0"));
    EXPECT_TRUE(h.CounterTimerDeviceName[1].isEmpty());
    EXPECT_EQ(h.CounterTimerbeamChannel, 1);
    EXPECT_TRUE(h.WriteOnlyPHAHardware);
    EXPECT_EQ(h.SX50InterfaceBoardType, 1);
    EXPECT_EQ(h.SX50SEMDeviceName, QStringLiteral("IOMapper5"));
    EXPECT_EQ(h.SX50WDSDeviceName, QStringLiteral("IOMapper6"));
    EXPECT_EQ(h.SX50nPacing, 2);
    EXPECT_FALSE(h.ColumnConditionPresent);
    EXPECT_TRUE(h.ColumnConditionString.isEmpty());
    EXPECT_EQ(h.ScanRotation, 0.0f);
    EXPECT_TRUE(h.Jeol8900PreAcquireString.isEmpty() && h.Jeol8900PostAcquireString.isEmpty());

    const ImageSettings& i = Settings().Image;
    EXPECT_EQ(i.ImageInterfaceType, 0);
    EXPECT_EQ(i.ImageInterfaceNameChan1, QStringLiteral("Not Assigned"));
    EXPECT_EQ(i.ImageInterfaceNameChan2, QStringLiteral("Not Assigned"));
    EXPECT_EQ(i.ImageInterfaceImageIxIy, 1.0f);
    EXPECT_EQ(i.ImageInterfaceCalKeV, 15.0f);
    EXPECT_EQ(i.ImageInterfaceCalMag, 400.0f);
    EXPECT_EQ(i.ImageInterfaceCalXMicrons, 300.0f);
    EXPECT_EQ(i.ImageInterfaceCalYMicrons, 200.0f);
    EXPECT_EQ(i.ImageInterfaceADRange, QStringLiteral("bipolar5"));
    EXPECT_EQ(i.ImageInterfaceBaseAddress, 576);
    EXPECT_EQ(i.ImageInterfaceProgrammableGain1, 1);
    EXPECT_EQ(i.ImageInterfaceProgrammableGain2, 1);

    const FaradaySettings& f = Settings().Faraday;
    EXPECT_EQ(f.FaradayCupType, 0);
    EXPECT_EQ(f.FaradayCountTime, 1.0f);
    EXPECT_EQ(f.FaradayWaitInTime, 0.5f);
    EXPECT_EQ(f.FaradayWaitOutTime, 0.5f);
    EXPECT_TRUE(f.DefaultBlankBeamFlag);
    EXPECT_EQ(f.MinimumFaradayCounts, 0.1f);
    EXPECT_EQ(f.FaradayCountsToCurrentFactor, 1.0f);
    EXPECT_EQ(f.FaradayBeamCurrentSafeThreshold, 500.0f);
    EXPECT_FALSE(f.FaradayStagePresent);
    // All six Faraday stage positions default to zero.
    EXPECT_EQ(f.FaradayStagePositions, (std::array<float, 6>{}));

    const CountingSettings& c = Settings().Counting;
    EXPECT_EQ(c.OnPeakCountTime, 10.0f);
    EXPECT_EQ(c.OffPeakCountTime, 5.0f);
    EXPECT_EQ(c.PeakingCountTime, 8.0f);
    EXPECT_EQ(c.WavescanCountTime, 6.0f);
    EXPECT_EQ(c.QuickscanCountTime, 0.5f);

    const PHASettings& p = Settings().PHA;
    EXPECT_EQ(p.PHAHardwareType + p.PHAGainBiasType + p.PHAInteDiffType + p.PHADeadtimeType, 0);
    EXPECT_TRUE(p.PHAHardwareDeviceName.isEmpty()); // read only for interface type 1
    EXPECT_EQ(p.PHACountTime, 0.5f);
    EXPECT_EQ(p.PHAIntervals, 20);

    EXPECT_EQ(Settings().Plot.MinimumKLMDisplay, 0.5f);
    EXPECT_EQ(Settings().Plot.GraphType, 1);

    const StandardsSettings& st = Settings().Standards;
    EXPECT_EQ(st.IncrementXForAdditionalPoints + st.IncrementYForReStandardizations, 0);
    EXPECT_EQ(st.StandardPointsToAcquire, 5);
    EXPECT_EQ(st.StageBitMapCount, 0);
    // The first standard position string has no default.
    EXPECT_TRUE(st.STDPOS[0].isEmpty());

    const SerialSettings& se = Settings().Serial;
    EXPECT_EQ(se.Port, 1);
    EXPECT_EQ(se.HandShaking, 1);
    EXPECT_EQ(se.Baud, 9600);
    EXPECT_EQ(se.Parity, QStringLiteral("N"));
    EXPECT_EQ(se.DataBits, 8);
    EXPECT_EQ(se.StopBits, 1);
}

// A value that does not fit the setting is a run-time failure: reported under
// "InitINI" with the critical icon; the keys after it are not read and the
// start-up chain ends the program.
struct OverflowCase {
    const char* name;
    QByteArray ini;
    // Checks a key that follows the overflowing one in the file or section. It must still hold 0,
    // which is not its default (for example PeakCenterMethod defaults to 1 and Parity to "N"), so
    // reading stopped before that key was assigned or defaulted.
    std::function<bool()> laterKeyUnread;
};

class InitINIOverflowTest : public ConfigFixture,
                            public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(InitINIOverflowTest, ReportedAndFlagSet) {
    writeIni(GetParam().ini);
    // InitINI itself returns without ending the program. The error flag it sets is what makes the
    // start-up chain end the program, as OverflowEndsTheProgramThroughTheStartupChain checks.
    EXPECT_FALSE(runInitINI());
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitINI"));
    EXPECT_EQ(fake.messages.shown[0].text, QStringLiteral("Overflow"));
    EXPECT_EQ(fake.messages.shown[0].icon, platform::MsgIcon::Critical);
    EXPECT_TRUE(GetParam().laterKeyUnread());
}

// Each row passes a limit: 40000 is above 32767 and -32769 is below -32768, the 16-bit bounds, and
// 38400 baud exceeds the same bound. 1e39 is above the largest float and 1e999 above the largest
// double. The &H hexadecimal value has nine digits, more than 32 bits hold.
const OverflowCase kOverflowCases[] = {
    {"IntegerAbove16Bits", "[General]\nOxideOrElemental=40000\nPeakCenterMethod=2\n",
     [] { return Settings().General.PeakCenterMethod == 0; }},
    {"IntegerBelow16Bits", "[Hardware]\nJoyStickXDeadBand=-32769\nJoyStickYDeadBand=5\n",
     [] { return Settings().Hardware.JoyStickYDeadBand == 0; }},
    {"BaudAbove16Bits", "[Serial]\nBaud=38400\nParity=E\n",
     [] { return Settings().Serial.Parity.isEmpty(); }},
    {"IntegerHeldAsFlag", "[Hardware]\nJoyStickZPolarity=70000\n",
     [] { return Settings().Hardware.JoyStickZBufferSize == 0; }},
    {"NumberAboveSinglePrecision", "[General]\nKiloVolts=1e39\nTakeoff=20\n",
     [] { return Settings().General.Takeoff == 0.0f; }},
    {"NumberAboveDoublePrecision", "[Counting]\nOnPeakCountTime=1e999\n",
     [] { return Settings().Counting.OffPeakCountTime == 0.0f; }},
    {"HexadecimalAbove32Bits", "[Plot]\nMinimumKLMDisplay=&H123456789\n",
     [] { return Settings().Plot.GraphType == 0; }},
};

// Names each instantiated test after its row, for example
// Overflow/InitINIOverflowTest.ReportedAndFlagSet/BaudAbove16Bits.
INSTANTIATE_TEST_SUITE_P(Overflow, InitINIOverflowTest, ::testing::ValuesIn(kOverflowCases),
                         [](const auto& param) { return std::string(param.param.name); });

// FormMainActivate runs the whole start-up chain, which ends the program by throwing ProgramEnded
// before start-up is marked done. Only the one InitINI box is shown.
TEST_F(InitINITest, OverflowEndsTheProgramThroughTheStartupChain) {
    dir.write(QStringLiteral("ZELMARIN.INI"), "[General]\nOxideOrElemental=40000\n");
    EXPECT_THROW(FormMainActivate(), ProgramEnded);
    EXPECT_TRUE(fake.program.ended);
    EXPECT_FALSE(Shell().startupDone);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitINI"));
}

// Only the name, size and bold attributes come from the file. The fourth attribute (true) is kept
// from the font already selected in the log window, and the same values are stored in Log().font.
TEST_F(InitINITest, LogWindowFontAppliedWhenInstalled) {
    fake.log.setSelectionFont({QStringLiteral("Previous"), 9, false, true, false, false});
    writeIni("[Software]\nLogWindowFontName=Arial\nLogWindowFontSize=14\nLogWindowFontBold=0\n");
    EXPECT_FALSE(runInitINI());
    EXPECT_EQ(fake.log.selectionFont(),
              (platform::FontAttributes{QStringLiteral("Arial"), 14, false, true, false, false}));
    EXPECT_EQ(Log().font.name, QStringLiteral("Arial"));
    EXPECT_EQ(Log().font.size, 14);
    EXPECT_FALSE(Log().font.bold);
}

// The installed-font check is case-sensitive, so "arial" is not applied, and the selection keeps
// the name "Previous". Size 40 is refused with one box and replaced by the default 10, and bold
// takes its default true. Log().font still records the name as configured.
TEST_F(InitINITest, LogWindowFontNameInOtherCaseCountsAsNotInstalled) {
    fake.log.setSelectionFont({QStringLiteral("Previous"), 9, false, false, false, false});
    writeIni("[Software]\nLogWindowFontName=arial\nLogWindowFontSize=40\n");
    EXPECT_FALSE(runInitINI());
    // The name stays; the size is the default that replaced the refused one.
    EXPECT_EQ(fake.log.selectionFont(), (platform::FontAttributes{QStringLiteral("Previous"), 10,
                                                                  true, false, false, false}));
    EXPECT_EQ(fake.messageTexts(),
              QStringList{QStringLiteral("Default LogWindowFontSize out of range in ") +
                          Files().ConfigurationFile});
    EXPECT_EQ(Log().font.name, QStringLiteral("arial"));
}

TEST_F(InitINITest, LogBufferTakesTheConfiguredSize) {
    // Sets only LogWindowBufferSize; the log buffer must take 1000 in place of the default 512000.
    writeIni("[Software]\nLogWindowBufferSize=1000\n");
    EXPECT_FALSE(runInitINI());
    EXPECT_EQ(Log().bufferSize, 1000);
}

// Shows several reading rules at once. The UTF-8 byte-order mark is skipped, and "[ general ]"
// matches General despite its spaces and case. Spaces around keys and values are trimmed, and one
// pair of single or double quotes is removed. Of Title and TITLE, the first line wins. Text after
// the first "=" is kept whole, including a later "=" and ";".
TEST_F(InitINITest, ReadingRulesOfTheProfileFunctions) {
    writeIni("\xEF\xBB\xBF; settings for the demo\r\n"
             "[ general ]\r\n"
             "  UserName  =  'Dr. Müller'  \r\n"
             "Title=\"first\"\r\n"
             "TITLE=second\r\n"
             "Description=a = b ; not a comment\r\n"
             "[General]\r\n"
             "KiloVolts=30\r\n");
    EXPECT_FALSE(runInitINI());
    const GeneralSettings& g = Settings().General;
    EXPECT_EQ(g.UserName, QStringLiteral("Dr. Müller"));
    EXPECT_EQ(g.Title, QStringLiteral("first"));
    EXPECT_EQ(g.Description, QStringLiteral("a = b ; not a comment"));
    EXPECT_EQ(g.KiloVolts, 15.0f); // a second [General] is never searched
}

// The bytes FC and 80 are not valid UTF-8, so the file is read as Windows-1252, where they give ü
// and €.
TEST_F(InitINITest, Windows1252FileIsRead) {
    writeIni("[General]\nUserName=Dr. M\xFCller \x80\n");
    EXPECT_FALSE(runInitINI());
    EXPECT_EQ(Settings().General.UserName, QStringLiteral("Dr. Müller €"));
}

} // namespace
