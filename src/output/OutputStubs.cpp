// Placeholders until the disk log, the font dialog and the help context map
// are in place.
#include "output/CodeIO.h"
#include "util/ErrorFlag.h"

void IOOpenOUTFile() {
    ClearError();
}
void IOCloseOUTFile() {
    ClearError();
}
void IOViewLog() {
    ClearError();
}
void IOLogFont() {
    ClearError();
}
short IOGetHelpContextID(const QString&) {
    ClearError();
    return 1;
}
