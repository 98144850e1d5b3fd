// The disk log as the user switches it on and off and looks at it.
#include "config/Settings.h"
#include "output/CodeIO.h"
#include "output/DiskLog.h"
#include "output/LogState.h"
#include "output/PlatformParts.h"
#include "util/ErrorFlag.h"

#include <QFile>
#include <QProcess>

using namespace output_detail;

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// Opens the disk log and shows it as open; a failure leaves both as they were.
void OpenAndMark(const QString& path, bool truncate) {
    DiskLogOpen(path, truncate);
    Menus().setChecked(platform::MenuItem::SaveToDiskLog, true);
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
            const platform::MsgAnswer answer = Messages().show(question);
            if (answer == platform::MsgAnswer::Cancel) {
                SetError();
                return;
            }
            if (answer == platform::MsgAnswer::Yes) {
                fromEmpty = true;
                if (!QFile::remove(path)) {
                    Fail(errors::kPathFileAccess,
                         QStringLiteral("Path/File access error: ") + path);
                }
            }
        }
        OpenAndMark(path, fromEmpty);
    });
}

void IOCloseOUTFile() {
    Procedure(QStringLiteral("IOCloseOUTFile"), [&] {
        DiskLogClose();
        Menus().setChecked(platform::MenuItem::SaveToDiskLog, false);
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
        const QString copy = Settings().Software.UserDataDirectory + QStringLiteral("/temp.out");
        if (QFile::exists(copy) && !QFile::remove(copy)) {
            Fail(errors::kPathFileAccess, QStringLiteral("Path/File access error: ") + copy);
        }
        if (!QFile::copy(path, copy)) {
            Fail(errors::kFileNotFound, QStringLiteral("File not found: ") + path);
        }
        // The command line is the viewer setting, a blank and the copy's
        // name; it is split into the program and its arguments here and the
        // program started directly, never through a shell.
        QStringList arguments = QProcess::splitCommand(viewer);
        if (arguments.isEmpty()) {
            Fail(errors::kFileNotFound, QStringLiteral("File not found"));
        }
        const QString program = arguments.takeFirst();
        arguments << copy;
        QString error;
        if (!Program().startDetached(program, arguments, error)) {
            Fail(errors::kFileNotFound, error);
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
