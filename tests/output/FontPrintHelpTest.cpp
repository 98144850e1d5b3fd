/*
 * Tests the log font dialog, log printing, printer set-up and the help context lookup through the
 * recording fake platform. Each dialog's outcome is scripted on ui.dialogs: an empty fontChoices
 * queue cancels the font dialog, and the printCancels, printError and printerSetupCancels flags
 * drive the print dialogs. A cancel sets the shared error flag without a box. A failure sets it
 * and shows a box titled with the procedure's name. The help tests point ExecutableFile's
 * directory at a ZELMHELP.INI they write.
 */
#include "OutputFixture.h"
#include "log/LogState.h"
#include "output/CodeIO.h"
#include "util/ErrorFlag.h"

class LogFont : public OutputTest {};

// The chosen font goes to the current selection (the first 7 characters) and becomes the log font.
// Text written later with IOWriteLog and then flushed by IODumpLog is inserted with it, with CRLF
// added.
TEST_F(LogFont, TheChoiceRestylesTheSelectionAndAllLaterLogText) {
    ui.log.replaceSelection(QStringLiteral("earlier text"));
    ui.log.setSelection(0, 7);
    const platform::FontAttributes before = Log().font;
    const platform::FontAttributes chosen{
        QStringLiteral("DejaVu Sans Mono"), 12.4, false, true, true, true};
    ui.dialogs.fontChoices.push_back(chosen);

    IOLogFont();
    ASSERT_FALSE(ErrorIsSet());
    ASSERT_EQ(ui.dialogs.fontPresets.size(), 1u);
    EXPECT_EQ(ui.dialogs.fontPresets[0], before) << "the dialog starts from the log font";
    EXPECT_EQ(ui.log.selectionFont(), chosen);
    platform::FontAttributes expected = chosen;
    // 12.4 points is stored as 12.
    expected.size = 12; // read back as a whole number of points
    EXPECT_EQ(Log().font, expected);

    IOWriteLog(QStringLiteral("later"));
    IODumpLog();
    ASSERT_FALSE(ui.log.insertions.empty());
    EXPECT_EQ(ui.log.insertions.back().first, QStringLiteral("later\r\n"));
    EXPECT_EQ(ui.log.insertions.back().second, expected);
}

// Only the name is kept from the old font; the size 9 and the other attributes are taken from the
// choice.
TEST_F(LogFont, AnEmptyFontNameKeepsTheLogFontName) {
    ui.dialogs.fontChoices.push_back({QString(), 9, true, false, false, false});
    IOLogFont();
    ASSERT_FALSE(ErrorIsSet());
    EXPECT_EQ(Log().font.name, QStringLiteral("Courier New"));
    EXPECT_EQ(Log().font.size, 9);
}

// No font choice is queued, so the dialog cancels, yet it was still opened once with the log font
// as its preset.
TEST_F(LogFont, CancellingChangesNothingAndShowsNothing) {
    const platform::FontAttributes before = Log().font;
    IOLogFont();
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_EQ(Log().font, before);
    EXPECT_TRUE(ui.messages.shown.empty());
    EXPECT_EQ(ui.dialogs.fontPresets.size(), 1u);
}

class PrintLog : public OutputTest {};

// The empty-log check comes before the dialog, so no print request is recorded.
TEST_F(PrintLog, AnEmptyLogWindowRefusesToPrintWithoutADialog) {
    IOPrintLog();
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].text, QStringLiteral("No text in log window to print"));
    EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("IOPrintLog"));
    EXPECT_TRUE(ui.dialogs.printRequests.empty());
}

// The first call has no selection; the second selects 3 characters from position 5, so only that
// request offers selection-only printing.
TEST_F(PrintLog, OffersTheSelectionOnlyWhenTextIsSelected) {
    ui.log.replaceSelection(QStringLiteral("some log text"));
    IOPrintLog();
    ui.log.setSelection(5, 3);
    IOPrintLog();
    EXPECT_FALSE(ErrorIsSet());
    ASSERT_EQ(ui.dialogs.printRequests.size(), 2u);
    EXPECT_FALSE(ui.dialogs.printRequests[0].selectionOnly);
    EXPECT_TRUE(ui.dialogs.printRequests[1].selectionOnly);
    EXPECT_TRUE(ui.dialogs.printRequests[0].noPageNumbers);
    EXPECT_TRUE(ui.messages.shown.empty());
}

// A cancel sets the flag with no box. A printer error is shown with the Critical icon, and the
// hourglass pointer set beforehand is turned off again.
TEST_F(PrintLog, ACancelIsSilentAndAPrinterFailureIsReported) {
    ui.log.replaceSelection(QStringLiteral("text"));
    ui.dialogs.printCancels = true;
    IOPrintLog();
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_TRUE(ui.messages.shown.empty());

    ui.dialogs.printCancels = false;
    ui.dialogs.printError = QStringLiteral("Printer error");
    ui.pointer.hourglass = true;
    IOPrintLog();
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].text, QStringLiteral("Printer error"));
    EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("IOPrintLog"));
    EXPECT_FALSE(ui.pointer.hourglass);
}

// A completed set-up leaves the flag clear; a cancelled one sets it without a box.
TEST_F(PrintLog, PrinterSetUpCancelIsSilent) {
    IOPrintSetup();
    EXPECT_FALSE(ErrorIsSet());
    ui.dialogs.printerSetupCancels = true;
    IOPrintSetup();
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_TRUE(ui.messages.shown.empty());
}

class HelpContext : public OutputTest {};

// The map is read from the program directory, and its file name matches in any case. The section
// is the executable's name "search" in any case, and key names also ignore case. A missing key
// falls back to FormMAIN's number, and FormMAIN falls back to 1. A value that is no number reads
// as 0. An empty form name reads FormMAIN.
TEST_F(HelpContext, NumbersComeFromTheProgramsSectionOfTheHelpMap) {
    struct Case {
        const char* map; // empty: no ZELMHELP.INI
        const char* fileName;
        short main, about, status;
    };
    const Case cases[] = {
        {"", "ZELMHELP.INI", 1, 1, 1},
        {"[search]\r\nFormMAIN=20\r\n", "ZELMHELP.INI", 20, 20, 20},
        {"[Search]\r\nFormMAIN=20\r\nFormABOUT=35\r\n", "zelmhelp.ini", 20, 35, 20},
        {"[Search]\r\nformabout=35\r\n", "ZELMHELP.INI", 1, 35, 1},
        {"[Other]\r\nFormMAIN=20\r\n", "ZELMHELP.INI", 1, 1, 1},
        {"[Search]\r\nFormMAIN=junk\r\nFormABOUT=\r\n", "ZELMHELP.INI", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        // A new program directory each case, so an earlier case's map cannot be found.
        TempDir programDirectory;
        ExecutableFile().directory = programDirectory.path();
        if (*c.map != '\0') {
            programDirectory.write(QString::fromLatin1(c.fileName), c.map);
        }
        EXPECT_EQ(IOGetHelpContextID(QStringLiteral("FormMAIN")), c.main);
        EXPECT_EQ(IOGetHelpContextID(QStringLiteral("FormABOUT")), c.about);
        EXPECT_EQ(IOGetHelpContextID(QStringLiteral("FormSTATUS")), c.status);
        EXPECT_EQ(IOGetHelpContextID(QString()), c.main);
        EXPECT_FALSE(ErrorIsSet());
    }
    EXPECT_TRUE(ui.messages.shown.empty());
}

// The fixture's program directory is dir/program. 70000 exceeds the range of the short the lookup
// returns, so it gives 1, sets the flag and shows one box.
TEST_F(HelpContext, ANumberTooLargeForTheWindowIsAnOverflow) {
    dir.write(QStringLiteral("program/ZELMHELP.INI"), "[search]\r\nFormMAIN=70000\r\n");
    EXPECT_EQ(IOGetHelpContextID(QStringLiteral("FormMAIN")), 1);
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("IOGetHelpContextID"));
}
