// The program as a user meets it: started from a fresh copy of the demo
// program directory on a display with a real window manager, driven with the
// mouse and keyboard from outside (xdotool), its boxes read with Ctrl+C.
// Run by tools/with-window-manager.sh.

#include "app/DemoCopy.h"
#include "support/TempDir.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr int kPatience = 20000; // ms; a loaded machine is slow to map windows

QString Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(10000)) {
        xdotool.kill();
        xdotool.waitForFinished();
        ADD_FAILURE() << "xdotool hung: " << arguments.join(QLatin1Char(' ')).toStdString();
        return {};
    }
    return QString::fromLocal8Bit(xdotool.readAllStandardOutput()).trimmed();
}

// The visible windows whose title is `title`.
QStringList Windows(const QString& title) {
    const QString found = Xdotool(
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
         QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')});
    return found.isEmpty() ? QStringList() : found.split(QLatin1Char('\n'));
}

// Waits until the window manager has given the activation to a window of
// the program titled `title`, as it does with every window the program opens,
// and returns that window.
QString WaitForActiveWindow(const QProcess& program, const QString& title) {
    QDeadlineTimer deadline(kPatience);
    QString active;
    QString activeTitle;
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
        active = Xdotool({QStringLiteral("getactivewindow")});
        activeTitle =
            active.isEmpty() ? QString() : Xdotool({QStringLiteral("getwindowname"), active});
        if (activeTitle == title) {
            return active;
        }
        QTest::qWait(100);
    }
    ADD_FAILURE() << "no window \"" << title.toStdString() << "\" became active; \""
                  << activeTitle.toStdString() << "\" is; the program "
                  << (program.state() == QProcess::Running
                          ? std::string("runs")
                          : "ended with " + std::to_string(program.exitCode()));
    return {};
}

// Asks the window manager to make `window` the active one, and waits until
// it is.
void Activate(const QString& window) {
    QDeadlineTimer deadline(5000);
    while (Xdotool({QStringLiteral("getactivewindow")}) != window) {
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "the window manager did not activate window " << window.toStdString()
                          << "; the active one is "
                          << Xdotool({QStringLiteral("getactivewindow"),
                                      QStringLiteral("getwindowname")})
                                 .toStdString();
            return;
        }
        Xdotool({QStringLiteral("windowactivate"), window});
        QTest::qWait(100);
    }
}

// Makes `window` the active one, then types `keys` into it.
void Type(const QString& window, const QStringList& keys) {
    Activate(window);
    Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} +
            keys);
}

// What Ctrl+C in the box copies.
QString CopyBox(const QString& box) {
    QGuiApplication::clipboard()->clear();
    Type(box, {QStringLiteral("ctrl+c")});
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        const QString text = QGuiApplication::clipboard()->text();
        if (!text.isEmpty()) {
            return text;
        }
        QTest::qWait(100);
    }
    return {};
}

// Clicks the main window's control at the given place of its layout (twips,
// the client area's width being 11055 twips and its height 5055).
void Click(const QString& window, double left, double top) {
    const QString geometry =
        Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    const QRegularExpression size(QStringLiteral("WIDTH=(\\d+)\\s+HEIGHT=(\\d+)"));
    const QRegularExpressionMatch match = size.match(geometry);
    ASSERT_TRUE(match.hasMatch()) << geometry.toStdString();
    const double scale = match.captured(1).toDouble() / 11055.0;
    const double menuBar = match.captured(2).toDouble() - 5055.0 * scale;
    Activate(window);
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
             QString::number(qRound(left * scale)), QString::number(qRound(menuBar + top * scale)),
             QStringLiteral("click"), QStringLiteral("1")});
}

class Program {
public:
    explicit Program(const TempDir& scratch) : program_(CopyDemoProgram(directory_)) {
        process_.setProcessEnvironment(ProgramEnvironment(scratch));
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~Program() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    const TempDir& directory() const { return directory_; }
    QProcess& process() { return process_; }
    void start() {
        process_.start(program_);
        ASSERT_TRUE(process_.waitForStarted(kPatience));
    }

    // File > Exit from the keyboard; the program must then end by itself.
    void exitFromFileMenu(const QString& mainWindow) {
        Type(mainWindow, {QStringLiteral("alt+f"), QStringLiteral("x")});
        EXPECT_TRUE(process_.waitForFinished(kPatience)) << "File > Exit did not end the program";
        EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process_.exitCode(), 0);
    }

private:
    TempDir directory_;
    QString program_;
    QProcess process_;
};

const QString kMainTitle = QStringLiteral("Search All Probe Databases for Specified Samples");
} // namespace

TEST(EndToEnd, AFirstStartOnTheDemoSearchesAndReportsTheCount) {
    TempDir scratch;
    Program program(scratch);
    program.start();
    const QString main = WaitForActiveWindow(program.process(), kMainTitle);
    ASSERT_FALSE(main.isEmpty());
    // The first start fills UserData with the demo databases; the criteria
    // are ready once the created data files are there.
    QDeadlineTimer started(kPatience);
    while (!QFile::exists(program.directory().file(QStringLiteral("DETECTORS.DAT"))) &&
           !started.hasExpired()) {
        QTest::qWait(100);
    }
    QTest::qWait(500);

    Click(main, 8640 + 2175 / 2.0, 360 + 735 / 2.0); // Search
    const QString box = WaitForActiveWindow(program.process(), QStringLiteral("SearchSearch"));
    ASSERT_FALSE(box.isEmpty());
    const QString copied = CopyBox(box);
    EXPECT_TRUE(copied.contains(QStringLiteral("\n 2 files matching the conditions specified "
                                               "were found\n")))
        << copied.toStdString();
    Type(box, {QStringLiteral("Return")});

    program.exitFromFileMenu(main);
}

TEST(EndToEnd, AFailedCriteriaFillShowsItsBoxOnceAndLeavesAUsableWindow) {
    TempDir scratch;
    Program program(scratch);
    // The user data directory names a plain file: the configuration accepts
    // it, filling the criteria cannot show it in the directory list.
    const QString notADirectory = scratch.write(QStringLiteral("not-a-directory"), "x");
    QByteArray text = ReadAll(program.directory().file(QStringLiteral("ZELMARIN.INI")));
    const QByteArray lineEnd = text.contains("\r\n") ? "\r\n" : "\n";
    text.replace("[Software]" + lineEnd, "[Software]" + lineEnd + "UserDataDirectory=" +
                                             notADirectory.toLocal8Bit() + lineEnd);
    program.directory().write(QStringLiteral("ZELMARIN.INI"), text);

    program.start();
    auto closeTheFailureBoxOnce = [&] {
        const QString box = WaitForActiveWindow(program.process(), QStringLiteral("SearchLoad"));
        ASSERT_FALSE(box.isEmpty());
        Type(box, {QStringLiteral("Return")});
        // The window manager hands the activation back to the main window;
        // that must not bring the box back.
        QTest::qWait(2000);
        EXPECT_TRUE(Windows(QStringLiteral("SearchLoad")).isEmpty())
            << "the box came back after it was closed";
        EXPECT_EQ(program.process().state(), QProcess::Running);
    };
    closeTheFailureBoxOnce();
    const QStringList mains = Windows(kMainTitle);
    ASSERT_EQ(mains.size(), 1);
    const QString& main = mains.constFirst();

    // Another application takes the activation and the user comes back: no
    // move between the program's own windows, so the start is not tried again.
    {
        QWidget otherApplication;
        otherApplication.setWindowTitle(QStringLiteral("Another application"));
        otherApplication.show();
        ASSERT_FALSE(WaitForActiveWindow(program.process(), QStringLiteral("Another application"))
                         .isEmpty());
        Activate(main);
        QTest::qWait(2000);
        EXPECT_TRUE(Windows(QStringLiteral("SearchLoad")).isEmpty())
            << "coming back from another application tried the start again";
    }

    // The window is usable: Help > About opens the About box, and closing it
    // is a move between the program's windows, which tries the start again.
    Type(main, {QStringLiteral("alt+h"), QStringLiteral("a")});
    QString about;
    QDeadlineTimer opened(kPatience);
    while (!opened.hasExpired() && (about.isEmpty() || about == main)) {
        QTest::qWait(100);
        about = Xdotool({QStringLiteral("getactivewindow")});
    }
    ASSERT_NE(about, main) << "Help > About opened no window";
    Type(about, {QStringLiteral("Return")});
    closeTheFailureBoxOnce();

    program.exitFromFileMenu(main);
}
