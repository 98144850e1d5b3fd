/*
 * Checks how the Software section of the configuration file is read. Table cases run through the
 * shared IniKeyTest and cover defaults for missing keys, out-of-range values that warn and reset
 * or end reading, and directory values that are trimmed, kept or refused. A fixture then builds a
 * real program directory on disk to check the default user data directory when the key is missing
 * or blank. The fixture writes the configuration file, points the program at that directory, and
 * requires InitFiles to succeed before InitINI runs.
 */
#include "config/IniKeyCase.h"

#include "config/CodeINIT.h"
#include "shell/ProgramState.h"
#include "util/ErrorFlag.h"

#include <QDir>
#include <QFile>

namespace {

// clang-format off
const IniKeyCase kSoftwareCases[] = {
    {.name = "LogWindowFontNameDefault", .section = "Software", .key = "LogWindowFontName", .value = Missing, .setting = SETTING(Software.LogWindowFontName), .expected = "Courier New"},
    {.name = "LogWindowFontSizeBelowRange", .section = "Software", .key = "LogWindowFontSize", .value = "5", .setting = SETTING(Software.LogWindowFontSize), .expected = "10", .messages = {"Default LogWindowFontSize out of range in %INI%"}},
    {.name = "LogWindowFontBoldMissingIsTrue", .section = "Software", .key = "LogWindowFontBold", .value = Missing, .setting = SETTING(Software.LogWindowFontBold), .expected = "true"},
    {.name = "AcquireCountFontSizeAboveRange", .section = "Software", .key = "AcquireCountFontSize", .value = "33", .setting = SETTING(Software.AcquireCountFontSize), .expected = "12", .messages = {"AcquireCountFontSize out of range in %INI%"}},
    {.name = "LogWindowIntervalBelowRangeEnds", .section = "Software", .key = "LogWindowInterval", .value = "0.05", .setting = SETTING(Software.LogWindowInterval), .expected = "0.05", .messages = {"Log Window Timer Interval out of range in %INI%"}, .ends = true},
    {.name = "LogWindowIntervalLowerBoundAccepted", .section = "Software", .key = "LogWindowInterval", .value = "0.1", .setting = SETTING(Software.LogWindowInterval), .expected = "0.1"},
    {.name = "RealTimeIntervalBelowRange", .section = "Software", .key = "RealTimeInterval", .value = "0.05", .setting = SETTING(Software.RealTimeInterval), .expected = "0.2", .messages = {"Real Time Timer Interval out of range in %INI%"}},
    {.name = "MaxMenuFileArrayZeroHoldsOne", .section = "Software", .key = "MaxMenuFileArray", .value = "0", .setting = SETTING(Software.MaxMenuFileArray), .expected = "1"},
    {.name = "MaxMenuFileArrayThirteenHoldsFive", .section = "Software", .key = "MaxMenuFileArray", .value = "13", .setting = SETTING(Software.MaxMenuFileArray), .expected = "5", .messages = {"MaxMenuFileArray out of range in %INI%"}},
    {.name = "ExtendedFormatOn", .section = "Software", .key = "ExtendedFormat", .value = "1", .setting = SETTING(Software.ExtendedFormat), .expected = "true"},
    {.name = "MACTypeFlagAboveRange", .section = "Software", .key = "MACTypeFlag", .value = "6", .setting = SETTING(Software.MACTypeFlag), .expected = "1", .messages = {"MAC Type Flag out of range in %INI%"}},
    {.name = "AutoFocusIntervalAboveRange", .section = "Software", .key = "AutoFocusInterval", .value = "1001", .setting = SETTING(Software.AutoFocusInterval), .expected = "5", .messages = {"Auto Focus Interval out of range in %INI%"}},
    {.name = "BeamSizeChangeDelayAboveRange", .section = "Software", .key = "BeamSizeChangeDelay", .value = "101", .setting = SETTING(Software.BeamSizeChangeDelay), .expected = "5", .messages = {"Beam Size Change Delay out of range in %INI%"}},
    {.name = "LogWindowBufferSizeMissingIsNtDefault", .section = "Software", .key = "LogWindowBufferSize", .value = Missing, .setting = SETTING(Software.LogWindowBufferSize), .expected = "512000"},
    {.name = "LogWindowBufferSizeBelowRange", .section = "Software", .key = "LogWindowBufferSize", .value = "999", .setting = SETTING(Software.LogWindowBufferSize), .expected = "512000", .messages = {"Log Window Buffer Size out of range in %INI%"}},
    {.name = "LogWindowBufferSizeUpperBoundAccepted", .section = "Software", .key = "LogWindowBufferSize", .value = "10000000", .setting = SETTING(Software.LogWindowBufferSize), .expected = "10000000"},
    {.name = "LogWindowBufferSizeBeyond32BitsRefused", .section = "Software", .key = "LogWindowBufferSize", .value = "4295967296", .setting = SETTING(Software.LogWindowBufferSize), .expected = "512000", .messages = {"Log Window Buffer Size out of range in %INI%"}},
    {.name = "CommandPacingIntervalNegative", .section = "Software", .key = "CommandPacingInterval", .value = "-1", .setting = SETTING(Software.CommandPacingInterval), .expected = "0", .messages = {"Command Pacing Interval out of range in %INI%"}},
    {.name = "UserDataDirectoryMissing", .section = "Software", .key = "UserDataDirectory", .value = Missing, .setting = SETTING(Software.UserDataDirectory), .expected = "%DIR%UserData"},
    {.name = "UserDataDirectoryBlank", .section = "Software", .key = "UserDataDirectory", .value = "   ", .setting = SETTING(Software.UserDataDirectory), .expected = "%DIR%UserData"},
    {.name = "UserDataDirectoryTrailingSlashDropped", .section = "Software", .key = "UserDataDirectory", .value = "%DIR%UserData/", .setting = SETTING(Software.UserDataDirectory), .expected = "%DIR%UserData"},
    {.name = "UserDataDirectoryRootStaysRoot", .section = "Software", .key = "UserDataDirectory", .value = "/", .setting = SETTING(Software.UserDataDirectory), .expected = "/"},
    {.name = "UserDataDirectoryNotFoundEnds", .section = "Software", .key = "UserDataDirectory", .value = "%DIR%Elsewhere", .setting = SETTING(Software.UserDataDirectory), .expected = "%DIR%Elsewhere", .messages = {"User Data Directory %DIR%Elsewhere is invalid in %INI%"}, .ends = true},
    {.name = "SurferOutputVersionNumberBelowRange", .section = "Software", .key = "SurferOutputVersionNumber", .value = "5", .setting = SETTING(Software.SurferOutputVersionNumber), .expected = "6", .messages = {"Surfer Output Version Number out of range in %INI%"}},
    {.name = "SelPrintStartDocMissingIsTrue", .section = "Software", .key = "SelPrintStartDoc", .value = Missing, .setting = SETTING(Software.SelPrintStartDoc), .expected = "true"},
    {.name = "UseMultiplePeakCalibrationOffsetOn", .section = "Software", .key = "UseMultiplePeakCalibrationOffset", .value = "-1", .setting = SETTING(Software.UseMultiplePeakCalibrationOffset), .expected = "true"},
};
// clang-format on

} // namespace

// Most out-of-range values warn and fall back: LogWindowFontSize 5 becomes 10, and
// MaxMenuFileArray 13 becomes 5. MaxMenuFileArray 0 is raised to 1 with no message.
// LogWindowInterval 0.05 instead ends reading and keeps its value. LogWindowBufferSize 4295967296
// is refused rather than read modulo 2^32, which would give 1000000. For UserDataDirectory, a
// missing or blank value gives %DIR%UserData, and a trailing slash is dropped unless the value is
// the root "/". A directory that is not found ends reading, and the message names it.
INSTANTIATE_TEST_SUITE_P(Software, IniKeyTest, ::testing::ValuesIn(kSoftwareCases), IniKeyCaseName);

namespace {

// The default user data directory is the program directory's "UserData"
// entry as it is spelled on disk, and is never cut, however long the
// program directory's path.
class UserDataDirectoryDefault : public ConfigFixture {
protected:
    // Makes `directory` the program directory, with the entry `userData` and
    // the configuration file `ini`; runs InitFiles and InitINI.
    void start(const QString& directory, const QString& userData, const QByteArray& ini) {
        // Creates the program directory and its user data entry in one call, so the default has a
        // real entry to match.
        QDir().mkpath(directory + u'/' + userData);
        // Writes the given contents to ZELMARIN.INI inside the program directory before the
        // program is pointed there.
        QFile file(directory + QStringLiteral("/ZELMARIN.INI"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
        file.close();
        // Points the program at `directory`, so the default user data directory is looked up
        // beneath it.
        SetExecutable(directory, QStringLiteral("search"));
        // InitFiles must leave the error flag clear; if it does not, this helper stops and prints
        // every message shown so far.
        InitFiles();
        ASSERT_FALSE(ErrorIsSet()) << fake.messageTexts().join(u'\n').toStdString();
        // A false result from runInitINI and no message box mean the default was taken without
        // complaint.
        EXPECT_FALSE(runInitINI()) << fake.messageTexts().join(u'\n').toStdString();
        EXPECT_TRUE(fake.messages.shown.empty()) << fake.messageTexts().join(u'\n').toStdString();
    }
};

TEST_F(UserDataDirectoryDefault, FollowsTheEntryFoundIgnoringCase) {
    // Covers a missing key and a blank value, and both must fall back to the default.
    for (const char* software : {"[Software]\n", "[Software]\nUserDataDirectory=  \n"}) {
        // Clears the program state left by the previous pass so the second configuration is read
        // fresh.
        ResetProgramState();
        // Names each directory by the text's length, program11 for the first text and program32
        // for the second, so each pass gets its own directory.
        const QString program = dir.mkdir(QStringLiteral("program%1").arg(qstrlen(software)));
        // The entry on disk is spelled "userdata", and the expected default follows that spelling
        // rather than "UserData".
        start(program, QStringLiteral("userdata"), software);
        EXPECT_EQ(Settings().Software.UserDataDirectory, program + QStringLiteral("/userdata"))
            << software;
    }
}

TEST_F(UserDataDirectoryDefault, IsNotCutForALongProgramDirectory) {
    const QString program = dir.path() + u'/' + QString(120, u'a') + u'/' + QString(120, u'b') +
                            u'/' + QString(40, u'c');
    // The three parts alone add 280 characters plus separators, so the path is always longer than
    // 254. This assertion guards the premise of the test.
    ASSERT_GT(program.size(), 254);
    start(program, QStringLiteral("UserData"), "[Software]\n");
    // The full path comes back with nothing cut, however long the program directory is.
    EXPECT_EQ(Settings().Software.UserDataDirectory, program + QStringLiteral("/UserData"));
}

} // namespace
