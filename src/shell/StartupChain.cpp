#include "shell/StartupChain.h"

#include "config/CodeINIT.h"
#include "data/CodeINIT2.h"
#include "search/CodeSEARCH.h"
#include "util/ErrorFlag.h"

namespace {
// The chain's own message boxes hand the activation back to the main window
// when they close; that must not start the chain again inside itself.
bool chainRunning = false;
} // namespace

void FormMainActivate() {
    if (Shell().startupDone || chainRunning) {
        return;
    }
    chainRunning = true;
    struct Done {
        ~Done() { chainRunning = false; }
    } done;
    for (auto step : {&InitFiles, &InitINI, &InitData}) {
        step();
        if (ErrorIsSet()) {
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
        ~Done() { running = false; }
    } done{chainRunning_};
    chain_();
}
