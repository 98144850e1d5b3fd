#pragma once
// The one place where the program's windows and the Qt services are joined
// into the window boundary the core talks to. The application and the window
// benchmark both build it here, so the benchmark times the program's own
// wiring.

#include "app/QtPlatform.h"
#include "platform/Boundary.h"

class FormMAIN;
class FormSTATUS;
class LogTextEdit;

// Message boxes that first put the text the log window holds back into it:
// a box (the search's count, an error) never stands over an incomplete log.
class BoxesOverCompleteLog final : public platform::MessageBoxes {
public:
    platform::MsgAnswer show(const platform::MessageBox& box) override;

    platform::MessageBoxes* boxes = nullptr;
    LogTextEdit* log = nullptr;
};

// The parts of the boundary that belong to no window.
struct QtServices {
    QtClipboard clipboard;
    QtEvents events;
    QtMousePointer pointer;
    QtFonts fonts;
    QtProgramControl program;
    BoxesOverCompleteLog boxes;
};

platform::Platform JoinWindowBoundary(platform::MessageBoxes& messages, FormMAIN& formMain,
                                      FormSTATUS& formStatus, platform::Dialogs& dialogs,
                                      QtServices& services);
