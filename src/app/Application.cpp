/*
 * Starts the window side of the program: the Qt application, the executable's location, the main
 * and status forms and the Qt message boxes, dialogs and services, joined into the platform
 * boundary before the event loop runs. The boundary and the program icon are in place before the
 * main form loads, and the boundary is emptied again once the loop returns. A run ends early with
 * status 0 when the main form refuses to load or the program has already ended.
 */
#include "app/Application.h"

#include "app/ControlFontFamily.h"
#include "app/FormMAIN.h"
#include "app/FormSTATUS.h"
#include "app/LogPrinting.h"
#include "app/LogTextEdit.h"
#include "app/ProgramIcons.h"
#include "app/QtPlatform.h"
#include "app/StartupWarmUp.h"
#include "app/WindowBoundary.h"
#include "log/DiskLog.h"
#include "platform/Boundary.h"
#include "platform/ProgramFile.h"
#include "shell/ShellState.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {
// For the start-up benchmark: with ZELM_EXIT_WHEN_READY set, the program
// prints the monotonic clock (nanoseconds) at the moment its window is ready,
// the start-up chain done, and ends there.
void ExitWhenReadyIfAsked() {
    // Without the variable nothing is measured and the function returns at once.
    if (!qEnvironmentVariableIsSet("ZELM_EXIT_WHEN_READY")) {
        return;
    }
    // Called before the event loop runs, the zero-delay timer fires once the loop starts; it
    // re-queues itself on each pass until the start-up chain reports done.
    if (!Shell().startupDone) {
        QTimer::singleShot(0, [] { ExitWhenReadyIfAsked(); });
        return;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf(
        "ready %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    // Flushed so the line reaches a pipe before the program exits.
    std::fflush(stdout);
    QApplication::exit(0);
}
} // namespace

int RunApplication(int argc, char** argv) {
    StartupWarmUp warmUp;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Search"));
    QApplication::setOrganizationName(QStringLiteral("Zelmarin"));
    warmUp.drawIcon();
    MapControlFontFamily();

    // The executable's directory and name are stored before any form loads; the main form's load
    // and the icon lookup read them.
    const QFileInfo executable(QApplication::applicationFilePath());
    ExecutableFile().directory = executable.absolutePath();
    ExecutableFile().fileName = executable.fileName();

    QtMessageBoxes messages;
    QtServices services;

    FormMAIN formMain;
    messages.setOwner([&formMain] { return &formMain; });
    FormSTATUS formStatus;
    QtDialogs dialogs([&formMain] { return &formMain; });
    dialogs.printer = [&formMain](QPrinter& printer, bool selectionOnly) {
        formMain.logWindow()->showHeldText();
        PrintLogWindow(*formMain.logWindow(), printer, selectionOnly);
    };

    platform::install(JoinWindowBoundary(messages, formMain, formStatus, dialogs, services));
    // Before anything can show a window, a message box included.
    KeepProgramIcon(kUtilityIconPosition, warmUp.iconImages());
    QApplication::setWindowIcon(ProgramIcon(kUtilityIconPosition));

    if (!formMain.load()) {
        return 0;
    }
    if (QtProgramControl::ended()) {
        return 0;
    }
    formMain.show();
    ExitWhenReadyIfAsked();
    const int status = QApplication::exec();
    // The boundary is emptied before the forms, locals of this function, are destroyed.
    DiskLogClose();
    platform::install({});
    return status;
}
