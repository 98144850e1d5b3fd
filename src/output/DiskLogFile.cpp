// The disk log as the user switches it on and off and looks at it.
#include "config/Settings.h"
#include "log/DiskLog.h"
#include "log/LogState.h"
#include "output/CodeIO.h"
#include "util/ErrorFlag.h"
#include "util/PlatformParts.h"

#include <QFile>
#include <QProcess>

#include <sys/stat.h>

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// True when both names lead to one file: the same device and inode, however
// each is spelt (a "./", a linked directory, a hard link).
bool SameFile(const QString& first, const QString& second) {
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Opens the disk log and shows it as open; a failure leaves both as they were.
void OpenAndMark(const QString& path, bool truncate) {
    DiskLogOpen(path, truncate);
    parts::Menus().setChecked(platform::MenuItem::SaveToDiskLog, true);
}
} // namespace

void IOOpenOUTFile() {
    Procedure(QStringLiteral("IOOpenOUTFile"), [&] {
        QString path;
        IOGetFileName(0, QStringLiteral("OUT"), path);
        if (ErrorIsSet()) {
            return;
        }

        bool fromEmpty = false;
        if (QFile::exists(path)) {
            platform::MessageBox question;
            question.text = QStringLiteral("Output File: ") + kLineEnd + path + kLineEnd +
                            QStringLiteral(" already exists, are you sure you want to overwrite "
                                           "it (click No to append)?");
            question.icon = platform::MsgIcon::Question;
            question.title = QStringLiteral("IOOpenOUTFile");
            question.buttons = platform::MsgButtons::YesNoCancel;
            question.defaultButton = 2;
            const platform::MsgAnswer answer = parts::Messages().show(question);
            if (answer == platform::MsgAnswer::Cancel) {
                SetError();
                return;
            }
            if (answer == platform::MsgAnswer::Yes) {
                fromEmpty = true;
                if (!QFile::remove(path)) {
                    Fail(errors::PathFileAccess, path);
                }
            }
        }
        OpenAndMark(path, fromEmpty);
    });
}

void IOCloseOUTFile() {
    Procedure(QStringLiteral("IOCloseOUTFile"), [&] {
        DiskLogClose();
        parts::Menus().setChecked(platform::MenuItem::SaveToDiskLog, false);
    });
}

void IOViewLog() {
    const QString title = QStringLiteral("IOViewLog");
    ClearError();
    const QString viewer = Settings().General.FileViewer;
    try {
        const QString path = DiskLog().path;
        if (path.isEmpty()) {
            WarnAndSetError(title, QStringLiteral("There is no current disk log file"));
            return;
        }
        // Every write of the open disk log already went to the system
        // unbuffered, so the file on disk is complete: it is copied while it
        // stays open, and nothing typed or logged meanwhile can be lost.
        // A disk log that is itself the copy's file (the file dialog opens
        // in the user data directory) is shown as it is: replacing the copy
        // would remove the log.
        const QString copy = Settings().Software.UserDataDirectory + QStringLiteral("/temp.out");
        if (!SameFile(path, copy)) {
            if (QFile::exists(copy) && !QFile::remove(copy)) {
                Fail(errors::PathFileAccess, copy);
            }
            if (!QFile::copy(path, copy)) {
                Fail(errors::FileNotFound, path);
            }
        }
        // The command line is the viewer setting, a blank and the copy's
        // name; it is split into the program and its arguments here and the
        // program started directly, never through a shell.
        QStringList arguments = QProcess::splitCommand(viewer);
        if (arguments.isEmpty()) {
            Fail(errors::FileNotFound);
        }
        const QString program = arguments.takeFirst();
        arguments << copy;
        QString error;
        if (!parts::Program().startDetached(program, arguments, error)) {
            Fail(errors::FileNotFound.number, error);
        }
    } catch (const ProgramEnded&) {
        throw;
    } catch (const RuntimeFailure& failure) {
        RuntimeFailure report = failure;
        report.text += kLineEnd + QStringLiteral("Make sure that the file viewer executable ") +
                       viewer + QStringLiteral(", is correctly specified.");
        ReportFailure(title, report);
    } catch (...) {
        ReportCurrentException(title);
    }
}
