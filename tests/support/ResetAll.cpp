/*
 * Calls the reset of each program-wide module in turn, from shell, log and miscellaneous state
 * through settings, file locations and search hooks to the instrument tables and sample state.
 */
#include "support/ResetAll.h"

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/InstrumentTables.h"
#include "data/SampleRecord.h"
#include "log/LogState.h"
#include "search/CodeDIRECTORY.h"
#include "search/SearchHooks.h"
#include "util/ErrorFlag.h"
#include "util/MiscState.h"

void ResetAll() {
    ResetShellState();
    ResetLogState();
    ResetMiscState();
    ResetSettings();
    ResetFileLocations();
    ResetSearchHooks();
    ResetInstrumentTables();
    ResetSampleState();
}
