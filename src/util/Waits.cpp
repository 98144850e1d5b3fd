/*
 * Measures time as fractional days since 30 December 1899 and waits by polling that clock. Between
 * polls it lets window events run and shows the busy pointer. Either wait ends early when the
 * delay stop flag is set; the code here reads that flag but does not clear it.
 */
#include "util/Waits.h"

#include "platform/Boundary.h"
#include "util/ErrorFlag.h"
#include "util/MiscState.h"

#include <QDate>
#include <QDateTime>

namespace {
constexpr double kSecondsPerDay = 86400.0;

void SetPointer(bool busy) {
    if (auto* pointer = platform::ui().pointer) {
        busy ? pointer->setHourglass() : pointer->setDefault();
    }
}

// Lets events run once; true when the delay stop flag was set meanwhile.
bool EventsAskToStop() {
    if (auto* events = platform::ui().events) {
        events->doEvents();
    }
    return Misc().delayStop;
}
} // namespace

double MiscNowInDays() {
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 days = QDate(1899, 12, 30).daysTo(now.date());
    const double msecs = static_cast<double>(now.time().msecsSinceStartOfDay());
    // Milliseconds since midnight divided by 86,400,000 give the fraction of the day, so noon adds
    // 0.5.
    return static_cast<double>(days) + msecs / (kSecondsPerDay * 1000.0);
}

void MiscDelay(double seconds, double start) {
    Procedure(QStringLiteral("MiscDelay"), [&] {
        // The test is written as a negation so that a NaN also returns at once.
        if (!(seconds > 0)) {
            return;
        }
        SetPointer(true);
        // 60 seconds add 60 / 86400, about 0.000694 of a day, to start.
        const double end = start + seconds / kSecondsPerDay;
        while (!(MiscNowInDays() > end)) {
            if (EventsAskToStop()) {
                SetPointer(false);
                SetError();
                return;
            }
        }
        SetPointer(false);
    });
}

void MiscDelay2(int count) {
    Procedure(QStringLiteral("MiscDelay2"), [&] {
        SetPointer(true);
        for (int i = 0; i < count; ++i) {
            if (EventsAskToStop()) {
                SetPointer(false);
                SetError();
                return;
            }
        }
        SetPointer(false);
    });
}
