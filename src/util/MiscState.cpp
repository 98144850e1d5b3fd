/*
 * Holds the one program-wide MiscState and resets it to defaults.
 */
#include "util/MiscState.h"

namespace {
MiscState miscState;
}

MiscState& Misc() {
    return miscState;
}

void ResetMiscState() {
    miscState = MiscState{};
}
