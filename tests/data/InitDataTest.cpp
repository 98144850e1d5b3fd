// The whole start-up over the bundled demo instrument, and InitData's own
// checks.

#include "config/CodeINIT.h"
#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/CodeINIT2.h"
#include "data/DataFixture.h"
#include "data/InstrumentTables.h"
#include "log/DiskLog.h"
#include "log/LogState.h"
#include "platform/ProgramFile.h"
#include "shell/ProgramState.h"
#include "support/DemoInstrument.h"
#include "support/ScopedLocale.h"
#include "support/Unprivileged.h"
#include "util/ErrorFlag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Each test gets its own copy of the demo instrument in a temporary directory, which is also where
// the program file is said to live.
class DemoInstrument : public ::testing::Test {
protected:
    // The current directory is saved before anything else, so the destructor can put it back after
    // the test.
    DemoInstrument() : savedCurrentDirectory_(QDir::currentPath()) {
        CopyDemoInstrument(dir);
        // Only its presence is checked at start-up.
        if (!QFileInfo::exists(dir.file(QStringLiteral("STANDARD.MDB")))) {
            dir.write(QStringLiteral("STANDARD.MDB"), QByteArray("placeholder"));
        }
        pointAtProgram();
    }
    ~DemoInstrument() override {
        // Closed before the current directory is restored and the temporary directory removed.
        DiskLogClose();
        QDir::setCurrent(savedCurrentDirectory_);
    }

    void SetUp() override {
        // A missing ELEMENTS.DAT means the demo copy is absent, so each test stops here with that
        // reason rather than at a start-up message.
        ASSERT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("ELEMENTS.DAT"))))
            << "the demo instrument is not built";
    }

    void pointAtProgram() {
        // The program directory becomes the temporary one, and "search" gives the banner's name
        // and the disk log's search.OUT.
        ExecutableFile().directory = dir.path();
        ExecutableFile().fileName = QStringLiteral("search");
    }
    // Program start again, from the same program directory.
    void resetProgram() {
        // The program location is set again after the reset so the next start finds the same
        // directory.
        ResetProgramState();
        pointAtProgram();
    }

    void setIniKey(const QString& from, const QString& to) {
        QString ini = QString::fromUtf8(ReadAll(dir.file(QStringLiteral("ZELMARIN.INI"))));
        // Asserting the old text first makes a renamed key fail the test instead of leaving the
        // setting unchanged without notice.
        ASSERT_TRUE(ini.contains(from));
        ini.replace(from, to);
        dir.write(QStringLiteral("ZELMARIN.INI"), ini.toUtf8());
    }

    // Runs the first three steps of the start-up chain; true when the
    // program ended.
    bool startUp() {
        // Each step can set the error flag and the chain stops at the first that does;
        // ProgramEnded is thrown when a step ends the program, as a bad data file does.
        try {
            InitFiles();
            if (ErrorIsSet()) {
                return true;
            }
            InitINI();
            if (ErrorIsSet()) {
                return true;
            }
            InitData();
        } catch (const ProgramEnded&) {
            return true;
        }
        // The start-up chain ends the program when InitData returns with the flag set.
        return ErrorIsSet();
    }

    // Both parts are needed: what reached the fake log and what is still pending in the log state.
    QString logText() const { return fake.log.text() + Log().pending; }

    TempDir dir;
    FakePlatform fake;

private:
    QString savedCurrentDirectory_;
};

// The exact four lines, each ending in CR LF, that a start without a message writes to the log.
const QString kBanner =
    QStringLiteral("Welcome to search, Zelmarin NT/2000 (32 bit, Enterprise Edition) v.  6.09\r\n"
                   "\r\n"
                   "Press the F1 key in any window for context sensitive help\r\n"
                   "\r\n");

// The first start creates CHARGES.DAT and DETECTORS.DAT; the values checked come from the element,
// charge, scaler, motor, crystal, X-ray and edge tables.
TEST_F(DemoInstrument, StartsWithTheBannerAndNoMessage) {
    ASSERT_FALSE(startUp()) << fake.messageTexts().join(u'\n').toStdString();
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(fake.messages.shown.empty()) << fake.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(logText(), kBanner);
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("CHARGES.DAT"))));
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("DETECTORS.DAT"))));
    EXPECT_FALSE(fake.menus.isChecked(platform::MenuItem::DebugMode));
    EXPECT_FALSE(fake.menus.isChecked(platform::MenuItem::SaveToDiskLog));

    const auto& t = Instrument();
    EXPECT_EQ(t.ProgramVersion, 6.09f);
    EXPECT_EQ(t.ElementSymbols[26], QStringLiteral("Fe"));
    EXPECT_EQ(t.DefaultCrystalNames[26], QStringLiteral("LIF"));
    EXPECT_EQ(t.ElementCharges[8], -2.0f);
    EXPECT_EQ(t.ElementCharges[14], 4.0f);
    EXPECT_EQ(t.ElementCharges[26], 2.0f);
    EXPECT_EQ(t.ScalerLabels[5], QStringLiteral("5"));
    EXPECT_EQ(t.MotorLabels[8], QStringLiteral("Z"));
    EXPECT_EQ(t.CrystalNames[3], QStringLiteral("TAP"));
    EXPECT_EQ(t.XraySymbols[6], QStringLiteral("mb"));
    EXPECT_EQ(t.EdgeSymbols[9], QStringLiteral("m5"));

    // The created files are read at the next start without a message.
    ResetInstrumentTables();
    // Tables, log state and the fake log are cleared so the second start reads the files the first
    // one created as a new program would.
    ResetLogState();
    fake.log.clear();
    ASSERT_FALSE(startUp());
    EXPECT_TRUE(fake.messages.shown.empty()) << fake.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(logText(), kBanner);
}

// Debug mode dumps motors, scalers and detectors, in that order, before the banner.
TEST_F(DemoInstrument, DebugModeDumpsTheThreeFilesAndOpensTheDiskLog) {
    setIniKey(QStringLiteral("DebugMode=0"), QStringLiteral("DebugMode=1"));
    ASSERT_FALSE(startUp()) << fake.messageTexts().join(u'\n').toStdString();
    EXPECT_TRUE(fake.messages.shown.empty());
    const QString log = logText();
    const qsizetype motors =
        log.indexOf(QStringLiteral("\r\n\r\nMotors Configuration Information:\r\n"));
    const qsizetype scalers =
        log.indexOf(QStringLiteral("\r\n\r\nScalers Configuration Information:\r\n"));
    const qsizetype detectors =
        log.indexOf(QStringLiteral("\r\n\r\nDetectors Configuration Information:\r\n"));
    // The motors dump opens the log, starting with its two blank lines.
    EXPECT_EQ(motors, 0);
    EXPECT_GT(scalers, motors);
    EXPECT_GT(detectors, scalers);
    EXPECT_TRUE(log.endsWith(QStringLiteral("\r\n") + kBanner));
    // Each dump adds three line ends (two blank lines and its header), then one per row: 19
    // motors, 35 scalers, 69 detectors; 5 more are the blank line before the banner and the
    // banner's four.
    EXPECT_EQ(log.count(QStringLiteral("\r\n")), 3 * 3 + 19 + 35 + 69 + 5);
    EXPECT_TRUE(log.contains(QStringLiteral(
        "       1       2       3       4       5       X       Y       Z  Motor Labels\r\n")));
    EXPECT_TRUE(ErrorConvention().debugMode);
    EXPECT_TRUE(fake.menus.isChecked(platform::MenuItem::DebugMode));
    EXPECT_TRUE(fake.menus.isChecked(platform::MenuItem::SaveToDiskLog));
    EXPECT_TRUE(DiskLog().open);
    EXPECT_EQ(QFileInfo(DiskLog().path).fileName(), QStringLiteral("search.OUT"));
}

// A desktop in a language with a decimal comma changes nothing: the same
// settings and tables, the same log (its dumps are full of numbers), the same
// created files.
TEST_F(DemoInstrument, StartsTheSameUnderADesktopWithADecimalComma) {
    // Everything that is compared between the two starts.
    struct Outcome {
        QString log;
        QByteArray charges;
        QByteArray detectors;
        InstrumentTables tables;
        float kiloVolts = 0;
        float beamCurrent = 0;
        float logWindowInterval = 0;
    };
    // The created files are removed so both starts create them; after the snapshot the program is
    // reset and the fake log cleared, so the second start begins the same way. An ASSERT failure
    // returns only from this lambda.
    const auto run = [this](Outcome& outcome) {
        QFile::remove(dir.file(QStringLiteral("CHARGES.DAT")));
        QFile::remove(dir.file(QStringLiteral("DETECTORS.DAT")));
        ASSERT_FALSE(startUp()) << fake.messageTexts().join(u'\n').toStdString();
        EXPECT_TRUE(fake.messages.shown.empty()) << fake.messageTexts().join(u'\n').toStdString();
        DiskLogClose();
        outcome.log = logText();
        outcome.charges = ReadAll(dir.file(QStringLiteral("CHARGES.DAT")));
        outcome.detectors = ReadAll(dir.file(QStringLiteral("DETECTORS.DAT")));
        outcome.tables = Instrument();
        outcome.kiloVolts = Settings().General.KiloVolts;
        outcome.beamCurrent = Settings().General.BeamCurrent;
        outcome.logWindowInterval = Settings().Software.LogWindowInterval;
        resetProgram();
        fake.log.clear();
    };
    // Debug mode puts the number-heavy dumps into the log that is compared.
    setIniKey(QStringLiteral("DebugMode=0"), QStringLiteral("DebugMode=1"));
    Outcome plain;
    run(plain);
    Outcome german;
    {
        // The comma locale covers only the second start and is restored at the end of the block.
        const ScopedLocale locale(kGermanLocale);
        run(german);
    }
    EXPECT_EQ(german.log, plain.log);
    EXPECT_EQ(german.charges, plain.charges);
    EXPECT_EQ(german.detectors, plain.detectors);
    EXPECT_EQ(german.tables.Crystal2d, plain.tables.Crystal2d);
    EXPECT_EQ(german.tables.AtomicWeights, plain.tables.AtomicWeights);
    EXPECT_EQ(german.tables.ElementCharges, plain.tables.ElementCharges);
    EXPECT_EQ(german.tables.MotorLowLimits, plain.tables.MotorLowLimits);
    EXPECT_EQ(german.tables.MotorHighLimits, plain.tables.MotorHighLimits);
    EXPECT_EQ(german.tables.ScalerRowValues, plain.tables.ScalerRowValues);
    EXPECT_EQ(german.kiloVolts, plain.kiloVolts);
    EXPECT_EQ(german.beamCurrent, plain.beamCurrent);
    EXPECT_EQ(german.logWindowInterval, plain.logWindowInterval);
    // A fixed value from the file, so two starts that read the same wrong value would still fail.
    EXPECT_EQ(german.tables.Crystal2d[1], 4.0267f); // LIF
}

// The data files that start-up creates, in a program directory its users may
// not write to: one message naming the directory and what to do, and no file
// left behind that would stop every later start.
TEST_F(DemoInstrument, ReadOnlyProgramDirectoryWithoutChargesFile) {
    dir.mkdir(QStringLiteral("UserData"));
    const ReadOnlyDirectory readOnly(dir.path());
    RunUnprivileged([&] {
        EXPECT_TRUE(startUp());
        ASSERT_EQ(fake.messages.shown.size(), 1u);
        const QString program = dir.path() + u'/';
        EXPECT_EQ(fake.messages.shown[0].text,
                  QStringLiteral("Unable to create ") + program +
                      QStringLiteral("CHARGES.DAT: the directory ") + program +
                      QStringLiteral(" cannot be written by this user. Start the program once as "
                                     "a user who may write there, or make the directory "
                                     "writable."));
        EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitData"));
        // No CHARGES.DAT and no other entry beginning with CHARGES is left.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("CHARGES*")}, QDir::AllEntries),
                  QStringList());
    });
}

// Debug mode's disk log cannot be made there: debug mode goes on without it,
// after one message.
TEST_F(DemoInstrument, ReadOnlyProgramDirectoryInDebugMode) {
    // This start, made while the directory is still writable, creates both data files, so the
    // read-only start has none to create and only the disk log fails.
    ASSERT_FALSE(startUp()); // creates CHARGES.DAT and DETECTORS.DAT
    resetProgram();
    fake.log.clear();
    setIniKey(QStringLiteral("DebugMode=0"), QStringLiteral("DebugMode=1"));
    const ReadOnlyDirectory readOnly(dir.path());
    RunUnprivileged([&] {
        // Start-up succeeds: debug mode stays on while the disk log is closed and its menu item
        // unchecked.
        EXPECT_FALSE(startUp());
        ASSERT_EQ(fake.messages.shown.size(), 1u);
        const QString program = dir.path() + u'/';
        EXPECT_EQ(fake.messages.shown[0].text,
                  QStringLiteral("Unable to open the disk log ") + program +
                      QStringLiteral("search.OUT: the directory ") + program +
                      QStringLiteral(" cannot be written by this user. Debug mode goes on without "
                                     "a disk log; choose one in a directory you may write to with "
                                     "Save To Disk Log in the Output menu."));
        EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitData"));
        EXPECT_EQ(fake.messages.shown[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_TRUE(ErrorConvention().debugMode);
        EXPECT_FALSE(DiskLog().open);
        EXPECT_FALSE(fake.menus.isChecked(platform::MenuItem::SaveToDiskLog));
        EXPECT_TRUE(logText().endsWith(kBanner));
    });
}

TEST_F(DemoInstrument, MissingMotorsFileIsReportedByInitData) {
    QFile::remove(dir.file(QStringLiteral("MOTORS.DAT")));
    // The start fails with a single Critical message titled InitData.
    EXPECT_TRUE(startUp());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitData"));
    EXPECT_EQ(fake.messages.shown[0].icon, platform::MsgIcon::Critical);
}

TEST_F(DemoInstrument, BadDataFileEndsTheProgram) {
    // A 2d of 0.5 is below what InitCrystals accepts, so the message carries its title and the
    // program ends.
    dir.write(QStringLiteral("CRYSTALS.DAT"), QByteArray("\"LIF\" 0.5 0 \"\" \"ka\"\r\n"));
    EXPECT_TRUE(startUp());
    EXPECT_TRUE(fake.program.ended);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitCrystals"));
}

TEST_F(DemoInstrument, FaradayCupOutsideTheStageEndsTheProgram) {
    // 50001 makes the Faraday cup's Y position out of range; the message names the configuration
    // file.
    setIniKey(QStringLiteral("FaradayStagePositionsY=1000"),
              QStringLiteral("FaradayStagePositionsY=50001"));
    EXPECT_TRUE(startUp());
    EXPECT_TRUE(fake.program.ended);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text,
              QStringLiteral("Faraday Cup Y Stage Position out of range in ") +
                  Files().ConfigurationFile);
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitData"));
}

TEST_F(DemoInstrument, DamagedCalibrationFileIsIgnoredWhenCalibrationIsOff) {
    // A damaged calibration file gives no message while UseMultiplePeakCalibrationOffset is 0; set
    // to 1, the same file stops start-up with one message.
    dir.write(QStringLiteral("ZELMARIN-KA.CAL"), QByteArray("1 \"LIF\" 99"));
    EXPECT_FALSE(startUp());
    EXPECT_TRUE(fake.messages.shown.empty());

    ResetInstrumentTables();
    setIniKey(QStringLiteral("UseMultiplePeakCalibrationOffset=0"),
              QStringLiteral("UseMultiplePeakCalibrationOffset=1"));
    EXPECT_TRUE(startUp());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("WaveCalibrateReadWrite2"));
}

TEST_F(DemoInstrument, DamagedChargesFileIsNotReplaced) {
    // A charge of 11 is refused, and the file is left byte for byte as it was rather than being
    // created anew.
    dir.write(QStringLiteral("CHARGES.DAT"), QByteArray("1 \"H\" 11\r\n"));
    EXPECT_TRUE(startUp());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitCharges"));
    EXPECT_EQ(ReadAll(dir.file(QStringLiteral("CHARGES.DAT"))), QByteArray("1 \"H\" 11\r\n"));
}

} // namespace
