// The main window's Load handler and the end of the program through
// File > Exit.

#include "MainWindowOnFake.h"

#include "app/QtPlatform.h"
#include "app/Twips.h"
#include "log/LogState.h"
#include "log/LogWindowBuffer.h"
#include "platform/ProgramFile.h"
#include "shell/ShellState.h"
#include "support/TempDir.h"
#include "util/ErrorFlag.h"

#include <QAction>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

namespace {

struct HelpMapCase {
    const char* name;
    const char* helpMap; // ZELMHELP.INI's text; none when null
    int helpContextId;
};

void PrintTo(const HelpMapCase& c, std::ostream* out) {
    *out << c.name;
}

class MainWindowLoad : public ::testing::TestWithParam<HelpMapCase>, public MainWindowOnFake {
protected:
    MainWindowLoad() {
        // The single-instance lock lives in the runtime directory; a private
        // one keeps a running program from counting as this test's twin.
        // It is taken once per process and kept to its end, as the directory.
        static const TempDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        ::chmod(runtime.path().toLocal8Bit().constData(), 0700);
        ExecutableFile().directory = programDirectory.path();
        ExecutableFile().fileName = QStringLiteral("search");
    }

    TempDir programDirectory;
};

const HelpMapCase kHelpMaps[] = {
    {"WithoutHelpMap", nullptr, 1},
    {"WithItsOwnNumber", "[Search]\r\nFormMAIN=20\r\n", 20},
    {"WithOnlyAnotherProgramsNumber", "[Orvane]\r\nFormMAIN=30\r\n", 1},
};

INSTANTIATE_TEST_SUITE_P(HelpContext, MainWindowLoad, ::testing::ValuesIn(kHelpMaps),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace

TEST_P(MainWindowLoad, StartsTheTimerCentresTheWindowAndNamesItsHelp) {
    if (GetParam().helpMap != nullptr) {
        programDirectory.write(QStringLiteral("ZELMHELP.INI"), GetParam().helpMap);
    }
    ASSERT_TRUE(form.load());
    EXPECT_TRUE(fake.messages.shown.empty());

    auto* timer = form.findChild<QTimer*>(QStringLiteral("TimerLogWindow"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);

    const QRect screen = form.screen()->geometry();
    const QRect frame = form.frameGeometry();
    EXPECT_NEAR(frame.center().x(), screen.center().x(), 2);
    EXPECT_NEAR(frame.center().y(), screen.center().y(), 2);

    EXPECT_EQ(form.property("helpFile").toString(),
              programDirectory.path() + QStringLiteral("/ZELMARIN.HLP"));
    EXPECT_EQ(form.helpContextId(), GetParam().helpContextId);
}

namespace {
// Opens a disk log from the Output menu, logs two lines and leaves through
// File > Exit with the program's real ending; reports through the exit code
// whether the disk log and the window were closed.
[[noreturn]] void LogThenExit(const QString& diskLog) {
    MainWindowOnFake shell;
    QtProgramControl program;
    platform::Platform ui = platform::ui();
    ui.program = &program;
    platform::install(ui);
    Shell().startupDone = true;
    shell.form.show();

    shell.fake.dialogs.fileResults.push_back({false, diskLog, false});
    shell.child<QAction>("menuOutputSaveToDiskLog")->trigger();
    IOWriteLog(QStringLiteral("first line"));
    IODumpLog();
    IOWriteLog(QStringLiteral("second line"));
    IODumpLog();                             // as the log timer's next tick does
    IOWriteLog(QStringLiteral("last line")); // still pending at the exit

    shell.child<QAction>("menuExit")->trigger();
    const bool closed = !DiskLog().open && !shell.form.isVisible();
    std::_Exit(closed ? 0 : 1); // no destructor may finish the job
}
} // namespace

TEST(FileExit, ClosesTheDiskLogWithAllItsTextOnDisk) {
    // The program's end cannot be undone inside this process: it runs in a
    // child, and what the child left on disk is read here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::optional<TempDir> dir;
    if (qEnvironmentVariableIsEmpty("ZELM_EXIT_TEST_DIR")) {
        dir.emplace();
        qputenv("ZELM_EXIT_TEST_DIR", dir->path().toLocal8Bit());
    }
    const QString diskLog = qEnvironmentVariable("ZELM_EXIT_TEST_DIR") + QStringLiteral("/run.OUT");
    EXPECT_EXIT(LogThenExit(diskLog), ::testing::ExitedWithCode(0), "");
    qunsetenv("ZELM_EXIT_TEST_DIR");
    EXPECT_EQ(ReadAll(diskLog), QByteArray("first line\r\nsecond line\r\nlast line\r\n"));
}
