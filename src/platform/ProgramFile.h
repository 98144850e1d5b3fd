#pragma once
// Where the running program file lies. Set once by main() (or by a test)
// before anything else runs; the configuration derives the program directory
// and the program name from it.

#include <QString>

struct ProgramFile {
    QString directory; // the executable's directory, as the platform gives it
    QString fileName;  // the executable's file name, e.g. "search"

    // The file name without its extension ("search" for "search.exe").
    QString baseName() const;
};

ProgramFile& ExecutableFile();
void ResetExecutableFile();
