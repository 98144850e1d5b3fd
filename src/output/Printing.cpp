// Printing the log window and setting up the printer.
#include "output/CodeIO.h"
#include "util/ErrorFlag.h"
#include "util/PlatformParts.h"

void IOPrintLog() {
    Procedure(QStringLiteral("IOPrintLog"), [&] {
        platform::LogWindow& window = parts::LogWindow();
        if (window.textLength() == 0) {
            WarnAndSetError(QStringLiteral("IOPrintLog"),
                            QStringLiteral("No text in log window to print"));
            return;
        }
        platform::PrintRequest request;
        request.noPageNumbers = true;
        request.selectionOnly = window.selectionLength() > 0;
        // The platform shows the print dialog and, once the user has chosen,
        // prints with the hourglass up.
        QString error;
        if (!parts::Dialogs().printLog(request, error)) {
            SetError(); // a cancel is no failure to report
            return;
        }
        if (!error.isEmpty()) {
            if (auto* pointer = platform::ui().pointer) {
                pointer->setDefault();
            }
            Fail(errors::Internal.number, error);
        }
    });
}

void IOPrintSetup() {
    Procedure(QStringLiteral("IOPrintSetup"), [&] {
        if (!parts::Dialogs().printerSetup()) {
            SetError(); // a cancel is no failure to report
        }
    });
}
