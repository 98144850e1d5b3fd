#pragma once
// Copying a list box or a grid to the clipboard, and blanking a grid.

#include "platform/ListControls.h"

// Mode 1 copies every item, mode 2 the selected ones; each item is followed
// by a line end. The text is also left in the shared message text.
void MiscCopyList(short mode, const platform::ListBox& list);

// Copies the header row and every data row whose first cell is not blank,
// as tab-separated text; mode 2 copies only the selected cells of the data
// rows. The text is also left in the shared message text.
void MiscCopyGrid(short mode, const platform::Grid& grid);

// Empties every cell, headers included, and selects the first data cell.
void MiscBlankGrid(platform::Grid& grid);
