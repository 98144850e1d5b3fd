#pragma once
// Handlers of the main window's menus and Search button, as core procedures.
// Each follows the event-handler rule: a run-time failure of one of its own
// steps is skipped with debug mode off, and reported and fatal with it on.

void MenuEditCut();
void MenuEditCopy();
void MenuEditPaste();
void MenuEditSelectAll();
void MenuClearAll();
void MenuDebugMode();
void MenuExtendedFormat();
void MenuSaveToDiskLog();
void MenuViewDiskLog();
void MenuLogWindowFont();

// The Search button: validates the criteria, shows the status window, runs
// the search and hides the status window again.
void CommandSearchClick();

// The status window's handlers: activation clears the cancel flag; Cancel,
// Escape and the close box set it.
void StatusWindowActivate();
void StatusWindowCancel();
