// Placeholders that succeed until the configuration reader is in place.
#include "config/CodeINIT.h"
#include "util/ErrorFlag.h"

void InitFiles() {
    ClearError();
}
void InitINI() {
    ClearError();
}
