/*
 * BoxesOverCompleteLog wraps the message boxes passed in. JoinWindowBoundary points it at those
 * boxes and at the main window's log, then hands the platform the wrapper in their place, so each
 * box first shows the log's held text. The returned Platform holds only pointers, so the forms,
 * the dialogs and the services must outlive it.
 */
#include "app/WindowBoundary.h"

#include "app/FormMAIN.h"
#include "app/FormSTATUS.h"
#include "app/LogTextEdit.h"

platform::MsgAnswer BoxesOverCompleteLog::show(const platform::MessageBox& box) {
    // Without a log the box is simply passed on.
    if (log != nullptr) {
        log->showHeldText();
    }
    return boxes->show(box);
}

platform::Platform JoinWindowBoundary(platform::MessageBoxes& messages, FormMAIN& formMain,
                                      FormSTATUS& formStatus, platform::Dialogs& dialogs,
                                      QtServices& services) {
    platform::Platform ui;
    services.boxes.boxes = &messages;
    services.boxes.log = formMain.logWindow();
    ui.messages = &services.boxes;
    ui.log = formMain.logWindow();
    ui.menus = &formMain;
    ui.criteria = &formMain;
    ui.status = &formStatus;
    ui.dialogs = &dialogs;
    ui.clipboard = &services.clipboard;
    ui.events = &services.events;
    ui.pointer = &services.pointer;
    ui.fonts = &services.fonts;
    ui.program = &services.program;
    return ui;
}
