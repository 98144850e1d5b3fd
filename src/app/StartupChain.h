#pragma once
// The main window's start-up chain and the shell's own menu and button
// procedures. They talk to windows only through the platform boundary, so
// they run the same under the real window and under the test fake.

// Activate: runs the start-up chain once; ends the program when one of its
// first three steps fails, and runs it again at the next activation when
// filling the criteria failed.
void FormMainActivate();
