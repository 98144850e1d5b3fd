/*
 * Tests for the help viewer and the external file viewer, run against a temporary program
 * directory. The fixture gives the executable file the name "search" in that directory and resets
 * the settings. When a test ends, the fixture restores both and closes any window named
 * HelpViewer. The help tests write help/index.html with numbered anchors and check that ShowHelp
 * and F1 in the About box open it at #context-N. They also check that a missing file is reported
 * and that the built program directory carries the real help. The file viewer test goes through
 * the real process launcher.
 */
#include "app/FormABOUT.h"
#include "app/HelpViewer.h"
#include "app/QtPlatform.h"
#include "config/Settings.h"
#include "log/LogState.h"
#include "output/CodeIO.h"
#include "platform/ProgramFile.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "util/ErrorFlag.h"

#include <QApplication>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {
class ProgramDirectoryTest : public ::testing::Test {
protected:
    // The executable file is copied before its directory and name are changed, and the destructor
    // assigns it back.
    ProgramDirectoryTest() : saved_(ExecutableFile()) {
        ExecutableFile().directory = dir.path();
        ExecutableFile().fileName = QStringLiteral("search");
        ResetSettings();
    }
    ~ProgramDirectoryTest() override {
        ExecutableFile() = saved_;
        ResetSettings();
        // Only windows named HelpViewer are closed. ShowHelp reuses its one viewer, so a viewer
        // left open would carry over into the next test.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QStringLiteral("HelpViewer")) {
                window->close();
            }
        }
    }

    FakePlatform ui;
    TempDir dir;

private:
    ProgramFile saved_;
};

// The page holds anchors context-1 and context-20, the fragments ShowHelp targets for those
// context numbers.
const QByteArray kHelpPage = "<html><body><a name=\"context-1\"></a><p>Main</p>"
                             "<a name=\"context-20\"></a><p>Twenty</p></body></html>";
} // namespace

using HelpViewer = ProgramDirectoryTest;

TEST_F(HelpViewer, OpensTheBundledHelpAtTheContextNumber) {
    dir.write(QStringLiteral("help/index.html"), kHelpPage);
    QTextBrowser* browser = ShowHelp(20);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().fileName(), QStringLiteral("index.html"));
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("context-20"));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Twenty")));
    EXPECT_TRUE(browser->window()->isVisible());
    // The second call returns the same browser and moves it to the context-1 anchor.
    EXPECT_EQ(ShowHelp(1), browser) << "one viewer window is reused";
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("context-1"));
}

TEST_F(HelpViewer, F1InTheAboutBoxUsesItsHelpContextNumber) {
    dir.write(QStringLiteral("help/index.html"), kHelpPage);
    // The section name is lower case here, while the About test writes [Search]. Both expect
    // context 20, so the section lookup ignores case.
    dir.write(QStringLiteral("ZELMHELP.INI"), "[search]\r\nFormMAIN=20\r\n");
    FormABOUT box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QTest::keyClick(&box, Qt::Key_F1);
    QTextBrowser* browser = nullptr;
    // F1 opens the viewer as a separate top-level window, so the browser is found by searching the
    // visible windows.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("HelpViewer") && window->isVisible()) {
            browser = window->findChild<QTextBrowser*>();
        }
    }
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("context-20"));
}

TEST_F(HelpViewer, AMissingHelpFileIsReported) {
    // Without a help file, ShowHelp returns null and shows one message naming the expected index
    // path.
    EXPECT_EQ(ShowHelp(1), nullptr);
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_TRUE(ui.messages.shown[0].text.contains(HelpIndexPath()));
}

TEST(HelpFiles, TheProgramDirectoryOfTheBuildHoldsTheHelp) {
    const QString binary = qEnvironmentVariable("ZELM_BINARY_DIR");
    // ZELM_BINARY_DIR is set only when running under CTest, so the test skips itself otherwise.
    if (binary.isEmpty()) {
        GTEST_SKIP() << "run through CTest";
    }
    QFile page(binary + QStringLiteral("/programdata/help/index.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray html = page.readAll();
    for (const char* part : {"name=\"context-1\"", "Save To Disk Log", "View Disk Log",
                             "Log Window Font", "Sample Name Search String", "KeV"}) {
        EXPECT_TRUE(html.contains(part)) << part;
    }
}

using FileViewer = ProgramDirectoryTest;

TEST_F(FileViewer, AViewerThatDoesNotExistIsReportedByTheRealLauncher) {
    QtProgramControl launcher;
    // The real launcher replaces the fake program control, so a missing executable fails as it
    // would for a user.
    platform::ui().program = &launcher;
    Settings().Software.UserDataDirectory = dir.mkdir(QStringLiteral("user"));
    Settings().General.FileViewer = QStringLiteral("no-such-viewer-for-search-tests");
    DiskLog().path = dir.write(QStringLiteral("run.OUT"), "logged\r\n");

    IOViewLog();
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    // The message ends with a hint that names the configured viewer, and it is titled after
    // IOViewLog.
    EXPECT_TRUE(ui.messages.shown[0].text.endsWith(
        QStringLiteral("\r\nMake sure that the file viewer executable "
                       "no-such-viewer-for-search-tests, is correctly specified.")));
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("IOViewLog"));

    ui.messages.shown.clear();
    // "true" is an existing command that starts and exits, so the second call raises no error and
    // shows no message.
    Settings().General.FileViewer = QStringLiteral("true");
    IOViewLog();
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(ui.messages.shown.empty());
    // Before launching the viewer, the disk log is copied to temp.out in the user data directory.
    EXPECT_EQ(ReadAll(dir.file(QStringLiteral("user/temp.out"))), QByteArray("logged\r\n"));
}
