#pragma once
// The About box, shown modally from the Help menu.

class QWidget;

void ShowAboutBox(QWidget* parent);
