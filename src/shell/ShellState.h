#pragma once
// State of the shell that outlives one handler.

struct ShellState {
    // Set once the start-up chain has loaded everything; the main window's
    // activation then no longer starts it.
    bool startupDone = false;
    // The start-up chain is running: its own message boxes hand the
    // activation back to the main window when they close.
    bool chainRunning = false;
    // A search is running: events are let through at each matching
    // database, so a second click on Search could start one inside it.
    bool searchRunning = false;
};

ShellState& Shell();
void ResetShellState();

// Holds one of the running flags for as long as a handler runs. `entered()`
// is false when the flag was already set: the handler was entered again from
// inside itself and must return at once.
class RunningHandler {
public:
    explicit RunningHandler(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
    ~RunningHandler() {
        if (entered_) {
            flag_ = false;
        }
    }
    RunningHandler(const RunningHandler&) = delete;
    RunningHandler& operator=(const RunningHandler&) = delete;

    bool entered() const { return entered_; }

private:
    bool& flag_;
    bool entered_;
};
