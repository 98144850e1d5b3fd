#pragma once
// Printing the log window's rich text: its selection, or all of it.

class QPrinter;
class QTextEdit;

// Prints the selection of `log` when `selectionOnly` is set and text is
// selected, else its whole text, with the fonts it shows.
void PrintLogWindow(const QTextEdit& log, QPrinter& printer, bool selectionOnly);
