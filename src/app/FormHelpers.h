#pragma once
// Window procedures of the shared module: centring, top-most placement, the
// program icon, text selection and letting events run.

class QWidget;

void MiscCenterForm(QWidget* window);
void MiscAlwaysOnTop(bool onTop, QWidget* window);
void MiscLoadIcon(QWidget* window);
void MiscSelectText(QWidget* control);
void MiscDoEvents(short count);
