#pragma once
// Builds the windows, installs the Qt side of the platform boundary and runs
// the event loop.

int RunApplication(int argc, char** argv);
