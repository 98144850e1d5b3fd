#pragma once
// Puts every program-wide structure back to its state at program start.
void ResetAll();
