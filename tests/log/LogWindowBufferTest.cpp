/*
 * Tests how logged lines wait in the pending buffer and reach the fake log window and the disk
 * log. IOWriteLog adds a line with "\r\n" and flushes at once only when more than 500 characters
 * wait; otherwise IODumpLog, the timer tick, flushes. Each flush is one insertion at the end in
 * the log font. It trims the window from the front when it is over the buffer size, and it keeps
 * the pending text when the font cannot be set.
 */
#include "log/LogWindowBuffer.h"
#include "log/DiskLog.h"
#include "log/LogState.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

namespace {
// Lines of an exact length make the pending and window counts checkable to the character.
QString Line(qsizetype length) {
    return QString(length, QLatin1Char('x'));
}
} // namespace

TEST(IOWriteLog, FlushesOnlyWhenMoreThan500CharactersArePending) {
    FakePlatform ui;
    IOWriteLog(Line(498)); // 500 with the line end: the timer's job
    EXPECT_EQ(Log().pending.size(), 500);
    EXPECT_TRUE(ui.log.text().isEmpty());

    IODumpLog(); // the timer tick
    EXPECT_EQ(ui.log.text(), Line(498) + QStringLiteral("\r\n"));
    EXPECT_TRUE(Log().pending.isEmpty());

    // 499 characters plus "\r\n" make 501, one over the limit.
    IOWriteLog(Line(499)); // 501 pending: flushed at once
    EXPECT_TRUE(Log().pending.isEmpty());
    // 500 from the timer's flush plus 501 from this one.
    EXPECT_EQ(ui.log.textLength(), 500 + 501);
    EXPECT_EQ(ui.log.replaceCount, 2) << "one insertion per flush";
}

TEST(IODumpLog, DoesNothingWithNothingPending) {
    FakePlatform ui;
    IODumpLog();
    EXPECT_EQ(ui.log.replaceCount, 0);
    EXPECT_FALSE(ErrorIsSet());
}

TEST(IODumpLog, CutsExactly4000CharactersFromTheFrontWhenOverTheBufferSize) {
    FakePlatform ui;
    Log().bufferSize = 1000;
    ui.log.replaceSelection(Line(20000));
    IOWriteLog(QStringLiteral("new"));
    IODumpLog();
    // 20000 - 4000 + 5 for "new\r\n": one flush cuts 4000 once, not down to the buffer size of
    // 1000.
    EXPECT_EQ(ui.log.textLength(), 16000 + 5);
    IOWriteLog(QStringLiteral("more"));
    IODumpLog();
    // 16005 - 4000 + 6 for "more\r\n": each flush over the size cuts another 4000.
    EXPECT_EQ(ui.log.textLength(), 12000 + 5 + 6);
    EXPECT_TRUE(ui.log.text().endsWith(QStringLiteral("new\r\nmore\r\n")));
}

TEST(IODumpLog, InsertsWithTheLogFontAndLeavesTheCaretAtTheEnd) {
    FakePlatform ui;
    Log().font = {QStringLiteral("Arial"), 12, false, true, false, false};
    ui.log.replaceSelection(QStringLiteral("typed by the user"));
    ui.log.setSelection(0, 5);
    IOWriteLog(QStringLiteral("line"));
    IODumpLog();
    // The selection of the first five characters is ignored and the text goes after everything
    // typed.
    EXPECT_EQ(ui.log.text(), QStringLiteral("typed by the userline\r\n"));
    ASSERT_FALSE(ui.log.insertions.empty());
    EXPECT_EQ(ui.log.insertions.back().second, Log().font);
    EXPECT_EQ(ui.log.selectionStart(), ui.log.textLength());
    EXPECT_EQ(ui.log.selectionLength(), 0);
}

TEST(IODumpLog, KeepsThePendingTextWhenTheFontCannotBeSet) {
    FakePlatform ui;
    IOWriteLog(QStringLiteral("kept"));
    ui.log.failNextFontChange = true;
    IODumpLog();
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("IODumpLogFont"));
    // A failed font change sets the error and shows one message, but the line stays pending for
    // the next tick.
    EXPECT_EQ(Log().pending, QStringLiteral("kept\r\n"));
    IODumpLog();
    EXPECT_EQ(ui.log.text(), QStringLiteral("kept\r\n"));
}

TEST(DiskLog, ReceivesTheSameCharactersAsTheWindowAndTheTypedKeys) {
    FakePlatform ui;
    TempDir dir;
    const QString path = dir.file(QStringLiteral("run.OUT"));

    IOSendLog(65); // closed: nothing is written anywhere
    DiskLogOpen(path, true);
    IOWriteLog(QStringLiteral("first"));
    IOWriteLog(QStringLiteral("second"));
    IODumpLog();
    IOSendLog(65);
    IOSendLog(13);
    IOWriteLog(QStringLiteral("third"));
    IODumpLog();
    DiskLogClose();
    IOSendLog(66);

    // Typed key codes reach only the disk log, 65 as A and 13 as a line end; the keys sent while
    // it is closed appear nowhere.
    EXPECT_EQ(ReadAll(path), QByteArray("first\r\nsecond\r\nA\r\nthird\r\n"));
    EXPECT_EQ(ui.log.text(), QStringLiteral("first\r\nsecond\r\nthird\r\n"));
}
