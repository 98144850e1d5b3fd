/*
 * Checks the name check behind the save dialogs and the two file dialog procedures, IOGetFileName
 * and IOGetMDBFileName, against the recording fake platform. A test queues the dialog's answer
 * with choose(). It then reads back the request the procedure built (ui.dialogs.fileRequests), the
 * message boxes it raised (ui.messages.shown) and the shared error flag (ErrorIsSet). An empty
 * answer queue acts as a cancel: the flag is set and no box is shown. The fixture points the
 * program and user data directories into a temporary directory and restores settings afterwards,
 * so tests that change UserDataDirectory do not leak into each other.
 */
#include "OutputFixture.h"
#include "output/CodeIO.h"
#include "support/Unprivileged.h"
#include "util/CheckName.h"
#include "util/ErrorFlag.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

// Each reserved text is wrapped in other characters ("/data/run/x" before, "y.OUT" after), so a
// match anywhere in the path refuses it, not only a whole file name. The same text in lower case
// must pass, so the match is case sensitive.
TEST(MiscCheckName, RefusesEachReservedTextInExactCaseAnywhereInThePath) {
    const char* reserved[] = {
        "STANDARD.MDB", "USER.MDB",     "SETUP.MDB",  "POSITION.MDB", "XRAY.MDB",   "TEMP.MDB",
        "ZELMARIN.",    "KELVORAN",     "TRUMEL.",    "PAVOND.",      "DREXAL.",    "ABSORB.DAT",
        "ELEMENTS.DAT", "CRYSTALS.DAT", "MOTORS.DAT", "SCALERS.DAT",  "XLINE.DAT",  "XEDGE.DAT",
        "XFLUR.DAT",    "EMPMAC.DAT",   "EMPAPF.DAT", "EMPFAC.DAT",   "EMPPHA.DAT",
    };
    for (const char* text : reserved) {
        SCOPED_TRACE(text);
        // A fresh fake for each text, so the message count below starts from zero every time.
        FakePlatform ui;
        const QString refused =
            QStringLiteral("/data/run/x") + QLatin1String(text) + QStringLiteral("y.OUT");
        // Mode 0 refuses every text in the list; other modes exempt their own database name (next
        // test).
        MiscCheckName(0, refused);
        EXPECT_TRUE(ErrorIsSet());
        ASSERT_EQ(ui.messages.shown.size(), 1u);
        EXPECT_EQ(ui.messages.shown[0].text,
                  QStringLiteral("Filename ") + refused +
                      QStringLiteral(" is a reserved filename, please select another filename"));
        EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("MiscCheckName"));

        // Lower-casing the whole text, e.g. "USER.MDB" becomes "/data/run/xuser.mdby.OUT", which
        // no entry matches.
        MiscCheckName(0, QStringLiteral("/data/run/x") + QLatin1String(text).toString().toLower() +
                             QStringLiteral("y.OUT"));
        // The flag was set by the first call, so a passing check also clears it.
        EXPECT_FALSE(ErrorIsSet()) << "letter case counts";
        // Still one box: the accepted name adds none.
        EXPECT_EQ(ui.messages.shown.size(), 1u);
    }
}

// Mode 1 accepts STANDARD.MDB and mode 2 accepts USER.MDB, but each still refuses the other
// database name. SETUP.MDB and TEMP.MDB stay refused in those modes, and a lower-case "run.mdb"
// passes in mode 0.
TEST(MiscCheckName, LetsEachModeKeepItsOwnDatabaseName) {
    struct Case {
        short mode;
        const char* path;
        bool refused;
    };
    const Case cases[] = {
        {0, "/d/STANDARD.MDB", true}, {1, "/d/STANDARD.MDB", false}, {2, "/d/STANDARD.MDB", true},
        {0, "/d/USER.MDB", true},     {1, "/d/USER.MDB", true},      {2, "/d/USER.MDB", false},
        {1, "/d/SETUP.MDB", true},    {2, "/d/TEMP.MDB", true},      {0, "/d/run.mdb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " mode " + std::to_string(c.mode));
        FakePlatform ui;
        MiscCheckName(c.mode, QString::fromLatin1(c.path));
        EXPECT_EQ(ErrorIsSet(), c.refused);
        EXPECT_EQ(ui.messages.shown.size(), c.refused ? 1u : 0u);
    }
}

// OutputTest supplies ui, dir, programDir and userDir, with ExecutableFile and the settings
// pointed into dir.
class FileDialogs : public OutputTest {};

// No answer is queued, so every dialog is cancelled and only the request itself is checked. Modes
// 0 and 1 are save dialogs, with mode 1 adding an overwrite prompt. Mode 2 is an open dialog that
// needs an existing file.
TEST_F(FileDialogs, EachKindHasItsFilterDefaultNameAndTitles) {
    struct Kind {
        const char* kind;
        const char* filter;
        const char* defaultName;
        bool saveOnly;
        const char* openTitle;
        const char* saveTitle;
    };
    const Kind kinds[] = {
        {"DAT", "ASCII Data Files (*.DAT)|*.DAT|All Files (*.*)|*.*|", "untitled.dat", false,
         "Open File To Read ASCII Data From", "Open File To Save ASCII Data To"},
        {"POS", "ASCII Position Files (*.POS)|*.POS|All Files (*.*)|*.*|", "untitled.pos", false,
         "Open File To Import POS Position Data From", "Open File To Export POS Position Data To"},
        {"LEP", "LEP Position Files (*.LEP)|*.LEP|All Files (*.*)|*.*|", "untitled.lep", false,
         "Open File To Import LEP Position Data From", "Open File To Export LEP Position Data To"},
        {"TXT", "Probe Text Files (*.TXT)|*.TXT|All Files (*.*)|*.*|", "untitled.txt", false,
         "Open File To Import Probe Data From", "Open File To Export Probe Data To"},
        {"OUT", "Probe Output Files (*.OUT)|*.OUT|All Files (*.*)|*.*|", "untitled.out", false,
         "Open File To Input Probe Data From", "Open File To Output Probe Data To"},
        {"XLS", "Excel Files (*.XLS)|*.XLS|All Files (*.*)|*.*|", "untitled.xls", false,
         "Open File To Input Excel Data From", "Open File To Output Excel Data To"},
        {"GRD", "Grid Files (*.GRD)|*.GRD|All Files (*.*)|*.*|", "untitled.grd", true,
         "Open File To Input Grid Data From", "Open File To Output Grid Data To"},
        {"AFA", "Zelmarin Condition Files (*.AFA)|*.AFA|All Files (*.*)|*.*|", "untitled.afa", true,
         "Open File To Input Condition Data From", "Open File To Save Condition Data To"},
        {"ORQ", "Orvane Project Files (*.ORQ)|*.ORQ|All Files (*.*)|*.*|", "untitled.orq", true,
         "Open File To Input Project Data From", "Open File To Output Project Data To"},
        {"BMP", "Bitmap Image Files (*.BMP)|*.BMP|All Files (*.*)|*.*|", "untitled.bmp", true,
         "Open File To Input Bitmap Image From", "Open File To Output Bitmap Image To"},
        {"PCC", "Probe Column Condition Files (*.PCC)|*.PCC|All Files (*.*)|*.*|", "untitled.pcc",
         true, "Open File To Input Probe Column Condition From",
         "Open File To Output Probe Column Condition To"},
    };
    for (const Kind& k : kinds) {
        // 11 kinds times 3 modes gives 33 dialogs, each checked alone after the request list is
        // cleared.
        for (short mode : {short{0}, short{1}, short{2}}) {
            SCOPED_TRACE(std::string(k.kind) + " mode " + std::to_string(mode));
            ui.dialogs.fileRequests.clear();
            // The kind is matched in upper case; the caller's spelling is the
            // default extension.
            const QString kind = QString::fromLatin1(k.kind).toLower();
            QString name;
            IOGetFileName(mode, kind, name);
            EXPECT_TRUE(ErrorIsSet()) << "cancelled";
            EXPECT_TRUE(name.isEmpty()) << "a cancel leaves the caller's name alone";
            ASSERT_EQ(ui.dialogs.fileRequests.size(), 1u);
            const platform::FileDialogRequest& r = ui.dialogs.fileRequests[0];
            EXPECT_EQ(r.filter, QString::fromLatin1(k.filter));
            EXPECT_EQ(r.filterIndex, 1);
            // For the last five kinds (saveOnly true) no default name is proposed when opening.
            // For example, GRD in mode 2 gets an empty fileName, while DAT in mode 2 still gets
            // "untitled.dat".
            const bool proposes = !k.saveOnly || mode < 2;
            EXPECT_EQ(r.fileName, proposes ? QString::fromLatin1(k.defaultName) : QString());
            // Mode 2 gets the open title, modes 0 and 1 the save title.
            EXPECT_EQ(r.title, QString::fromLatin1(mode >= 2 ? k.openTitle : k.saveTitle));
            EXPECT_EQ(r.save, mode < 2);
            EXPECT_EQ(r.defaultExtension, kind);
            // The dialog starts in the user data directory the fixture stored in Settings.
            EXPECT_EQ(r.initialDirectory, userDir);
            EXPECT_TRUE(r.hideReadOnly);
            EXPECT_EQ(r.pathMustExist, mode < 2);
            EXPECT_EQ(r.noReadOnlyReturn, mode < 2);
            EXPECT_EQ(r.overwritePrompt, mode == 1);
            EXPECT_EQ(r.fileMustExist, mode == 2);
        }
    }
    // 33 cancelled dialogs and no box among them.
    EXPECT_TRUE(ui.messages.shown.empty()) << "cancelling shows nothing";
}

// A name already in the caller's string replaces "untitled.dat" as the proposal. The path chosen
// in the dialog overwrites that string. Mode 1 deletes the chosen file so the caller can write it
// afresh.
TEST_F(FileDialogs, AGivenNameIsProposedAndModeOneReplacesTheChosenFile) {
    const QString existing = dir.write(QStringLiteral("old.DAT"), "old");
    choose(existing);
    QString name = QStringLiteral("proposed.DAT");
    IOGetFileName(1, QStringLiteral("DAT"), name);
    ASSERT_FALSE(ErrorIsSet());
    EXPECT_EQ(ui.dialogs.fileRequests[0].fileName, QStringLiteral("proposed.DAT"));
    EXPECT_EQ(name, existing);
    EXPECT_FALSE(QFile::exists(existing)) << "mode 1 deletes it";

    const QString kept = dir.write(QStringLiteral("kept.DAT"), "kept");
    // Modes 0 and 2 return the chosen path but leave the file in place.
    for (short mode : {short{0}, short{2}}) {
        choose(kept);
        IOGetFileName(mode, QStringLiteral("DAT"), name);
        EXPECT_FALSE(ErrorIsSet());
        EXPECT_TRUE(QFile::exists(kept)) << mode;
    }
}

// ELEMENTS.DAT is refused by MiscCheckName in mode 0, but an open dialog (mode 2) accepts it
// without a box.
TEST_F(FileDialogs, OpeningDoesNotCheckReservedNames) {
    const QString reserved = dir.write(QStringLiteral("ELEMENTS.DAT"), "data");
    choose(reserved);
    QString name;
    IOGetFileName(2, QStringLiteral("DAT"), name);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_EQ(name, reserved);
}

// Odd modes create (save dialog, overwrite prompt, file deleted); even modes open an existing
// file. Modes 1 and 2 start in the user data directory and modes 3 to 6 in the program directory.
// Every accepted choice moves UserDataDirectory to the chosen file's directory.
TEST_F(FileDialogs, DatabaseDialogFollowsItsSixModes) {
    struct Mode {
        short mode;
        const char* title;
        bool save;
        bool startsInUserData;
    };
    const Mode modes[] = {
        {1, "Open New Probe Database File", true, true},
        {2, "Open Old Probe Database File", false, true},
        {3, "Open New Standard Database File", true, false},
        {4, "Open Old Standard Database File", false, false},
        {5, "Open New User Database File", true, false},
        {6, "Open Old User Database File", false, false},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.title);
        ui.dialogs.fileRequests.clear();
        // Reset on each round because the previous round moved it to "chosen"; otherwise modes 1
        // and 2 would not show the userDir start.
        Settings().Software.UserDataDirectory = userDir;
        // Written anew each round because a save mode deletes it.
        const QString chosen = dir.write(QStringLiteral("chosen/run.MDB"), "db");
        choose(chosen);
        QString path;
        IOGetMDBFileName(m.mode, path);
        ASSERT_FALSE(ErrorIsSet());
        ASSERT_EQ(ui.dialogs.fileRequests.size(), 1u);
        const platform::FileDialogRequest& r = ui.dialogs.fileRequests[0];
        EXPECT_EQ(r.title, QString::fromLatin1(m.title));
        EXPECT_EQ(r.save, m.save);
        EXPECT_EQ(r.filter, QStringLiteral("*.MDB (*.MDB)|*.MDB|All Files (*.*)|*.*|"));
        EXPECT_EQ(r.filterIndex, 1);
        EXPECT_EQ(r.defaultExtension, QStringLiteral("MDB"));
        // An empty caller path proposes "*.mdb".
        EXPECT_EQ(r.fileName, QStringLiteral("*.mdb"));
        // programDir plus a slash is the Files().ProgramDirectory value set by the fixture.
        EXPECT_EQ(r.initialDirectory, m.startsInUserData ? userDir : programDir + QLatin1Char('/'));
        EXPECT_TRUE(r.hideReadOnly);
        EXPECT_TRUE(r.noReadOnlyReturn);
        EXPECT_EQ(r.overwritePrompt, m.save);
        EXPECT_EQ(r.pathMustExist, m.save);
        EXPECT_EQ(r.fileMustExist, !m.save);
        EXPECT_EQ(path, chosen);
        // The directory is stored without a trailing slash.
        EXPECT_EQ(Settings().Software.UserDataDirectory, dir.file(QStringLiteral("chosen")));
        EXPECT_EQ(QFile::exists(chosen), !m.save) << "a new database replaces the file";
    }
}

// A new probe database (mode 1) refuses both STANDARD.MDB and USER.MDB. A new standard database
// (3) allows only STANDARD.MDB of the two, and a new user database (5) only USER.MDB. The open
// modes 2, 4 and 6 take SETUP.MDB without a box.
TEST_F(FileDialogs, DatabaseNamesAreCheckedByKind) {
    struct Case {
        short mode;
        const char* name;
        bool refused;
    };
    const Case cases[] = {
        {1, "STANDARD.MDB", true}, {3, "STANDARD.MDB", false}, {5, "STANDARD.MDB", true},
        {1, "USER.MDB", true},     {3, "USER.MDB", true},      {5, "USER.MDB", false},
        {2, "SETUP.MDB", false},   {4, "SETUP.MDB", false},    {6, "SETUP.MDB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.mode));
        // Requests are not cleared between rounds, so back() picks this round's request.
        ui.messages.shown.clear();
        choose(dir.write(QString::fromLatin1(c.name), "db"));
        QString path = QStringLiteral("given.mdb");
        IOGetMDBFileName(c.mode, path);
        EXPECT_EQ(ErrorIsSet(), c.refused);
        EXPECT_EQ(ui.messages.shown.size(), c.refused ? 1u : 0u);
        // A given path is proposed instead of "*.mdb".
        EXPECT_EQ(ui.dialogs.fileRequests.back().fileName, QStringLiteral("given.mdb"));
    }
}

TEST_F(FileDialogs, DatabaseDialogWrongExtensionAndCancel) {
    const QString chosen = dir.write(QStringLiteral("other/run.txt"), "x");
    // true marks the answer as not ending in the dialog's default extension.
    choose(chosen, true);
    QString path;
    IOGetMDBFileName(1, path);
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].text,
              QStringLiteral("Missing or wrong .MDB extension on database file name"));
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("IOGetMDBFileName"));
    EXPECT_TRUE(QFile::exists(chosen)) << "a refused name deletes nothing";
    EXPECT_EQ(Settings().Software.UserDataDirectory, dir.file(QStringLiteral("other")))
        << "the directory is taken before the extension is checked";

    // Restored so that the cancel below can be seen to leave it alone.
    Settings().Software.UserDataDirectory = userDir;
    path = QStringLiteral("/kept/run.mdb");
    // Nothing is queued, so this dialog is cancelled.
    IOGetMDBFileName(2, path); // cancelled
    EXPECT_TRUE(ErrorIsSet());
    // Still the one box from the refused extension: a cancel adds none.
    EXPECT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(path, QStringLiteral("/kept/run.mdb"));
    EXPECT_EQ(Settings().Software.UserDataDirectory, userDir);
}

// Each chosen path breaks an option the procedure set on its dialog. The refusal box is titled
// with the procedure's name and reads the path, CRLF, then the dialog's two-line message. Save
// modes need an existing directory, a writable folder and a file that is not read-only. Open mode
// 2 needs the file to exist. The database dialog refuses read-only files even when opening.
TEST_F(FileDialogs, ANameTheDialogOptionsForbidIsRefusedWithTheDialogsMessage) {
    // Everything here must be reachable by nobody.
    const QString open = dir.mkdir(QStringLiteral("open"));
    const QString locked = dir.mkdir(QStringLiteral("locked"));
    const QString readOnly = dir.write(QStringLiteral("open/read-only.OUT"), "old");
    const QString writable = dir.write(QStringLiteral("open/writable.OUT"), "old");
    // The chmod calls below give the temporary directory 0755, so nobody can traverse it. "open"
    // gets 0777 and "locked" 0555, so nobody cannot create files in "locked". readOnly and
    // lockedOld get 0444.
    const QString lockedOld = dir.write(QStringLiteral("locked/old.OUT"), "old");
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(open).constData(), 0777);
    ::chmod(QFile::encodeName(writable).constData(), 0666);
    ::chmod(QFile::encodeName(readOnly).constData(), 0444);
    ::chmod(QFile::encodeName(locked).constData(), 0555);
    ::chmod(QFile::encodeName(lockedOld).constData(), 0444);

    const QString pathMissing = QStringLiteral("Path does not exist.\r\n"
                                               "Please verify the correct path was given.");
    const QString fileMissing = QStringLiteral("File not found.\r\n"
                                               "Please verify the correct file name was given.");
    const QString fileReadOnly = QStringLiteral("This file is set to read-only.\r\n"
                                                "Try again with a different file name.");
    const QString folderReadOnly = QStringLiteral("This folder is write-protected.\r\n"
                                                  "Try again with a different folder.");
    struct Case {
        bool database; // IOGetMDBFileName, else IOGetFileName with kind OUT
        short mode;
        QString chosen;
        QString problem; // empty: accepted
    };
    // Example: mode 2 reading readOnly is accepted, while database mode 2 on lockedOld is refused
    // with fileReadOnly.
    const Case cases[] = {
        {false, 0, dir.file(QStringLiteral("missing/new.OUT")), pathMissing},
        {false, 0, open + QStringLiteral("/new.OUT"), {}},
        {false, 0, writable, {}},
        {false, 0, readOnly, fileReadOnly},
        {false, 0, locked + QStringLiteral("/new.OUT"), folderReadOnly},
        {false, 1, readOnly, fileReadOnly},
        {false, 2, open + QStringLiteral("/absent.OUT"), fileMissing},
        {false, 2, dir.file(QStringLiteral("missing/old.OUT")), pathMissing},
        {false, 2, readOnly, {}}, // reading needs no write access
        {false, 2, lockedOld, {}},
        {true, 1, dir.file(QStringLiteral("missing/new.MDB")), pathMissing},
        {true, 1, locked + QStringLiteral("/new.MDB"), folderReadOnly},
        {true, 2, open + QStringLiteral("/absent.MDB"), fileMissing},
        {true, 2, lockedOld, fileReadOnly},
    };
    // For root no file is read-only: the dialogs are asked as nobody.
    RunUnprivileged([&] {
        for (const Case& c : cases) {
            ui.messages.shown.clear();
            choose(c.chosen);
            QString name;
            if (c.database) {
                IOGetMDBFileName(c.mode, name);
            } else {
                IOGetFileName(c.mode, QStringLiteral("OUT"), name);
            }
            // All boxes are joined into one string, so a second unexpected box fails the
            // comparison too.
            QString shown;
            for (const auto& box : ui.messages.shown) {
                shown += box.title + u'|' + box.text;
            }
            const QString title =
                c.database ? QStringLiteral("IOGetMDBFileName") : QStringLiteral("IOGetFileName");
            const QString expected =
                c.problem.isEmpty() ? QString()
                                    : title + u'|' + c.chosen + QStringLiteral("\r\n") + c.problem;
            const std::string where =
                QStringLiteral("mode %1 %2").arg(c.mode).arg(c.chosen).toStdString();
            EXPECT_EQ(shown, expected) << where;
            EXPECT_EQ(ErrorIsSet(), !c.problem.isEmpty()) << where;
            // The guard keeps index 0 from being read when the box comparison above already
            // failed.
            if (!c.problem.isEmpty() && !ui.messages.shown.empty()) {
                EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Exclamation) << where;
            }
        }
    });
    // readOnly was refused in modes 0 and 1, and mode 1 deletes only accepted files.
    EXPECT_TRUE(QFile::exists(readOnly)) << "a refused name deletes nothing";
}
