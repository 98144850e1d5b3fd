// A search changes the status label and the log window after every matching
// database; the windows take each change at once but paint at most once per
// interval, and nothing held back is lost.

#include "app/RepaintThrottle.h"
#include "app/FormSTATUS.h"
#include "app/LogTextEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Lets events run until the throttle's interval is surely over.
void WaitPastInterval() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3 * RepaintThrottle::kInterval.count()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

} // namespace

TEST(RepaintThrottleTest, LogWindowTakesEveryBatchInOrderAndPaintsThemTogether) {
    LogTextEdit log;
    log.resize(400, 200);
    log.show();
    QString expected;
    for (int i = 0; i < 50; ++i) {
        const QString batch = QStringLiteral("line %1\r\n").arg(i);
        log.setSelection(log.textLength(), 0);
        log.replaceSelection(batch);
        expected += batch;
        // The text is in the window at once, whatever the painting does.
        ASSERT_EQ(log.text(), expected);
        ASSERT_EQ(log.selectionStart(), expected.size());
    }
    EXPECT_FALSE(log.updatesEnabled()) << "a burst of batches is painted together";
    WaitPastInterval();
    EXPECT_TRUE(log.updatesEnabled()) << "what was held back is painted";
    EXPECT_EQ(log.text(), expected);
}

TEST(RepaintThrottleTest, StatusLabelShowsTheLatestFileAndPaintsItBeforeHiding) {
    FormSTATUS status;
    status.show();
    auto* label = status.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    status.setMessage(QStringLiteral("Searching file : /a.mdb..."));
    EXPECT_TRUE(label->updatesEnabled()) << "the first change after a quiet time paints at once";
    status.setMessage(QStringLiteral("Searching file : /b.mdb..."));
    EXPECT_EQ(label->text(), QStringLiteral("Searching file : /b.mdb..."));
    EXPECT_FALSE(label->updatesEnabled());
    WaitPastInterval();
    EXPECT_TRUE(label->updatesEnabled());

    status.setMessage(QStringLiteral("Searching file : /c.mdb..."));
    status.setMessage(QStringLiteral("Searching file : /d.mdb..."));
    status.hide();
    EXPECT_TRUE(label->updatesEnabled()) << "hiding releases what was held back";
    EXPECT_EQ(label->text(), QStringLiteral("Searching file : /d.mdb..."));
}
