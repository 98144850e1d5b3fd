#pragma once
// The parts of the window boundary the output procedures use. A missing part
// is a run-time failure of the calling procedure, never a crash.

#include "platform/Boundary.h"
#include "util/ErrorFlag.h"

namespace output_detail {

template <class Part> Part& Required(Part* part, const char* what) {
    if (part == nullptr) {
        Fail(errors::Internal.number,
             QStringLiteral("The %1 is not available").arg(QLatin1String(what)));
    }
    return *part;
}

inline platform::Dialogs& Dialogs() {
    return Required(platform::ui().dialogs, "common dialog");
}
inline platform::LogWindow& LogWindow() {
    return Required(platform::ui().log, "log window");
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

} // namespace output_detail
