/*
 * Calls each module's own reset function once, one after another. No data passes between the
 * calls, and the list of structures is kept only by this sequence.
 */
#include "shell/ProgramState.h"

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/InstrumentTables.h"
#include "data/OutputFormat.h"
#include "data/SampleRecord.h"
#include "log/LogState.h"
#include "platform/ProgramFile.h"
#include "search/SearchHooks.h"
#include "search/SearchState.h"
#include "shell/ShellState.h"
#include "util/ErrorFlag.h"
#include "util/MiscState.h"

void ResetProgramState() {
    ResetExecutableFile();
    ResetMiscState();
    ResetErrorState();
    ResetShellState();
    ResetOutputFormatState();
    ResetLogState();
    ResetSettings();
    ResetFileLocations();
    ResetInstrumentTables();
    ResetSampleState();
    ResetSearchHooks();
    ResetSearchState();
}
