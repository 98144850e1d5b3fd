#include "support/ResetAll.h"

#include "output/LogState.h"
#include "util/ErrorFlag.h"

void ResetAll() {
    ResetShellState();
    ResetLogState();
}
