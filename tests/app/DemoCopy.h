#pragma once
// The program started as a separate process from a copy of the demo program
// directory: the tests never run it in the build's own directory, which the
// demo uses.

#include "support/TempDir.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The build's own demo program directory.
QString BuiltProgramDirectory();

// Every entry below `directory` with its size, for telling whether anything
// there changed.
QStringList DirectoryListing(const QString& directory);

// Copies the demo instrument and the program into `into`, which becomes the
// copy's program directory, as a first start finds it; returns the program.
QString CopyDemoProgram(const TempDir& into);

// The environment for starting a copied program: its own runtime directory
// (for the single-instance lock) and home inside `scratch`.
QProcessEnvironment ProgramEnvironment(const TempDir& scratch);
