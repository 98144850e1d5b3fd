#include "util/ErrorFlag.h"

#include "platform/Boundary.h"

#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>

namespace {
ShellState shellState;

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

ShellState& Shell() {
    return shellState;
}

void ResetShellState() {
    shellState = ShellState{};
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
    throw ProgramEnded{};
}

void ReportCurrentException(const QString& title) {
    ReportFailure(title, CurrentFailure());
}

void HandlerStepFailed() {
    if (!Shell().debugMode) {
        return;
    }
    const RuntimeFailure failure = CurrentFailure();
    Show(QStringLiteral("Run-time error '%1':\r\n\r\n%2").arg(failure.number).arg(failure.text),
         platform::MsgIcon::Critical, QStringLiteral("Search"));
    EndProgram();
}

namespace {
double RoundHalfEven(double value) {
    if (!std::isfinite(value)) {
        Fail(errors::Overflow);
    }
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}
} // namespace

short CInt(double value) {
    const double rounded = RoundHalfEven(value);
    if (rounded < std::numeric_limits<short>::min() ||
        rounded > std::numeric_limits<short>::max()) {
        Fail(errors::Overflow);
    }
    return static_cast<short>(rounded);
}

int CLng(double value) {
    const double rounded = RoundHalfEven(value);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) {
        Fail(errors::Overflow);
    }
    return static_cast<int>(rounded);
}
