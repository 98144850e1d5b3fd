#pragma once
// The database engine's failures raised as the program's own run-time
// failures, keeping the engine's number and text.

#include "platform/jet/JetEngine.h"
#include "util/ErrorFlag.h"

[[noreturn]] inline void FailWithEngineError(const jet::Error& error) {
    Fail(error.number(), error.text());
}
