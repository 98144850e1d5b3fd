#pragma once
// State of the search that the windows share with it.

struct SearchState {
    // Set by the status window's Cancel button (cleared when the window
    // shows); the search stops at its next look at it.
    bool cancelFlag = false;
};

SearchState& Search();
void ResetSearchState();
