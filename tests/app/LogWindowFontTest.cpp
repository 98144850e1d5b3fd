/*
 * Tests how the log window takes its font. IOLogFont reads the choice queued in the fake's
 * dialogs, stores it in Log().font and restyles the current selection and the text written after
 * it. A second test checks that the configured Courier New is drawn with a substitute family but
 * keeps its name. A third checks that the real QtDialogs font dialog opens on the font in use.
 */
#include "app/LogTextEdit.h"
#include "app/QtPlatform.h"
#include "log/LogState.h"
#include "output/CodeIO.h"
#include "support/FakePlatform.h"
#include "util/ErrorFlag.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// The character format at `position` of the log window's document.
QTextCharFormat FormatAt(const LogTextEdit& log, int position) {
    // A cursor's charFormat belongs to the character before its position, so moving to position +
    // 1 reads the format of the character at position.
    QTextCursor cursor(log.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}
} // namespace

TEST(LogWindowFont, TheChosenFontRestylesTheSelectionAndTheLaterLogText) {
    FakePlatform ui;
    LogTextEdit log;
    // IOWriteLog, IODumpLog and IOLogFont reach the window through platform::ui().log, so it must
    // be set before they run.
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

    // Position 2 lies inside the selected "before"; position 10 is the space after "the", outside
    // the selection.
    const QTextCharFormat selected = FormatAt(log, 2);
    EXPECT_TRUE(selected.fontItalic()) << "the selection took the font";
    EXPECT_EQ(selected.fontPointSize(), 14);
    const QTextCharFormat untouched = FormatAt(log, 10);
    EXPECT_FALSE(untouched.fontItalic()) << "text outside the selection kept its font";
    EXPECT_TRUE(untouched.fontWeight() >= QFont::Bold) << "the log font at start is bold";

    IOWriteLog(QStringLiteral("after"));
    IODumpLog();
    // The line "after" is read from the block before the document's last block.
    const int later = static_cast<int>(log.document()->lastBlock().previous().position());
    const QTextCharFormat written = FormatAt(log, later);
    EXPECT_TRUE(written.fontItalic());
    EXPECT_TRUE(written.fontUnderline());
    EXPECT_EQ(written.fontPointSize(), 14);
    EXPECT_EQ(written.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
}

// The demo's configured log font, "Courier New", is not installed on Debian;
// Liberation Mono (fonts-liberation2) is drawn to its metrics.
TEST(LogWindowFont, TheConfiguredCourierNewIsDrawnWithItsMetricMatchAndKeepsItsName) {
    LogTextEdit log;
    // Guards the premise: the test only shows substitution where Courier New is absent.
    ASSERT_FALSE(QFontDatabase::hasFamily(QStringLiteral("Courier New")));
    log.setSelectionFont({QStringLiteral("Courier New"), 10, true, false, false, false});
    log.replaceSelection(QStringLiteral("Sym-Xray\t    File Name"));

    const QFontInfo drawn(FormatAt(log, 2).font());
    // QFontInfo reports the family actually drawn, while the name stored with the selection stays
    // "Courier New", as checked below.
    EXPECT_EQ(drawn.family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(drawn.fixedPitch());
    EXPECT_TRUE(drawn.bold());
    log.setSelection(2, 1);
    EXPECT_EQ(log.selectionFont().name, QStringLiteral("Courier New"));
}

// QtDialogs is given a callable that returns the dialog's parent widget.
TEST(LogWindowFont, TheDialogOpensOnTheFontInUseAndOkWithoutChangesKeepsIt) {
    QWidget parent;
    QtDialogs dialogs([&parent] { return &parent; });
    QFont openedOn;
    QTimer answer;
    // fontDialog blocks in a modal dialog, so a repeating 20 ms timer polls for the active
    // QFontDialog, records the font it opened on, stops itself and accepts.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
            openedOn = dialog->currentFont();
            answer.stop();
            dialog->accept();
        }
    });
    answer.start(20);

    const platform::FontAttributes configured{
        QStringLiteral("Courier New"), 10, true, false, false, false};
    platform::FontAttributes font = configured;
    ASSERT_TRUE(dialogs.fontDialog(font));
    EXPECT_EQ(openedOn.family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(openedOn.bold());
    EXPECT_EQ(openedOn.pointSize(), 10);
    // Accepting without changes leaves every attribute as configured, including the name "Courier
    // New" rather than the drawn family.
    EXPECT_EQ(font, configured);
}
