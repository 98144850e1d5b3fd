#pragma once
// F1 help: the bundled HTML help in the "help" directory beside the program,
// shown in a small viewer window at the page part of a help context number.
// Each context number N is the anchor "context-N" of help/index.html.

#include <QString>

#include <functional>

class QWidget;
class QTextBrowser;

// The help file: help/index.html in the program file's directory.
QString HelpIndexPath();

// Shows the help at the window's context number; reuses one viewer window.
// Returns the viewer's text browser, or null when the help file is missing
// (the user is then told where it was looked for).
QTextBrowser* ShowHelp(int contextId);

// F1 in `window` (or any of its controls) shows the help at the number that
// `contextId` gives at that moment.
void InstallHelpKey(QWidget* window, std::function<int()> contextId);
