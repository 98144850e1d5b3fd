#include "app/Application.h"

#include "app/ControlFontFamily.h"
#include "app/FormMAIN.h"
#include "app/FormSTATUS.h"
#include "app/LogPrinting.h"
#include "app/LogTextEdit.h"
#include "app/ProgramIcons.h"
#include "app/QtPlatform.h"
#include "app/WindowBoundary.h"
#include "log/DiskLog.h"
#include "platform/Boundary.h"
#include "platform/ProgramFile.h"
#include "util/ErrorFlag.h"

#include <QApplication>
#include <QFileInfo>

int RunApplication(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Search"));
    QApplication::setOrganizationName(QStringLiteral("Zelmarin"));
    QApplication::setWindowIcon(ProgramIcon(kUtilityIconPosition));
    MapControlFontFamily();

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

    if (!formMain.load()) {
        return 0;
    }
    if (QtProgramControl::ended()) {
        return 0;
    }
    formMain.show();
    const int status = QApplication::exec();
    DiskLogClose();
    platform::install({});
    return status;
}
