/*
 * Checks the two message-window helpers against a FakeMessageWindow, which records its caption,
 * label, timer settings and how many times it was shown modally. MiscMsgBoxTim shows a timed
 * window and checks its seconds first; MiscMsgBoxAll returns what the shown window left in
 * Misc().messageWindowResult.
 */
#include "util/MessageWindowHelpers.h"

#include "support/FakeListControls.h"
#include "support/FakePlatform.h"
#include "support/PrintQString.h"
#include "util/ErrorFlag.h"
#include "util/MiscState.h"

#include <gtest/gtest.h>

TEST(MiscMsgBoxTim, SetsCaptionLabelAndTimerAndClampsTheSeconds) {
    FakePlatform ui;
    struct Case {
        float seconds;
        float clamped;
        int interval;
    };
    // Seconds above 60 are clamped to 60 and written back through the reference; the interval is
    // seconds × 1000, so 2.5 gives 2500, and 0 gives 0 with the timer still enabled.
    const Case cases[] = {{90, 60, 60000}, {60, 60, 60000}, {2.5f, 2.5f, 2500}, {0, 0, 0}};
    for (const Case& c : cases) {
        FakeMessageWindow window;
        float seconds = c.seconds;
        MiscMsgBoxTim(window, "Calibration", "Peaking spectrometer 2", seconds);
        EXPECT_EQ(seconds, c.clamped);
        EXPECT_EQ(window.timer1Interval, c.interval);
        EXPECT_TRUE(window.timer1Enabled);
        EXPECT_EQ(window.caption, QStringLiteral("Calibration"));
        EXPECT_EQ(window.label1, QStringLiteral("Peaking spectrometer 2"));
        EXPECT_EQ(window.shownModal, 1);
    }
}

// A negative time is reported under MiscMsgBoxTim before the window is shown, so shownModal stays
// 0.
TEST(MiscMsgBoxTim, RefusesANegativeTimeBeforeShowingTheWindow) {
    FakePlatform ui;
    FakeMessageWindow window;
    float seconds = -1;
    MiscMsgBoxTim(window, "c", "t", seconds);
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_EQ(window.shownModal, 0);
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("MiscMsgBoxTim"));
}

TEST(MiscMsgBoxAll, GivesBackTheResultTheWindowLeft) {
    FakePlatform ui;
    FakeMessageWindow window;
    // onShow stands in for a button press while the window is modal, setting the result that
    // MiscMsgBoxAll then returns.
    window.onShow = [] { Misc().messageWindowResult = 6; };
    EXPECT_EQ(MiscMsgBoxAll(window, "Question", "Continue?"), 6);
    EXPECT_EQ(window.caption, QStringLiteral("Question"));
    EXPECT_EQ(window.label1, QStringLiteral("Continue?"));
    EXPECT_FALSE(window.timer1Enabled);
    EXPECT_FALSE(ErrorIsSet());
}
