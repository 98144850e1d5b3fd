#pragma once
// The real main window over the recording fake: the criteria controls, the
// menus and the log window are the window's own; message boxes, dialogs,
// events and the end of the program are recorded by the fake.

#include "app/FormMAIN.h"
#include "app/LogTextEdit.h"
#include "support/FakePlatform.h"
#include "support/PrintQString.h"

#include <ostream>

class MainWindowOnFake {
public:
    MainWindowOnFake() {
        platform::Platform ui = platform::ui();
        ui.criteria = &form;
        ui.menus = &form;
        ui.log = form.logWindow();
        platform::install(ui);
    }

    template <class T = QWidget> T* child(const char* name) const {
        return form.findChild<T*>(QString::fromLatin1(name));
    }

    FakePlatform fake;
    FormMAIN form;
};
