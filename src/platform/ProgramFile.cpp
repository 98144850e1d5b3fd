/*
 * Holds the one process-wide ProgramFile, which the reset empties again.
 */
#include "platform/ProgramFile.h"

namespace {
ProgramFile programFile;
}

ProgramFile& ExecutableFile() {
    return programFile;
}

void ResetExecutableFile() {
    programFile = ProgramFile{};
}

QString ProgramFile::baseName() const {
    // A name with no dot, or only a leading one, comes back whole.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}
