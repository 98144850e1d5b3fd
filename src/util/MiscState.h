#pragma once
// Program-wide state of the shared list and dialog helpers.

#include <QString>

struct MiscState {
    // Set by whoever wants the two waits (MiscDelay, MiscDelay2) to stop
    // early. Nothing in this program sets it.
    bool delayStop = false;
    // What the suite's message window leaves behind when it closes;
    // MiscMsgBoxAll gives it back.
    short messageWindowResult = 0;
    // What the list and grid copy helpers leave for the clipboard.
    QString messageText;
};

MiscState& Misc();
void ResetMiscState();
