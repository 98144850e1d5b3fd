/*
 * Lets the command line decide whether to print and exit, fail, or run; only Run starts the
 * application.
 */
#include "app/Application.h"
#include "app/CommandLine.h"

#include <cstdio>

int main(int argc, char** argv) {
    const CommandLineDecision decision =
        DecideCommandLine(argc, argv, ZELM_VERSION, RunningProgramDirectory());
    switch (decision.action) {
    case CommandLineAction::PrintAndExit:
        std::fputs(decision.text.c_str(), stdout);
        // A failed flush of the printed text, for example into a closed pipe, turns the exit
        // status into 1.
        return std::fflush(stdout) == 0 ? decision.exitStatus : 1;
    case CommandLineAction::Fail:
        std::fputs(decision.text.c_str(), stderr);
        return decision.exitStatus;
    case CommandLineAction::Run:
        break;
    }
    return RunApplication(argc, argv);
}
