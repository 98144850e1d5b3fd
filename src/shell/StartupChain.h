#pragma once
// The main window's start-up chain and the shell's own menu and button
// procedures. They talk to windows only through the platform boundary, so
// they run the same under the real window and under the test fake.

#include <functional>

// Activate: runs the start-up chain once; ends the program when one of its
// first three steps fails, and runs it again at the next activation when
// filling the criteria failed.
void FormMainActivate();

// Which activations of the main window run the start-up chain.
//
// - The first activation runs it.
// - After that, only an activation the user makes by coming back from
//   another of the program's own windows runs it (closing the About box or a
//   dialog, say), so that a failed start can be tried again.
// - Coming back from a box the chain itself showed does not: the failure box
//   of the last step would otherwise bring itself back for ever under a
//   window manager, which hands the activation back when a box closes.
// - Coming back from another application does not either: the main window
//   was the last of the program's windows to be active.
//
// The window reports every change of the program's active window here; the
// chain is passed in so that the rule can be tried without the chain's files.
class StartupActivations {
public:
    explicit StartupActivations(std::function<void()> chain = &FormMainActivate)
        : chain_(std::move(chain)) {}

    // Another of the program's windows (a box, a dialog, the status window)
    // has become the active window.
    void otherWindowActivated();
    // The main window has become the active window.
    void mainWindowActivated();

private:
    enum class CameFrom { Nothing, MainWindow, ChainWindow, ProgramWindow };

    std::function<void()> chain_;
    CameFrom cameFrom_ = CameFrom::Nothing;
    bool chainRunning_ = false;
};
