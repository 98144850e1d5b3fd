#pragma once
// The reset of every program-wide structure to its state at program start.
// Each module keeps its own structures and their reset; the shell, above all
// of them, calls every one. A structure added anywhere joins the list here.
// What a search reads through its reader lives only as long as the search.

// What the shell's handlers are doing now: a handler that lets events
// through must not be entered again from inside itself.
struct ShellActivity {
    // The start-up chain is running: its own message boxes hand the
    // activation back to the main window when they close.
    bool chainRunning = false;
    // A search is running: events are let through at each matching
    // database, so a second click on Search could start one inside it.
    bool searchRunning = false;
};
ShellActivity& Activity();

void ResetProgramState();
