// InitFiles, InitGetINIData and InitCheckFiles in a program directory made
// for each test.

#include "config/ConfigFixture.h"
#include "support/PrintQString.h"

#include "config/CodeINIT.h"
#include "support/Unprivileged.h"
#include "util/ErrorFlag.h"

#include <QDir>
#include <QFileInfo>

namespace {

class InitFilesTest : public ConfigFixture {};

// Every spelling gives "Search": the first letter upper case, the rest lower case and any ".exe"
// dropped, so "sEARCH.exe" also gives "Search".
TEST_F(InitFilesTest, ProgramNameFromTheExecutableName) {
    for (const char* name : {"search", "SEARCH", "Search", "sEARCH.exe"}) {
        SetExecutable(dir.path(), QLatin1String(name));
        InitFiles();
        EXPECT_EQ(Files().ProgramName, QStringLiteral("Search")) << name;
    }
}

// The second run passes a directory that already ends in "/", and the result still has exactly one
// trailing slash, not two.
TEST_F(InitFilesTest, ProgramDirectoryEndsWithOneSlash) {
    InitFiles();
    EXPECT_EQ(Files().ProgramDirectory, dir.path() + QLatin1Char('/'));
    SetExecutable(dir.path() + QLatin1Char('/'), QStringLiteral("search"));
    InitFiles();
    EXPECT_EQ(Files().ProgramDirectory, dir.path() + QLatin1Char('/'));
}

// A file present in another case is recorded under its actual name, such as elements.dat or
// Zelmarin-La.cal. A file that is absent keeps its upper-case default name, such as XLINE.DAT or
// ZELMARIN-MB.CAL. When both ZELMARIN.INI and zelmarin.ini exist, the upper-case spelling is
// taken.
TEST_F(InitFilesTest, DataFilesFoundIgnoringCase) {
    dir.write(QStringLiteral("elements.dat"), "");
    dir.write(QStringLiteral("Zelmarin-La.cal"), "");
    dir.write(QStringLiteral("ZELMARIN.INI"), "");
    dir.write(QStringLiteral("zelmarin.ini"), ""); // the exact spelling wins
    InitFiles();
    ASSERT_FALSE(ErrorIsSet());
    const QString d = programDirectory();
    EXPECT_EQ(Files().ElementsFile, d + QStringLiteral("elements.dat"));
    EXPECT_EQ(Files().CalibrationFiles[2], d + QStringLiteral("Zelmarin-La.cal"));
    EXPECT_EQ(Files().ConfigurationFile, d + QStringLiteral("ZELMARIN.INI"));
    EXPECT_EQ(Files().XLineFile, d + QStringLiteral("XLINE.DAT"));
    EXPECT_EQ(Files().DetectorsFile, d + QStringLiteral("DETECTORS.DAT"));
    EXPECT_EQ(Files().CalibrationFiles[5], d + QStringLiteral("ZELMARIN-MB.CAL"));
    EXPECT_EQ(Files().HelpFile, d + QStringLiteral("ZELMARIN.HLP"));
}

// The help file name is the executable name in upper case plus ".HLP", so "orvane" gives
// ORVANE.HLP.
TEST_F(InitFilesTest, HelpFileFollowsTheExecutableName) {
    SetExecutable(dir.path(), QStringLiteral("orvane"));
    InitFiles();
    EXPECT_EQ(Files().HelpFile, programDirectory() + QStringLiteral("ORVANE.HLP"));
}

// section(u'/', 0, -2) drops the last path element, so /a/b/prog becomes /a/b. Both sides are
// canonical paths, so a symlinked temporary directory still compares equal.
TEST_F(InitFilesTest, CurrentDirectoryBecomesTheParentOfTheProgramDirectory) {
    InitFiles();
    EXPECT_EQ(QDir::current().canonicalPath(),
              QFileInfo(dir.path()).canonicalFilePath().section(u'/', 0, -2));
}

// The program named Tiverel reads ProgramPath from [Software] of tiverel.INI, which is found
// although the case of its name differs. UserData is made in advance because, as FirstRunTest
// shows, copying sample data runs only when that directory is absent.
TEST_F(InitFilesTest, TiverelTakesItsDirectoryFromTiverelIni) {
    TempDir suite;
    suite.mkdir(QStringLiteral("UserData"));
    dir.write(QStringLiteral("tiverel.INI"),
              QByteArray("[Software]\nProgramPath=") + suite.path().toUtf8() + "\n");
    SetExecutable(dir.path(), QStringLiteral("Tiverel"));
    InitFiles();
    ASSERT_FALSE(ErrorIsSet());
    // Used exactly as written: no "/" is added.
    EXPECT_EQ(Files().ProgramDirectory, suite.path());
    // Because no slash is added, each file path is the plain concatenation of ProgramPath and the
    // file name.
    EXPECT_EQ(Files().XLineFile, suite.path() + QStringLiteral("XLINE.DAT"));
    EXPECT_EQ(Files().HelpFile, suite.path() + QStringLiteral("TIVEREL.HLP"));
    EXPECT_TRUE(fake.messages.shown.empty());
}

// When the file is missing, the call returns an empty string rather than the default it was given.
// It also sets the error flag and shows one exclamation box titled InitGetINIData.
TEST_F(InitFilesTest, GetINIDataReportsAMissingFile) {
    const QString path = dir.file(QStringLiteral("Tiverel.ini"));
    EXPECT_EQ(InitGetINIData(path, QStringLiteral("Software"), QStringLiteral("ProgramPath"),
                             QStringLiteral("/opt/Zelmarin/")),
              QString());
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text, QStringLiteral("Unable to open file ") + path);
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitGetINIData"));
    EXPECT_EQ(fake.messages.shown[0].icon, platform::MsgIcon::Exclamation);
}

// Section and key names match regardless of case. An absent key returns the supplied default "x"
// without setting the error flag.
TEST_F(InitFilesTest, GetINIDataReadsOneKey) {
    const QString path = dir.write(QStringLiteral("a.ini"), "[Software]\nProgramPath=/srv/z/\n");
    EXPECT_EQ(InitGetINIData(path, QStringLiteral("software"), QStringLiteral("programpath"),
                             QStringLiteral("x")),
              QStringLiteral("/srv/z/"));
    EXPECT_EQ(InitGetINIData(path, QStringLiteral("Software"), QStringLiteral("Other"),
                             QStringLiteral("x")),
              QStringLiteral("x"));
    EXPECT_FALSE(ErrorIsSet());
}

// The first run makes "UserData" and copies the sample data into it.
class FirstRunTest : public ConfigFixture {
protected:
    // Removes the UserData directory if it is empty, so each test starts as a first run. rmdir
    // does not remove a directory that has content.
    FirstRunTest() { QDir(dir.path()).rmdir(QStringLiteral("UserData")); }

    // These twelve files must all be present for a first run to succeed. Their order is the copy
    // order the tests assume: SRM.DAT is eleventh, so when it is missing, exactly the ten names
    // before it are copied.
    static QStringList RequiredFiles() {
        return {"QUILLON.DAT",    "MODAL.DAT",      "NISTBIN.DAT",    "POUCHOU.DAT",
                "AUAGCU2.DAT",    "NISTBINA20.DAT", "NISTBINZ10.DAT", "POUCHOUA20.DAT",
                "POUCHOUZ10.DAT", "DHZ.DAT",        "SRM.DAT",        "ORE.DAT"};
    }
    // Lists only regular files, sorted by name, so the result compares directly with a sorted
    // expected list.
    QStringList copied() const {
        return QDir(dir.file(QStringLiteral("UserData"))).entryList(QDir::Files, QDir::Name);
    }
};

// OTHER.DAT is in neither list and is not copied, while the present optional files jeolox.mdb and
// XYSCAN.BAS are. The contents of DHZ.DAT show that each file is copied byte for byte.
TEST_F(FirstRunTest, CopiesPresentOptionalFilesAndAllRequiredOnes) {
    for (const QString& name : RequiredFiles()) {
        dir.write(name, name.toUtf8());
    }
    dir.write(QStringLiteral("jeolox.mdb"), "db");
    dir.write(QStringLiteral("XYSCAN.BAS"), "bas");
    dir.write(QStringLiteral("OTHER.DAT"), "other");
    InitFiles();
    ASSERT_FALSE(ErrorIsSet());
    QStringList expected = RequiredFiles();
    expected << QStringLiteral("jeolox.mdb") << QStringLiteral("XYSCAN.BAS");
    expected.sort();
    EXPECT_EQ(copied(), expected);
    EXPECT_EQ(ReadAll(dir.file(QStringLiteral("UserData/DHZ.DAT"))), QByteArray("DHZ.DAT"));
    EXPECT_TRUE(fake.messages.shown.empty());
}

// The missing file gives one critical box titled InitFiles, and the ten earlier copies stay in
// UserData. The second start finds UserData, so it copies nothing, shows nothing and sets no
// error; the partial copy stays as it is.
TEST_F(FirstRunTest, MissingRequiredFileFailsAfterTheEarlierCopiesAndIsNotRetried) {
    for (const QString& name : RequiredFiles()) {
        if (name != QLatin1String("SRM.DAT")) {
            dir.write(name, "x");
        }
    }
    InitFiles();
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitFiles"));
    EXPECT_EQ(fake.messages.shown[0].icon, platform::MsgIcon::Critical);
    QStringList before = RequiredFiles().mid(0, 10);
    before.sort();
    EXPECT_EQ(copied(), before);

    // The next start finds "UserData" and copies nothing more.
    fake.messages.shown.clear();
    InitFiles();
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(copied(), before);
}

// An install that its users may not write to (a program directory owned by
// the administrator): one message that names the directory and says what to
// do, instead of a bare access error; nothing is left half made.
TEST_F(FirstRunTest, ReadOnlyProgramDirectoryIsNamedInOneMessage) {
    for (const QString& name : RequiredFiles()) {
        dir.write(name, "x");
    }
    // Both the read-only directory and the unprivileged run are needed, because a privileged
    // process may write where the directory's mode forbids it.
    const ReadOnlyDirectory readOnly(dir.path());
    RunUnprivileged([&] {
        InitFiles();
        EXPECT_TRUE(ErrorIsSet());
        ASSERT_EQ(fake.messages.shown.size(), 1u);
        const platform::MessageBox& box = fake.messages.shown[0];
        EXPECT_EQ(box.title, QStringLiteral("InitFiles"));
        // programDirectory() ends in "/", so the first part reads as "<dir>/UserData", followed by
        // the directory itself.
        EXPECT_EQ(box.text, QStringLiteral("Unable to create the directory ") + programDirectory() +
                                QStringLiteral("UserData: the directory ") + programDirectory() +
                                QStringLiteral(" cannot be written by this user. Start the "
                                               "program once as a user who may write there, "
                                               "or make the directory writable."));
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("UserData"))));
    });
}

// An existing "userdata" in another case counts as present. No UserData is made, nothing is copied
// into the existing one, and no error is set, even though only QUILLON.DAT of the required files
// exists.
TEST_F(FirstRunTest, UserDataInOtherCaseIsLeftAlone) {
    dir.mkdir(QStringLiteral("userdata"));
    dir.write(QStringLiteral("QUILLON.DAT"), "x");
    InitFiles();
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("UserData"))));
    EXPECT_TRUE(QDir(dir.file(QStringLiteral("userdata"))).isEmpty());
}

// InitCheckFiles ends the program at the first required file missing.
class CheckFilesTest : public ConfigFixture {
protected:
    // These are the twelve files InitCheckFiles needs. A test removes or replaces one of them to
    // make it the first one missing.
    void writeAllRequired() {
        for (const char* name :
             {"STANDARD.MDB", "XLINE.DAT", "XEDGE.DAT", "XFLUR.DAT", "ELEMENTS.DAT", "ABSORB.DAT",
              "EMPMAC.DAT", "EMPAPF.DAT", "LINEMU.DAT", "CITZMU.DAT", "EMPFAC.DAT", "EMPPHA.DAT"}) {
            dir.write(QLatin1String(name), "x");
        }
    }
    // Returns true only when InitCheckFiles ends the program by throwing ProgramEnded. InitFiles
    // runs first so that the file paths it checks are set.
    bool run() {
        InitFiles();
        try {
            InitCheckFiles();
        } catch (const ProgramEnded&) {
            return true;
        }
        return false;
    }
};

TEST_F(CheckFilesTest, AllPresent) {
    writeAllRequired();
    EXPECT_FALSE(run());
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_FALSE(ErrorIsSet());
}

// In an empty directory, only STANDARD.MDB, the first file checked, is reported, because the
// program ends at that point.
TEST_F(CheckFilesTest, FirstMissingFileOnlyIsReported) {
    EXPECT_TRUE(run());
    EXPECT_TRUE(fake.program.ended);
    EXPECT_EQ(fake.messageTexts(), QStringList{QStringLiteral("The ") + programDirectory() +
                                               QStringLiteral("STANDARD.MDB file was not found")});
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("InitCheckFiles"));
    EXPECT_EQ(fake.messages.shown[0].icon, platform::MsgIcon::Exclamation);
}

// The lower-case linemu.dat is accepted. A directory named CITZMU.DAT does not count as the file,
// so CITZMU.DAT is the first one missing and the only one reported.
TEST_F(CheckFilesTest, FilesFoundIgnoringCaseAndDirectoriesDoNotCount) {
    writeAllRequired();
    QFile::remove(dir.file(QStringLiteral("LINEMU.DAT")));
    dir.write(QStringLiteral("linemu.dat"), "x");
    QFile::remove(dir.file(QStringLiteral("CITZMU.DAT")));
    dir.mkdir(QStringLiteral("CITZMU.DAT"));
    EXPECT_TRUE(run());
    EXPECT_EQ(fake.messageTexts(), QStringList{QStringLiteral("The ") + programDirectory() +
                                               QStringLiteral("CITZMU.DAT file was not found")});
}

} // namespace
