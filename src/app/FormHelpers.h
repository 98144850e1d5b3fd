#pragma once
// Window procedures of the shared module: centring, top-most placement, the
// program icon, text selection and letting events run.

class QWidget;

void MiscCenterForm(QWidget* window);
// Top-most (or not) above every window of the desktop, without activating it.
void MiscAlwaysOnTop(bool onTop, QWidget* window);
// The window gets the suite's icon of the running program (picture 7 of the
// image list for this program).
void MiscLoadIcon(QWidget* window);
void MiscSelectText(QWidget* control);
void MiscDoEvents(short count);
