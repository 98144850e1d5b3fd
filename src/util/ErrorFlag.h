#pragma once
// The program-wide error convention.
//
// Every procedure clears the error flag on entry and sets it on failure; its
// caller tests the flag right after the call. Inside a procedure a run-time
// failure is thrown as RuntimeFailure and caught at the procedure's own
// boundary by Procedure(), which reports it under the procedure's name. No
// exception leaves a procedure, except ProgramEnded, which unwinds the whole
// call chain once the program has been ended.

#include <QString>

#include <exception>

// The run-time failures the program raises itself: each number with its
// standard text, in the numbering and wording the suite's users know.
namespace errors {
struct Error {
    int number;
    QLatin1StringView text;
};
inline constexpr Error InvalidCall{5, QLatin1StringView("Invalid procedure call or argument")};
inline constexpr Error Overflow{6, QLatin1StringView("Overflow")};
inline constexpr Error OutOfMemory{7, QLatin1StringView("Out of memory")};
inline constexpr Error SubscriptOutOfRange{9, QLatin1StringView("Subscript out of range")};
inline constexpr Error DivisionByZero{11, QLatin1StringView("Division by zero")};
inline constexpr Error TypeMismatch{13, QLatin1StringView("Type mismatch")};
inline constexpr Error Internal{51, QLatin1StringView("Internal error")};
inline constexpr Error FileNotFound{53, QLatin1StringView("File not found")};
inline constexpr Error InputPastEnd{62, QLatin1StringView("Input past end of file")};
inline constexpr Error PathFileAccess{75, QLatin1StringView("Path/File access error")};
inline constexpr Error PathNotFound{76, QLatin1StringView("Path not found")};
inline constexpr Error InvalidUseOfNull{94, QLatin1StringView("Invalid use of Null")};
inline constexpr Error InvalidPropertyValue{380, QLatin1StringView("Invalid property value")};
inline constexpr Error CantOpenClipboard{521, QLatin1StringView("Can't open Clipboard")};
} // namespace errors

struct RuntimeFailure {
    int number = errors::Internal.number;
    QString text;
};

// Thrown by EndProgram() once the platform has closed the files; caught only
// at the top of an event handler (or by a test that expects the end).
struct ProgramEnded {};

// The convention's program-wide state.
struct ErrorState {
    bool errorFlag = false;
    // Set from the settings and the Output menu. With it on, a failed handler
    // step is reported with its number and ends the program, and the readers
    // of the start-up files say more.
    bool debugMode = false;
};

ErrorState& ErrorConvention();
void ResetErrorState();

inline void ClearError() {
    ErrorConvention().errorFlag = false;
}
inline void SetError() {
    ErrorConvention().errorFlag = true;
}
inline bool ErrorIsSet() {
    return ErrorConvention().errorFlag;
}

// Raises a run-time failure inside the current procedure: a standard one,
// a standard one about the file or directory `name` ("File not found: name"),
// or one with a text of its own.
[[noreturn]] void Fail(errors::Error error);
[[noreturn]] void Fail(errors::Error error, const QString& name);
[[noreturn]] void Fail(int number, const QString& text);

// The standard report of a run-time failure: its text, a critical icon and the
// procedure's name as title; sets the error flag.
void ReportFailure(const QString& title, const RuntimeFailure& failure);

// A validation problem: the message with an exclamation icon and the
// procedure's name as title; sets the error flag.
void WarnAndSetError(const QString& title, const QString& text);

// The same box without touching the error flag.
void ShowWarning(const QString& title, const QString& text);

// Ends the program at once: the platform closes every open file and removes
// the windows; then ProgramEnded unwinds to the event loop.
[[noreturn]] void EndProgram();

// Turns whatever a procedure body threw into the standard report.
void ReportCurrentException(const QString& title);

// Runs the body of the procedure `title` under the error convention: clears
// the flag, and reports a run-time failure raised inside under `title`.
template <class Body> void Procedure(const QString& title, Body&& body) {
    ClearError();
    try {
        body();
    } catch (const ProgramEnded&) {
        throw;
    } catch (...) {
        ReportCurrentException(title);
    }
}

void HandlerStepFailed();

// One step of a window event handler. With debug mode off a run-time failure
// of the step is ignored and the handler goes on; with debug mode on it is
// reported with its number and text and the program ends.
template <class Step> void HandlerStep(Step&& step) {
    try {
        step();
    } catch (const ProgramEnded&) {
        throw;
    } catch (...) {
        HandlerStepFailed();
    }
}
