/*
 * Shows the program's message window modally. MiscMsgBoxTim does so with its first timer armed,
 * and MiscMsgBoxAll returns the value found in Misc() once the window closes.
 */
#include "util/MessageWindowHelpers.h"

#include "util/ErrorFlag.h"
#include "util/MiscState.h"
#include "util/NumberConversion.h"

void MiscMsgBoxTim(platform::MessageWindow& window, const QString& caption, const QString& text,
                   float& seconds) {
    Procedure(QStringLiteral("MiscMsgBoxTim"), [&] {
        // Clamps the caller's own variable, so asking for 90 leaves 60 there and gives an interval
        // of 60000.
        if (seconds > 60) {
            seconds = 60;
        }
        window.setCaption(caption);
        window.setLabel1Caption(text);
        const int interval = CLng(static_cast<double>(seconds) * 1000.0);
        // A negative time gives a negative interval, which fails before the window is shown.
        if (interval < 0) {
            Fail(errors::InvalidPropertyValue);
        }
        window.setTimer1Interval(interval);
        window.setTimer1Enabled(true);
        window.showModal();
    });
}

short MiscMsgBoxAll(platform::MessageWindow& window, const QString& caption, const QString& text) {
    short result = 0;
    Procedure(QStringLiteral("MiscMsgBoxAll"), [&] {
        window.setCaption(caption);
        window.setLabel1Caption(text);
        window.showModal();
        result = Misc().messageWindowResult;
    });
    return result;
}
