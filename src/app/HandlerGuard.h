#pragma once
// Every Qt slot of the program's windows runs its body through RunHandler: no
// exception may cross into Qt's event loop. ProgramEnded means the program has
// already been ended (files closed, windows gone); any other escape is a bug
// of a procedure and is dropped rather than crash the window.

#include "util/ErrorFlag.h"

template <class Body> void RunHandler(Body&& body) {
    try {
        body();
    } catch (const ProgramEnded&) {
        // Nothing more runs after the end; the event loop is quitting.
    } catch (...) {
        try {
            HandlerStepFailed();
        } catch (const ProgramEnded&) {
        }
    }
}
