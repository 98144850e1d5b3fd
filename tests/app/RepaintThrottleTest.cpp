// A search changes the status label and the log window after every matching
// database; the windows take each change at once but paint at most once per
// interval, and nothing held back is lost.

#include "app/RepaintThrottle.h"
#include "app/FormSTATUS.h"
#include "app/LogTextEdit.h"
#include "app/WindowBoundary.h"
#include "log/LogState.h"
#include "log/LogWindowBuffer.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <utility>
#include <vector>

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

// The log buffer's batches, as a search writes them: every line is in the
// window's text at once and in order; batches that follow one another within
// the interval go into the document together, with the log font.
class LogWindowHoldsQuickBatches : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ui().log = &log;
        log.resize(400, 200);
        log.show();
        IODumpLog(); // an earlier insertion long ago: the first batch goes in at once
        WaitPastInterval();
    }

    // Writes a batch of lines of the search's width and flushes them, as a
    // search does after a few matching files.
    QString writeBatch(int first) {
        QString written;
        for (int i = first; i < first + 12; ++i) {
            const QString line = QStringLiteral(" : /corpus/d%1/run%2.mdb\t").arg(i % 10).arg(i);
            IOWriteLog(line);
            written += line + QStringLiteral("\r\n");
        }
        IODumpLog();
        return written;
    }

    // What the document itself holds, without letting held text in.
    QString documentText() const {
        return static_cast<const QTextEdit&>(log).QTextEdit::document()->toPlainText().replace(
            QLatin1Char('\n'), QStringLiteral("\r\n"));
    }

    FakePlatform fake;
    LogTextEdit log;
};

TEST_F(LogWindowHoldsQuickBatches, TheTextIsCompleteAtOnceAndTheDocumentWithinTheInterval) {
    QString expected = writeBatch(0);
    EXPECT_FALSE(log.holdingText()) << "the first batch after a quiet time goes in at once";
    EXPECT_EQ(documentText(), expected);
    for (int b = 1; b < 6; ++b) {
        expected += writeBatch(b * 12);
        ASSERT_EQ(log.textLength(), expected.size()) << "held text counts at once";
    }
    EXPECT_TRUE(log.holdingText()) << "quick batches wait for the interval";
    EXPECT_NE(documentText(), expected);
    WaitPastInterval();
    EXPECT_FALSE(log.holdingText());
    EXPECT_EQ(documentText(), expected);
    EXPECT_EQ(log.text(), expected);

    // Held text takes the log font, as every batch does.
    QTextCursor last(static_cast<const QTextEdit&>(log).QTextEdit::document());
    last.movePosition(QTextCursor::End);
    last.movePosition(QTextCursor::PreviousCharacter);
    EXPECT_TRUE(last.charFormat().fontWeight() >= QFont::Bold);
    EXPECT_EQ(last.charFormat().fontPointSize(), Log().font.size);
}

// Whatever reads, selects or trims the text, and whatever the user does in the
// window, finds every line there in order.
TEST_F(LogWindowHoldsQuickBatches, ReadingSelectingOrTouchingTheWindowPutsTheHeldTextIn) {
    const std::vector<std::pair<const char*, std::function<void()>>> reads = {
        {"text", [this] { (void)log.text(); }},
        {"selection start", [this] { (void)log.selectionStart(); }},
        {"select all", [this] { log.setSelection(0, log.textLength()); }},
        {"the document", [this] { (void)log.document(); }},
        {"a key", [this] { QTest::keyClick(&log, Qt::Key_End); }},
        {"a click", [this] { QTest::mouseClick(log.viewport(), Qt::LeftButton); }},
        {"a message box",
         [this] {
             BoxesOverCompleteLog boxes;
             boxes.boxes = &fake.messages;
             boxes.log = &log;
             boxes.show({QStringLiteral(" 3 files matching the conditions specified were found"),
                         platform::MsgIcon::Information, QStringLiteral("SearchSearch"),
                         platform::MsgButtons::Ok, 1});
         }},
    };
    for (const auto& [what, read] : reads) {
        log.clear();
        WaitPastInterval();
        QString expected = writeBatch(0);
        expected += writeBatch(12);
        ASSERT_TRUE(log.holdingText()) << what;
        read();
        EXPECT_FALSE(log.holdingText()) << what;
        EXPECT_EQ(documentText(), expected) << what;
    }
}

TEST_F(LogWindowHoldsQuickBatches, TrimmingCutsTheFrontOfTheWholeTextAndClearingDropsWhatIsHeld) {
    QString expected;
    for (int b = 0; expected.size() <= kLogTrimChunk + 500; ++b) {
        expected += writeBatch(b * 12);
    }
    ASSERT_TRUE(log.holdingText());
    // Over the buffer size: the next flush cuts the first 4000 characters of
    // the text, held ones included, then adds its batch.
    Log().bufferSize = 1000;
    expected = expected.mid(kLogTrimChunk) + writeBatch(1000);
    EXPECT_EQ(log.text(), expected);

    writeBatch(2000);
    log.clear();
    WaitPastInterval();
    EXPECT_EQ(log.text(), QString()) << "held text does not come back after clearing";
    Log().bufferSize = 512000;
}
