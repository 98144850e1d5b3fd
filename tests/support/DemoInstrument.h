#pragma once
// The bundled demo instrument, as the build lays it out in the program
// directory beside the executable.

#include "support/TempDir.h"

// Copies the demo instrument's configuration, data files and databases into
// `into`; not the files a run of the program in the build tree may have left
// there (CHARGES.DAT, DETECTORS.DAT, its disk log).
void CopyDemoInstrument(const TempDir& into);
