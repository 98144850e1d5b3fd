/*
 * Implements the error convention. Fail throws a RuntimeFailure, which Procedure or HandlerStep
 * catch. The functions here then turn the caught exception into a message box, the error flag or
 * the end of the program. Every box goes through Show, which does nothing when the platform
 * provides no message interface.
 */
#include "util/ErrorFlag.h"

#include "platform/Boundary.h"

#include <new>
#include <stdexcept>

namespace {
ErrorState errorState;

// Must run inside a catch handler, because the bare throw rethrows the active exception and
// std::terminate is called when there is none. Exceptions other than RuntimeFailure become number
// 7 or 51.
RuntimeFailure CurrentFailure() {
    try {
        throw;
    } catch (const RuntimeFailure& failure) {
        return failure;
    } catch (const std::bad_alloc&) {
        return {errors::OutOfMemory.number, errors::OutOfMemory.text};
    } catch (const std::exception& e) {
        return {errors::Internal.number, QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {errors::Internal.number, errors::Internal.text};
    }
}

void Show(const QString& text, platform::MsgIcon icon, const QString& title) {
    if (auto* boxes = platform::ui().messages) {
        boxes->show({text, icon, title, platform::MsgButtons::Ok, 1});
    }
}
} // namespace

ErrorState& ErrorConvention() {
    return errorState;
}

void ResetErrorState() {
    errorState = ErrorState{};
}

void Fail(errors::Error error) {
    Fail(error.number, error.text);
}

void Fail(errors::Error error, const QString& name) {
    Fail(error.number, QString(error.text) + QStringLiteral(": ") + name);
}

void Fail(int number, const QString& text) {
    throw RuntimeFailure{number, text};
}

void ReportFailure(const QString& title, const RuntimeFailure& failure) {
    // A long piece of work may have set the hourglass; the user must see a
    // normal pointer on the box.
    if (auto* pointer = platform::ui().pointer) {
        pointer->setDefault();
    }
    Show(failure.text, platform::MsgIcon::Critical, title);
    SetError();
}

void WarnAndSetError(const QString& title, const QString& text) {
    ShowWarning(title, text);
    SetError();
}

void ShowWarning(const QString& title, const QString& text) {
    Show(text, platform::MsgIcon::Exclamation, title);
}

void EndProgram() {
    if (auto* program = platform::ui().program) {
        program->endProgram();
    }
    // Thrown even when no program interface exists, so the caller always unwinds.
    throw ProgramEnded{};
}

void ReportCurrentException(const QString& title) {
    ReportFailure(title, CurrentFailure());
}

void HandlerStepFailed() {
    // With debug mode off, the failure is dropped with no box and without setting the error flag.
    if (!ErrorConvention().debugMode) {
        return;
    }
    const RuntimeFailure failure = CurrentFailure();
    Show(QStringLiteral("Run-time error '%1':\r\n\r\n%2").arg(failure.number).arg(failure.text),
         platform::MsgIcon::Critical, QStringLiteral("Search"));
    EndProgram();
}
