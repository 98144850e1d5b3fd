/*
 * Tests choosing, opening, closing and viewing the disk log through the OutputTest fixture, which
 * gives the fake platform `ui`, the temporary `dir`, `userDir` and `choose`. IOOpenOUTFile asks
 * before reusing an existing file and follows Yes, No or Cancel. It refuses reserved names, wrong
 * extensions and missing directories. Open or refused, the Save To Disk Log menu check follows the
 * outcome. IOCloseOUTFile keeps the path. IOViewLog copies the open or last disk log to temp.out
 * in the user data directory and starts the viewer on it. The last tests check that window text is
 * on disk at once and that a failing disk keeps what it still owes.
 */
#include "OutputFixture.h"
#include "log/DiskLog.h"
#include "log/LogState.h"
#include "output/CodeIO.h"
#include "shell/ProgramState.h"
#include "util/ErrorFlag.h"

#include <QFile>

#include <cstdlib>

using platform::MenuItem;
using platform::MsgAnswer;

namespace {
// Several tests compare this check with DiskLog().open to see that the menu follows the real
// state.
bool SaveToDiskLogChecked(const FakePlatform& ui) {
    return ui.menus.isChecked(MenuItem::SaveToDiskLog);
}
} // namespace

class DiskLogFile : public OutputTest {
protected:
    // Logs one line and flushes it into the window and the disk log.
    void log(const QString& line) {
        // Writing and dumping together push the line through the window into the disk log, so file
        // contents can be read right after.
        IOWriteLog(line);
        IODumpLog();
    }
};

TEST_F(DiskLogFile, AsksBeforeUsingAnExistingFileAndFollowsEachAnswer) {
    struct Case {
        MsgAnswer answer;
        QByteArray expected; // the file after one more line is logged
        bool open;
    };
    // Yes overwrites, so only the new line remains. No appends after the old contents. Cancel sets
    // the error, leaves the file as it was and keeps the disk log closed.
    const Case cases[] = {
        {MsgAnswer::Yes, "new\r\n", true},
        {MsgAnswer::No, "old\r\nnew\r\n", true},
        {MsgAnswer::Cancel, "old\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Each case starts from a reset state and no shown messages, so the count of one question
        // per open holds.
        ResetProgramState();
        ui.messages.shown.clear();
        // The file exists with old contents, which is what makes IOOpenOUTFile ask.
        const QString path = dir.write(QStringLiteral("run.OUT"), "old\r\n");
        choose(path);
        ui.messages.answers = {c.answer};

        IOOpenOUTFile();
        EXPECT_EQ(ErrorIsSet(), !c.open);
        EXPECT_EQ(DiskLog().open, c.open);
        EXPECT_EQ(SaveToDiskLogChecked(ui), c.open);
        ASSERT_EQ(ui.messages.shown.size(), 1u);
        const platform::MessageBox& box = ui.messages.shown[0];
        EXPECT_EQ(box.text, QStringLiteral("Output File: \r\n") + path +
                                QStringLiteral("\r\n already exists, are you sure you want to "
                                               "overwrite it (click No to append)?"));
        EXPECT_EQ(box.icon, platform::MsgIcon::Question);
        EXPECT_EQ(box.buttons, platform::MsgButtons::YesNoCancel);
        EXPECT_EQ(box.defaultButton, 2) << "No is the default";
        EXPECT_EQ(box.title, QStringLiteral("IOOpenOUTFile"));

        // The file after one more logged line tells truncation, appending and an untouched file
        // apart.
        log(QStringLiteral("new"));
        EXPECT_EQ(ReadAll(path), c.expected);
        IOCloseOUTFile();
    }
}

TEST_F(DiskLogFile, CreatesAMissingFileWithoutAskingAndClosesKeepingThePath) {
    const QString path = dir.file(QStringLiteral("fresh.OUT"));
    choose(path);
    IOOpenOUTFile();
    ASSERT_FALSE(ErrorIsSet());
    EXPECT_TRUE(ui.messages.shown.empty());
    // The file is created at open time, before anything is logged.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(SaveToDiskLogChecked(ui));
    EXPECT_EQ(DiskLog().path, path);

    // The save dialog starts in the user data directory with untitled.out and the OUT extension.
    ASSERT_EQ(ui.dialogs.fileRequests.size(), 1u);
    const platform::FileDialogRequest& request = ui.dialogs.fileRequests[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.fileName, QStringLiteral("untitled.out"));
    EXPECT_EQ(request.defaultExtension, QStringLiteral("OUT"));
    EXPECT_EQ(request.initialDirectory, userDir);

    log(QStringLiteral("kept"));
    IOCloseOUTFile();
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_FALSE(DiskLog().open);
    EXPECT_FALSE(SaveToDiskLogChecked(ui));
    EXPECT_EQ(DiskLog().path, path) << "View Disk Log still shows the last disk log";
    // Once closed, logged lines go only to the window.
    log(QStringLiteral("not in the file"));
    EXPECT_EQ(ReadAll(path), QByteArray("kept\r\n"));
}

TEST_F(DiskLogFile, RefusedOrCancelledChoicesLeaveTheDiskLogClosed) {
    struct Case {
        const char* name;
        bool extensionDiffers;
        bool cancelled;
        QString message; // empty: no message
    };
    // A reserved data file name with .OUT appended is refused, and the message gives the full
    // path.
    const QString reserved = dir.file(QStringLiteral("ELEMENTS.DAT.OUT"));
    const Case cases[] = {
        {"ELEMENTS.DAT.OUT", false, false,
         QStringLiteral("Filename ") + reserved +
             QStringLiteral(" is a reserved filename, please select another filename")},
        {"run.log", true, false,
         QStringLiteral("Missing or wrong .OUT extension in data file name")},
        {"run.OUT", false, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.messages.shown.clear();
        const QString path = dir.file(QString::fromLatin1(c.name));
        // Without a choice the dialog counts as cancelled: error set, no message.
        if (!c.cancelled) {
            choose(path, c.extensionDiffers);
        }
        IOOpenOUTFile();
        EXPECT_TRUE(ErrorIsSet());
        EXPECT_FALSE(DiskLog().open);
        EXPECT_FALSE(SaveToDiskLogChecked(ui));
        // No refusal records a path or creates a file.
        EXPECT_TRUE(DiskLog().path.isEmpty());
        EXPECT_FALSE(QFile::exists(path));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(ui.messages.shown.empty());
        } else {
            ASSERT_EQ(ui.messages.shown.size(), 1u);
            EXPECT_EQ(ui.messages.shown[0].text, c.message);
            EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Exclamation);
        }
    }
}

// Only the exact upper-case spelling is reserved, so the lower-case name opens without a message.
TEST_F(DiskLogFile, AReservedNameIsRefusedInExactLetterCaseOnly) {
    choose(dir.file(QStringLiteral("elements.dat.OUT")));
    IOOpenOUTFile();
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(DiskLog().open);
    EXPECT_TRUE(ui.messages.shown.empty());
}

// The directory check belongs to IOGetFileName, whose title the message carries.
TEST_F(DiskLogFile, AFileInAMissingDirectoryIsRefusedAndChangesNothing) {
    const QString path = dir.file(QStringLiteral("gone/run.OUT"));
    choose(path);
    IOOpenOUTFile();
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].text,
              path + QStringLiteral("\r\nPath does not exist.\r\nPlease verify the correct path "
                                    "was given."));
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("IOGetFileName"));
    EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_FALSE(DiskLog().open);
    EXPECT_FALSE(SaveToDiskLogChecked(ui));
}

// With no path recorded yet, viewing only warns and starts no program.
TEST_F(DiskLogFile, ViewBeforeAnyDiskLogWarns) {
    IOViewLog();
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].text, QStringLiteral("There is no current disk log file"));
    EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("IOViewLog"));
    EXPECT_TRUE(ui.program.started.empty());
}

TEST_F(DiskLogFile, ViewShowsACopyOfTheOpenOrLastDiskLogInTheViewer) {
    // The viewer setting is split at spaces into program and arguments, and the copy's path is
    // added as the last argument.
    Settings().General.FileViewer = QStringLiteral("my-viewer --new-window");
    const QString path = dir.file(QStringLiteral("run.OUT"));
    const QString copy = userDir + QStringLiteral("/temp.out");
    // The older, longer copy must be replaced wholly: the expected copy holds only "first\r\n".
    dir.write(QStringLiteral("user data/temp.out"), "an earlier copy, longer than the log");
    choose(path);
    IOOpenOUTFile();
    log(QStringLiteral("first"));

    IOViewLog();
    ASSERT_FALSE(ErrorIsSet());
    EXPECT_EQ(ReadAll(copy), QByteArray("first\r\n"));
    ASSERT_EQ(ui.program.started.size(), 1u);
    EXPECT_EQ(ui.program.started[0],
              (QStringList{QStringLiteral("my-viewer"), QStringLiteral("--new-window"), copy}));
    EXPECT_TRUE(DiskLog().open) << "the disk log goes on";
    EXPECT_TRUE(SaveToDiskLogChecked(ui));

    // After closing, viewing still copies the last disk log in full, and the viewer starts again.
    log(QStringLiteral("second"));
    IOCloseOUTFile();
    IOViewLog();
    ASSERT_FALSE(ErrorIsSet());
    EXPECT_EQ(ReadAll(copy), QByteArray("first\r\nsecond\r\n"));
    EXPECT_EQ(ui.program.started.size(), 2u);
    EXPECT_FALSE(DiskLog().open);
}

TEST_F(DiskLogFile, ViewNeverRemovesADiskLogThatIsTheCopysOwnFile) {
    // The disk log is temp.out of the user data directory, however its name
    // is spelt.
    ASSERT_TRUE(QFile::link(userDir, dir.file(QStringLiteral("linked"))));
    const QString copy = userDir + QStringLiteral("/temp.out");
    const QString spellings[] = {copy, userDir + QStringLiteral("/./temp.out"),
                                 dir.file(QStringLiteral("linked/temp.out"))};
    for (const QString& path : spellings) {
        SCOPED_TRACE(path.toStdString());
        ui.program.started.clear();
        // Each spelling starts with no temp.out, so the disk log is created fresh.
        QFile::remove(copy);
        choose(path);
        IOOpenOUTFile();
        ASSERT_FALSE(ErrorIsSet());
        log(QStringLiteral("kept"));

        IOViewLog();
        EXPECT_FALSE(ErrorIsSet());
        EXPECT_TRUE(ui.messages.shown.empty());
        ASSERT_EQ(ui.program.started.size(), 1u);
        EXPECT_EQ(ui.program.started[0].back(), copy);
        log(QStringLiteral("more"));
        // The log is neither removed nor cut by viewing it, and it still takes new lines.
        EXPECT_EQ(ReadAll(copy), QByteArray("kept\r\nmore\r\n"));
        IOCloseOUTFile();

        IOViewLog(); // closed, the same
        EXPECT_FALSE(ErrorIsSet());
        EXPECT_EQ(ReadAll(copy), QByteArray("kept\r\nmore\r\n"));
    }
}

TEST_F(DiskLogFile, AViewerThatCannotStartIsReportedAndTheDiskLogStaysOpen) {
    // A viewer that cannot start gives a Critical message naming it.
    Settings().General.FileViewer = QStringLiteral("no-such-viewer");
    ui.program.startFails = true;
    const QString path = dir.file(QStringLiteral("run.OUT"));
    choose(path);
    IOOpenOUTFile();
    log(QStringLiteral("before"));

    IOViewLog();
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].text,
              QStringLiteral("File not found: no-such-viewer\r\nMake sure that the file viewer "
                             "executable no-such-viewer, is correctly specified."));
    EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("IOViewLog"));
    EXPECT_TRUE(DiskLog().open);
    // The disk log went on taking lines after the failed start.
    log(QStringLiteral("after"));
    EXPECT_EQ(ReadAll(path), QByteArray("before\r\nafter\r\n"));
}

TEST_F(DiskLogFile, ACopyThatCannotBeMadeGivesTheViewerMessage) {
    // A missing user data directory makes the copy impossible, so no viewer starts.
    Settings().Software.UserDataDirectory = dir.file(QStringLiteral("missing directory"));
    choose(dir.file(QStringLiteral("run.OUT")));
    IOOpenOUTFile();
    IOViewLog();
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    // The message ends with the viewer hint, here naming xdg-open.
    EXPECT_TRUE(ui.messages.shown[0].text.endsWith(
        QStringLiteral("\r\nMake sure that the file viewer executable xdg-open, is correctly "
                       "specified.")));
    EXPECT_TRUE(ui.program.started.empty());
    EXPECT_TRUE(DiskLog().open);
}

TEST_F(DiskLogFile, ViewShowsTheDiskLogThatDebugModeOpenedAtStartUp) {
    // The start-up opens the program's own disk log from empty, as here.
    const QString path = dir.write(QStringLiteral("program/search.OUT"), "from the last run\r\n");
    DiskLogOpen(path, true);
    log(QStringLiteral("debug"));
    IOViewLog();
    // The copy holds only this run's line, so opening with true discarded the earlier run's
    // contents.
    EXPECT_EQ(ReadAll(userDir + QStringLiteral("/temp.out")), QByteArray("debug\r\n"));
}

TEST_F(DiskLogFile, WhatEntersTheWindowIsOnDiskAtOnce) {
    const QString path = dir.file(QStringLiteral("run.OUT"));
    choose(path);
    IOOpenOUTFile();
    log(QStringLiteral("line"));
    IOSendLog(65);
    // A typed key is on disk without any close or flush.
    EXPECT_EQ(ReadAll(path), QByteArray("line\r\nA")) << "nothing waits in a buffer";
}

TEST_F(DiskLogFile, AnAbruptEndLosesNothingThatEnteredTheWindow) {
    const QString path = dir.file(QStringLiteral("run.OUT"));
    // The child aborts without closing anything, yet the parent finds the flushed line in the
    // file.
    EXPECT_EXIT(
        {
            DiskLogOpen(path, true);
            IOWriteLog(QStringLiteral("written before the crash"));
            IODumpLog();
            std::abort();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_EQ(ReadAll(path), QByteArray("written before the crash\r\n"));
}

TEST_F(DiskLogFile, AFullDiskNeitherRepeatsWindowTextNorForgetsIt) {
    if (!QFile::exists(QStringLiteral("/dev/full"))) {
        GTEST_SKIP() << "no /dev/full";
    }
    // Every write to /dev/full fails for lack of space.
    DiskLogOpen(QStringLiteral("/dev/full"), false);
    IOWriteLog(QStringLiteral("first"));
    IODumpLog();
    // The failed write sets the error and shows one IODumpLog message.
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("IODumpLog"));
    EXPECT_EQ(DiskLog().unwritten, QByteArray("first\r\n")) << "still owed to the disk log";

    IOWriteLog(QStringLiteral("second"));
    IODumpLog();
    // The window shows each line once, with nothing repeated by the disk failure.
    EXPECT_EQ(ui.log.text(), QStringLiteral("first\r\nsecond\r\n"));
    // Owed bytes build up in order while the disk keeps failing.
    EXPECT_EQ(DiskLog().unwritten, QByteArray("first\r\nsecond\r\n"));
    DiskLogClose();
    // Closing drops whatever is still owed.
    EXPECT_TRUE(DiskLog().unwritten.isEmpty());
}
