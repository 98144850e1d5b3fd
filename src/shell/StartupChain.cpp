/*
 * Runs the start-up loading and decides which activations of the main window start it.
 * StartupActivations remembers the previously active window and calls its chain only when its rule
 * allows. FormMainActivate, the default chain, loads once and guards against being entered again.
 */
#include "shell/StartupChain.h"

#include "config/CodeINIT.h"
#include "data/CodeINIT2.h"
#include "search/CodeSEARCH.h"
#include "shell/ShellState.h"
#include "util/ErrorFlag.h"

void FormMainActivate() {
    if (Shell().startupDone) {
        return;
    }
    const RunningHandler chain(Shell().chainRunning);
    if (!chain.entered()) {
        return;
    }
    for (auto step : {&InitFiles, &InitINI, &InitData}) {
        step();
        if (ErrorIsSet()) {
            // EndProgram throws, so no later step runs.
            EndProgram();
        }
    }
    SearchLoad();
    if (!ErrorIsSet()) {
        Shell().startupDone = true;
    }
}

void StartupActivations::otherWindowActivated() {
    cameFrom_ = chainRunning_ ? CameFrom::ChainWindow : CameFrom::ProgramWindow;
}

void StartupActivations::mainWindowActivated() {
    const bool run =
        !chainRunning_ && (cameFrom_ == CameFrom::Nothing || cameFrom_ == CameFrom::ProgramWindow);
    cameFrom_ = CameFrom::MainWindow;
    if (!run) {
        return;
    }
    chainRunning_ = true;
    struct Done {
        bool& running;
        // Clears the flag even when the chain throws.
        ~Done() { running = false; }
    } done{chainRunning_};
    chain_();
}
