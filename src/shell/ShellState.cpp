/*
 * Holds the one shell state object; ResetShellState replaces it with defaults.
 */
#include "shell/ShellState.h"

namespace {
ShellState shellState;
} // namespace

ShellState& Shell() {
    return shellState;
}

void ResetShellState() {
    shellState = ShellState{};
}
