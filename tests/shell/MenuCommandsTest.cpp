/*
 * Drives the menu and status-window commands against a FakePlatform, whose log window, clipboard,
 * menus, message list and program-end record stand in for the real interface. Each test builds its
 * own FakePlatform, sets the log text and selection, and calls the commands as the menus would. It
 * then checks both the fake's recorded state and the program-wide flags the commands change.
 */
#include "shell/MenuCommands.h"
#include "data/OutputFormat.h"
#include "log/LogState.h"
#include "log/LogWindowBuffer.h"
#include "search/SearchState.h"
#include "support/FakePlatform.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

TEST(EditMenu, SelectAllThenCopyPutsTheWholeLogOnTheClipboard) {
    FakePlatform ui;
    ui.log.replaceSelection(QStringLiteral("first\r\nsecond\r\n"));
    // setSelection takes a start and a length, so this is an empty caret at offset 3; select-all
    // must widen it to the whole text before the copy.
    ui.log.setSelection(3, 0);
    MenuEditSelectAll();
    MenuEditCopy();
    EXPECT_TRUE(ui.log.focused);
    EXPECT_EQ(ui.clipboard.text(), QStringLiteral("first\r\nsecond\r\n"));
}

TEST(EditMenu, CutMovesTheSelectionAndPasteInsertsIt) {
    FakePlatform ui;
    ui.log.replaceSelection(QStringLiteral("abcdef"));
    // Start 1, length 2 selects "bc" out of "abcdef", so the cut leaves "adef".
    ui.log.setSelection(1, 2);
    MenuEditCut();
    EXPECT_EQ(ui.clipboard.text(), QStringLiteral("bc"));
    EXPECT_EQ(ui.log.text(), QStringLiteral("adef"));
    // A caret at offset 4 is the end of "adef", so the paste appends the cut text.
    ui.log.setSelection(4, 0);
    MenuEditPaste();
    EXPECT_EQ(ui.log.text(), QStringLiteral("adefbc"));
}

TEST(EditMenu, ClearAllEmptiesTheWindowButNotThePendingText) {
    FakePlatform ui;
    ui.log.replaceSelection(QStringLiteral("old\r\n"));
    // IOWriteLog only queues the text as pending. Clearing the window must not drop it, and
    // IODumpLog then writes it with a CRLF line end.
    IOWriteLog(QStringLiteral("pending"));
    MenuClearAll();
    EXPECT_TRUE(ui.log.text().isEmpty());
    IODumpLog();
    EXPECT_EQ(ui.log.text(), QStringLiteral("pending\r\n"));
}

TEST(EditMenu, PasteWithoutTextIsSkippedOutOfDebugModeAndFatalInIt) {
    FakePlatform ui;
    ui.log.replaceSelection(QStringLiteral("kept"));
    // The clipboard holds no text here, so outside debug mode the paste leaves the log untouched
    // and shows no message.
    MenuEditPaste();
    EXPECT_EQ(ui.log.text(), QStringLiteral("kept"));
    EXPECT_TRUE(ui.messages.shown.empty());
    EXPECT_FALSE(ui.program.ended);

    // With debug mode on, the same call shows a critical message and ends the program, which the
    // fake reports by throwing ProgramEnded.
    ErrorConvention().debugMode = true;
    EXPECT_THROW(MenuEditPaste(), ProgramEnded);
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Critical);
    EXPECT_TRUE(ui.messages.shown[0].text.contains(QStringLiteral("521")));
    EXPECT_TRUE(ui.program.ended);
}

TEST(OutputMenu, DebugModeAndExtendedFormatFollowTheirCheckMarks) {
    FakePlatform ui;
    MenuDebugMode();
    EXPECT_TRUE(ErrorConvention().debugMode);
    EXPECT_TRUE(ui.menus.isChecked(platform::MenuItem::DebugMode));
    MenuDebugMode();
    EXPECT_FALSE(ErrorConvention().debugMode);
    EXPECT_FALSE(ui.menus.isChecked(platform::MenuItem::DebugMode));

    // The flag follows the check mark, not its own previous value. Checked beforehand, the first
    // call unchecks the mark and clears the flag, and the second checks it and sets the flag,
    // leaving debug mode alone.
    ui.menus.setChecked(platform::MenuItem::ExtendedFormat, true);
    MenuExtendedFormat();
    EXPECT_FALSE(OutputFormat().extendedFormat);
    MenuExtendedFormat();
    EXPECT_TRUE(OutputFormat().extendedFormat);
    EXPECT_FALSE(ErrorConvention().debugMode);
}

TEST(StatusWindow, ActivationClearsTheCancelFlagAndCancelSetsIt) {
    FakePlatform ui;
    // Cancel and activation share Search().cancelFlag: cancel sets it, and activating the status
    // window clears it.
    StatusWindowCancel();
    EXPECT_TRUE(Search().cancelFlag);
    StatusWindowActivate();
    EXPECT_FALSE(Search().cancelFlag);
}
