#include "shell/ProgramState.h"

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/InstrumentTables.h"
#include "data/SampleRecord.h"
#include "log/LogState.h"
#include "platform/ProgramFile.h"
#include "search/SearchHooks.h"
#include "util/ErrorFlag.h"
#include "util/MiscState.h"

namespace {
ShellActivity activity;
} // namespace

ShellActivity& Activity() {
    return activity;
}

void ResetProgramState() {
    ResetExecutableFile();
    ResetMiscState();
    ResetShellState();
    ResetLogState();
    ResetSettings();
    ResetFileLocations();
    ResetInstrumentTables();
    ResetSampleState();
    ResetSearchHooks();
    activity = ShellActivity{};
}
