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
