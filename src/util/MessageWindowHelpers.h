#pragma once
// Showing the suite's message window with a caption and a text.

#include "platform/ListControls.h"

#include <QString>

// Shows the window modally with its timer running for `seconds` (at most 60;
// the caller's value is clamped too).
void MiscMsgBoxTim(platform::MessageWindow& window, const QString& caption, const QString& text,
                   float& seconds);

// Shows the window modally and gives back the message-window result it left.
short MiscMsgBoxAll(platform::MessageWindow& window, const QString& caption, const QString& text);
