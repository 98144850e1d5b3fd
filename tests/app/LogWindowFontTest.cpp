#include "app/LogTextEdit.h"
#include "output/CodeIO.h"
#include "output/LogState.h"
#include "support/FakePlatform.h"
#include "util/ErrorFlag.h"

#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {
// The character format at `position` of the log window's document.
QTextCharFormat FormatAt(const LogTextEdit& log, int position) {
    QTextCursor cursor(log.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}
} // namespace

TEST(LogWindowFont, TheChosenFontRestylesTheSelectionAndTheLaterLogText) {
    FakePlatform ui;
    LogTextEdit log;
    platform::ui().log = &log;

    IOWriteLog(QStringLiteral("before the change"));
    IODumpLog();
    log.setSelection(0, 6); // "before"
    ui.dialogs.fontChoices.push_back(
        {QStringLiteral("DejaVu Serif"), 14, false, true, true, false});
    IOLogFont();
    ASSERT_FALSE(ErrorIsSet());
    EXPECT_EQ(Log().font.name, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Log().font.size, 14);
    EXPECT_FALSE(Log().font.bold);
    EXPECT_TRUE(Log().font.italic);
    EXPECT_TRUE(Log().font.underline);

    const QTextCharFormat selected = FormatAt(log, 2);
    EXPECT_TRUE(selected.fontItalic()) << "the selection took the font";
    EXPECT_EQ(selected.fontPointSize(), 14);
    const QTextCharFormat untouched = FormatAt(log, 10);
    EXPECT_FALSE(untouched.fontItalic()) << "text outside the selection kept its font";
    EXPECT_TRUE(untouched.fontWeight() >= QFont::Bold) << "the log font at start is bold";

    IOWriteLog(QStringLiteral("after"));
    IODumpLog();
    const int later = static_cast<int>(log.document()->lastBlock().previous().position());
    const QTextCharFormat written = FormatAt(log, later);
    EXPECT_TRUE(written.fontItalic());
    EXPECT_TRUE(written.fontUnderline());
    EXPECT_EQ(written.fontPointSize(), 14);
    EXPECT_EQ(written.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
}
