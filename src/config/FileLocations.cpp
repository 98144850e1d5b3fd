#include "config/FileLocations.h"

#include "util/PathHelpers.h"

namespace {
FileLocations files;
}

FileLocations& Files() {
    return files;
}

void ResetFileLocations() {
    files = FileLocations{};
}

QString ProgramDirectoryFile(const QString& name) {
    return ResolveFileNameCase(files.ProgramDirectory + name);
}
