#pragma once
// The parts of the window boundary a procedure cannot do without. A missing
// part (no window yet, a test that did not set it) is the run-time failure
// "The <part> is not available" of the calling procedure, never a crash.

#include "platform/Boundary.h"

namespace parts {

// Raises the failure for the missing part `what` ("log window").
[[noreturn]] void Missing(const char* what);

template <class Part> Part& Required(Part* part, const char* what) {
    if (part == nullptr) {
        Missing(what);
    }
    return *part;
}

inline platform::LogWindow& LogWindow() {
    return Required(platform::ui().log, "log window");
}
inline platform::Clipboard& Clipboard() {
    return Required(platform::ui().clipboard, "clipboard");
}
inline platform::Dialogs& Dialogs() {
    return Required(platform::ui().dialogs, "common dialog");
}
inline platform::Menus& Menus() {
    return Required(platform::ui().menus, "menu");
}
inline platform::MessageBoxes& Messages() {
    return Required(platform::ui().messages, "message box");
}
inline platform::ProgramControl& Program() {
    return Required(platform::ui().program, "program launcher");
}
inline platform::CriteriaControls& Criteria() {
    return Required(platform::ui().criteria, "criteria controls");
}

} // namespace parts
