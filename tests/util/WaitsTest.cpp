/*
 * Tests the time and wait helpers. MiscNowInDays gives the current time as a count of days.
 * MiscDelay and MiscDelay2 let events run through the fake platform while showing the hourglass,
 * and end early when Misc().delayStop is set, which also raises the error flag.
 */
#include "util/Waits.h"

#include "support/FakePlatform.h"
#include "util/ErrorFlag.h"
#include "util/MiscState.h"

#include <gtest/gtest.h>

#include <QDateTime>

TEST(MiscNowInDays, CountsDaysFromTheEndOf1899) {
    const double now = MiscNowInDays();
    // Adding the day count as milliseconds (86,400,000 per day) to 30 December 1899 must land
    // within two seconds of the current time.
    const QDateTime back =
        QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(static_cast<qint64>(now * 86400000.0));
    EXPECT_LE(qAbs(back.secsTo(QDateTime::currentDateTime())), 2);
}

TEST(MiscDelay, ReturnsAtOnceForNoTimeWithoutTouchingThePointer) {
    FakePlatform ui;
    ui.pointer.hourglass = true;
    MiscDelay(0, MiscNowInDays());
    MiscDelay(-5, MiscNowInDays());
    EXPECT_TRUE(ui.pointer.hourglass);
    EXPECT_EQ(ui.events.count, 0);
    EXPECT_FALSE(ErrorIsSet());
}

TEST(MiscDelay, EndsWhenTheTimeHasPassed) {
    FakePlatform ui;
    // The wait began a full day ago, so one second has long passed and no event runs.
    MiscDelay(1, MiscNowInDays() - 1.0); // started a day ago
    EXPECT_EQ(ui.events.count, 0);
    EXPECT_FALSE(ui.pointer.hourglass);
    EXPECT_FALSE(ErrorIsSet());
}

// The callback runs on every event pass. On the third it checks the hourglass and sets delayStop,
// which ends an hour-long wait early.
TEST(MiscDelay, TheStopFlagEndsTheWaitWithTheErrorFlag) {
    FakePlatform ui;
    ui.events.onDoEvents = [&] {
        if (ui.events.count == 3) {
            EXPECT_TRUE(ui.pointer.hourglass) << "busy while waiting";
            Misc().delayStop = true;
        }
    };
    MiscDelay(3600, MiscNowInDays());
    EXPECT_EQ(ui.events.count, 3);
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_FALSE(ui.pointer.hourglass);
}

TEST(MiscDelay2, LetsEventsRunCountTimesUnlessStopped) {
    FakePlatform ui;
    MiscDelay2(5);
    EXPECT_EQ(ui.events.count, 5);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_FALSE(ui.pointer.hourglass);

    ui.events.count = 0;
    ui.events.onDoEvents = [&] { Misc().delayStop = ui.events.count == 2; };
    MiscDelay2(5);
    EXPECT_EQ(ui.events.count, 2);
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_FALSE(ui.pointer.hourglass);
}
