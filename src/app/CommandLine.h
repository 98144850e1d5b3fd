#pragma once
// What the program does with its command line, decided before any window
// exists so that --help and --version work without a display.
//
// Rules:
// - no arguments: the program starts its window as always;
// - "--help" or "-h" prints the help to standard output, exit status 0;
// - "--version" or "-V" prints the version to standard output, exit status 0;
// - Qt's own window options (-platform, -display, -style, ...) pass through to
//   Qt with their values, so the usual ways of choosing a display still work;
// - anything else is an error: one line naming it and the usage line go to
//   standard error, exit status 2, and no window opens.

#include <string>

enum class CommandLineAction { Run, PrintAndExit, Fail };

struct CommandLineDecision {
    CommandLineAction action = CommandLineAction::Run;
    std::string text; // what to print: to stdout for PrintAndExit, to stderr for Fail
    int exitStatus = 0;
};

// `programDirectory` is shown in the help; `version` in the help and the
// version text.
CommandLineDecision DecideCommandLine(int argc, const char* const* argv, const std::string& version,
                                      const std::string& programDirectory);

// The directory of the running executable with symbolic links resolved, as
// the program finds its configuration there; empty when unknown.
std::string RunningProgramDirectory();
