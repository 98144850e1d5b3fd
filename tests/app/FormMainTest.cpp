/*
 * Tests for the main search window and the log control it holds. The window's layout is checked
 * against the kMainWindowLayout twips table, along with its captions, grey labels, menu access
 * keys, the Debug Mode toggle and the rule that resizes the log. The sample type options must grey
 * out the standard box, and the KeV box must select its text on focus. LogTextEdit is checked
 * through the log writing routines, which reach it via platform::install. A final test starts the
 * demo program as a child process and checks that a second in-process FormMAIN refuses to load
 * while the first holds the instance lock.
 */
#include "app/FormMAIN.h"
#include "app/DemoCopy.h"
#include "app/LogTextEdit.h"
#include "app/MainWindowLayout.h"
#include "app/SingleInstance.h"
#include "app/Twips.h"
#include "log/LogState.h"
#include "log/LogWindowBuffer.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "util/ErrorFlag.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// A missing child is reported by name while null is still returned. Callers that use the pointer
// assert first.
template <class T = QWidget> T* Child(const FormMAIN& form, const char* name) {
    auto* widget = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}
} // namespace

TEST(FormMAIN, PlacesEveryControlWhereTheLayoutSaysInTwips) {
    FormMAIN form;
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Search All Probe Databases for Specified Samples"));
    // Every entry in the layout table must match its control's geometry after twips conversion.
    for (const TwipsPlace& p : kMainWindowLayout) {
        QWidget* widget = Child(form, p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), twips::ToPixels(p.left, p.top, p.width, p.height)) << p.name;
    }
    // Only the log's top left is fixed by the layout; its size comes from the resize rule.
    EXPECT_EQ(Child(form, "TextLog")->pos(), twips::ToPixels(0, 2880, 1, 1).topLeft());
}

TEST(FormMAIN, ShowsTheCaptionsGreyLabelsAndBoxOnlyCheckBoxes) {
    FormMAIN form;
    const std::pair<const char*, const char*> captions[] = {
        {"Label1", "Element"},
        {"Label2", "X-Ray Line"},
        {"Label3", "Motor"},
        {"Label5", "Crystal"},
        {"Label4", "KeV"},
        {"Label6", "Standard"},
        {"Label7", "Sample Name Search String"},
    };
    for (const auto& [name, caption] : captions) {
        auto* label = Child<QLabel>(form, name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromLatin1(caption));
        // Every caption except Label7 must have the grey C0C0C0 background.
        const bool grey = QByteArray(name) != "Label7";
        EXPECT_EQ(label->palette().color(QPalette::Window) == QColor(0xC0, 0xC0, 0xC0), grey)
            << name;
    }
    // The four checkboxes that pair fields carry no caption of their own.
    for (const char* name :
         {"CheckElementXray", "CheckMotorCrystal", "CheckKeVStandard", "CheckSampleName"}) {
        EXPECT_TRUE(Child<QCheckBox>(form, name)->text().isEmpty()) << name;
    }
    EXPECT_EQ(Child<QCheckBox>(form, "CheckRecurse")->text(),
              QStringLiteral("Search Sub-Directories"));
    EXPECT_EQ(Child<QPushButton>(form, "CommandSearch")->text(), QStringLiteral("Search"));
    const char* options[] = {"Standard", "Unknown", "Wavescan", "All Samples"};
    for (int i = 0; i < 4; ++i) {
        // The four option buttons are named by index in parentheses, from 0 to 3.
        const QByteArray name = QStringLiteral("OptionSampleType(%1)").arg(i).toLatin1();
        EXPECT_EQ(Child<QRadioButton>(form, name.constData())->text(),
                  QString::fromLatin1(options[i]));
    }
}

TEST(FormMAIN, HasTheMenusWithTheirAccessKeys) {
    FormMAIN form;
    const std::pair<const char*, const char*> items[] = {
        {"menuExit", "E&xit"},
        {"menuEditCut", "Cu&t"},
        {"menuEditCopy", "&Copy"},
        {"menuEditPaste", "&Paste"},
        {"menuEditSelectAll", "&Select All"},
        {"menuClearAll", "Clear &All"},
        {"menuOutputLogWindow", "Log &Window Font"},
        {"menuOutputDebugMode", "&Debug Mode"},
        {"menuOutputExtendedFormat", "&Extended Format"},
        {"menuOutputSaveToDiskLog", "&Save To Disk Log"},
        {"menuOutputViewDiskLog", "&View Disk Log"},
        {"menuHelpAbout", "&About Search"},
    };
    for (const auto& [name, caption] : items) {
        auto* action = form.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_EQ(action->text(), QString::fromLatin1(caption));
    }
}

TEST(FormMAIN, DebugModeMenuTwiceReturnsToItsFirstState) {
    FakePlatform fake;
    FormMAIN form;
    // The current platform is copied and only its menus are pointed at the form, so toggling debug
    // mode updates this form's menu check.
    platform::Platform ui = platform::ui();
    ui.menus = &form;
    platform::install(ui);
    auto* item = form.findChild<QAction*>(QStringLiteral("menuOutputDebugMode"));
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(ErrorConvention().debugMode);
    // A second trigger must clear both the menu check and the debug flag.
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(ErrorConvention().debugMode);
}

TEST(FormMAIN, LogWindowFillsTheRestOfTheWindowUnlessTooSmall) {
    FormMAIN form;
    form.show();
    QWidget* log = Child(form, "TextLog");
    QWidget* client = form.centralWidget();

    // The client is 12000 by 6000 twips: the log must take its full width and reach its last pixel
    // row, since bottom() is height minus 1.
    client->resize(twips::ToPixelsX(12000), twips::ToPixelsY(6000));
    form.applyResizeRule();
    EXPECT_EQ(log->width(), client->width());
    EXPECT_EQ(log->geometry().bottom(), client->height() - 1);

    const QSize before = log->size();
    // 2000 twips is above the log's top at 2880, so a fill would give a negative height. The rule
    // must leave the old height in place.
    client->resize(client->width(), twips::ToPixelsY(2000)); // above the log's top
    form.applyResizeRule();
    EXPECT_EQ(log->height(), before.height());
}

TEST(FormMAIN, UnknownAndWavescanGreyOutTheStandardNumber) {
    FormMAIN form;
    form.show();
    auto* standard = Child<QLineEdit>(form, "TextStandard");
    // Each pair is an option index and whether the standard box is enabled afterwards: Unknown (1)
    // and Wavescan (2) disable it, Standard (0) and All Samples (3) enable it.
    const std::pair<int, bool> clicks[] = {{1, false}, {0, true}, {2, false}, {3, true}};
    for (const auto& [index, enabled] : clicks) {
        const QByteArray name = QStringLiteral("OptionSampleType(%1)").arg(index).toLatin1();
        auto* option = Child<QRadioButton>(form, name.constData());
        // The click lands 6 pixels from the left at half height, on the button's indicator.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        EXPECT_EQ(standard->isEnabled(), enabled) << index;
    }
}

TEST(FormMAIN, TheKeVBoxSelectsItsTextOnFocusAndTheOthersDoNot) {
    FormMAIN form;
    form.show();
    // The window is made active so that setFocus delivers focus-in events.
    QApplication::setActiveWindow(&form);
    auto* keV = Child<QLineEdit>(form, "TextKeV");
    auto* standard = Child<QLineEdit>(form, "TextStandard");
    keV->setText(QStringLiteral(" 15"));
    standard->setText(QStringLiteral(" 14"));
    standard->deselect();
    keV->deselect();

    standard->setFocus();
    // The short wait lets any selection deferred by the focus change run before it is checked.
    QTest::qWait(20);
    EXPECT_FALSE(standard->hasSelectedText());
    keV->setFocus();
    QTest::qWait(20);
    // The KeV box selects all of its text, leading blank included.
    EXPECT_EQ(keV->selectedText(), QStringLiteral(" 15"));
}

TEST(LogTextEdit, CountsLineEndsAsTwoCharactersLikeTheTextWrittenToIt) {
    FakePlatform fake;
    LogTextEdit log;
    platform::Platform ui = platform::ui();
    ui.log = &log;
    platform::install(ui);

    // Writes are held until IODumpLog sends them to the installed log control, each ending with CR
    // LF.
    IOWriteLog(QStringLiteral("first"));
    IOWriteLog(QStringLiteral("second"));
    IODumpLog();
    EXPECT_EQ(log.text(), QStringLiteral("first\r\nsecond\r\n"));
    // "first" plus CR LF is 7 characters, and "second" plus CR LF is 8, giving 15. The caret is
    // left at the end.
    EXPECT_EQ(log.textLength(), 15);
    EXPECT_EQ(log.selectionStart(), 15);

    // Offset 7 is just past the first CR LF, so 6 characters give "second". This shows each line
    // end counts as two characters.
    log.setSelection(7, 6);
    EXPECT_EQ(log.selectedText(), QStringLiteral("second"));
    log.setSelection(0, 7);
    EXPECT_EQ(log.selectedText(), QStringLiteral("first\r\n"));
    // Replacing the first 7 characters with nothing deletes the whole first line and its CR LF.
    log.replaceSelection(QString());
    EXPECT_EQ(log.text(), QStringLiteral("second\r\n"));
}

TEST(LogTextEdit, TextAddedAtTheCaretTakesTheLogFont) {
    FakePlatform fake;
    LogTextEdit log;
    platform::Platform ui = platform::ui();
    ui.log = &log;
    platform::install(ui);

    // The log font is set before writing, so the dumped text takes it. Reading the selection at
    // offset 2 returns those attributes.
    Log().font = {QStringLiteral("DejaVu Sans Mono"), 14, false, true, true, false};
    IOWriteLog(QStringLiteral("styled"));
    IODumpLog();
    log.setSelection(2, 1);
    const platform::FontAttributes font = log.selectionFont();
    EXPECT_EQ(font.size, 14);
    EXPECT_FALSE(font.bold);
    EXPECT_TRUE(font.italic);
    EXPECT_TRUE(font.underline);
}

TEST(SingleInstance, ASecondStartShowsTheMessageAndLeavesTheFirstRunning) {
    // The first instance runs in a copy of the demo program directory: it is
    // killed in the middle of its first start, which must not spoil the demo.
    const QStringList demoBefore = DirectoryListing(BuiltProgramDirectory());
    TempDir programDirectory;
    TempDir scratch;
    const QString program = CopyDemoProgram(programDirectory);
    const QProcessEnvironment environment = ProgramEnvironment(scratch);
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    // The test process uses the same runtime directory as the child, so the second instance below
    // looks for the lock where the first one put it.
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());

    QProcess first;
    QProcessEnvironment offscreen = environment;
    // The child runs on the offscreen platform, so it needs no display.
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    first.setProcessEnvironment(offscreen);
    first.start(program);
    ASSERT_TRUE(first.waitForStarted());
    const QString lockFile = runtime + QStringLiteral("/zelmarin-search.lock");
    // The loop polls up to 200 times at 25 ms, about 5 seconds, for the child to create its lock
    // file.
    for (int i = 0; i < 200 && !QFile::exists(lockFile); ++i) {
        QTest::qWait(25);
    }
    ASSERT_TRUE(QFile::exists(lockFile));

    FakePlatform fake;
    FormMAIN second;
    // load() returns false for the second instance and shows exactly one exclamation message
    // titled SEARCH. It also sets the error flag while the child keeps running.
    EXPECT_FALSE(second.load());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text,
              QStringLiteral("SEARCH is already running, click OK, then type <ctrl> <esc> for the "
                             "Task Manager and select SEARCH.EXE from the Task List"));
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("SEARCH"));
    EXPECT_EQ(fake.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
    // The child is killed mid-start in its own copy, so the built demo directory's listing must be
    // unchanged.
    EXPECT_EQ(DirectoryListing(BuiltProgramDirectory()), demoBefore);
}
