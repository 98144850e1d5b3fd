/*
 * Holds one log window state and one disk log state for the program, handing out references and
 * resetting both to defaults.
 */
#include "log/LogState.h"

namespace {
LogState logState;
DiskLogState diskLogState;
} // namespace

LogState& Log() {
    return logState;
}
DiskLogState& DiskLog() {
    return diskLogState;
}

void ResetLogState() {
    logState = LogState{};
    if (diskLogState.file) {
        diskLogState.file->close();
    }
    diskLogState.file.reset();
    diskLogState = DiskLogState{};
}
