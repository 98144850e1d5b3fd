#pragma once
// The reset of every program-wide structure to its state at program start.
// Each module keeps its own structures and their reset; the shell, above all
// of them, calls every one. A structure added anywhere joins the list here.
// What a search reads through its reader lives only as long as the search.

void ResetProgramState();
