#pragma once
// The one place where the program's windows and the Qt services are joined
// into the window boundary the core talks to. The application and the window
// benchmark both build it here, so the benchmark times the program's own
// wiring.

#include "app/QtPlatform.h"
#include "platform/Boundary.h"

class FormMAIN;
class FormSTATUS;

// The parts of the boundary that belong to no window.
struct QtServices {
    QtClipboard clipboard;
    QtEvents events;
    QtMousePointer pointer;
    QtFonts fonts;
    QtProgramControl program;
};

platform::Platform JoinWindowBoundary(platform::MessageBoxes& messages, FormMAIN& formMain,
                                      FormSTATUS& formStatus, platform::Dialogs& dialogs,
                                      QtServices& services);
