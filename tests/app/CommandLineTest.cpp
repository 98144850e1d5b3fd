// The program's command line, run as a user would: the built program is
// started with no display at all, so an option that opened a window would
// fail instead of printing.

#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Finished {
    int exitStatus = -1;
    QString out;
    QString err;
};

// Starts `program` with `arguments` without any display or Qt platform.
Finished RunWithoutDisplay(const QString& program, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Finished run;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitStatus = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString Program() {
    return QStringLiteral(ZELM_SEARCH_EXECUTABLE);
}

struct Case {
    const char* name;
    QStringList arguments;
    int exitStatus;
    const char* stdoutHas; // empty: nothing at all on stdout
    const char* stderrHas; // empty: nothing at all on stderr
};

const Case kCases[] = {
    {"help", {QStringLiteral("--help")}, 0, "Usage: search [--help | --version]", ""},
    {"short help", {QStringLiteral("-h")}, 0, "--version  print the version and exit", ""},
    {"version", {QStringLiteral("--version")}, 0, "Zelmarin Search " ZELM_VERSION "\n", ""},
    {"short version", {QStringLiteral("-V")}, 0, "Zelmarin Search " ZELM_VERSION "\n", ""},
    {"help after a Qt option with its value",
     {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--help")},
     0,
     "Usage:",
     ""},
    {"unknown long option",
     {QStringLiteral("--frobnicate")},
     2,
     "",
     "search: unknown option '--frobnicate'\nUsage: search [--help | --version]\n"},
    {"unknown short option", {QStringLiteral("-x")}, 2, "", "unknown option '-x'"},
    {"unknown option before --help",
     {QStringLiteral("--bogus"), QStringLiteral("--help")},
     2,
     "",
     "unknown option '--bogus'"},
    {"a file name", {QStringLiteral("/tmp/run.mdb")}, 2, "", "unexpected argument '/tmp/run.mdb'"},
    {"a Qt option without its value", {QStringLiteral("-platform")}, 2, "", "unknown option"},
};

TEST(CommandLine, OptionsPrintOrFailWithoutOpeningAWindow) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Finished run = RunWithoutDisplay(Program(), c.arguments);
        EXPECT_EQ(run.exitStatus, c.exitStatus);
        if (*c.stdoutHas == '\0') {
            EXPECT_EQ(run.out, QString());
        } else {
            EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.stdoutHas))) << run.out.toStdString();
        }
        if (*c.stderrHas == '\0') {
            EXPECT_EQ(run.err, QString());
        } else {
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.stderrHas))) << run.err.toStdString();
        }
    }
}

// Installed, the program is started through a symbolic link on the PATH; it
// must still take its program directory from where the program file lies.
TEST(CommandLine, ALauncherLinkNamesItselfButShowsTheRealProgramDirectory) {
    TempDir bin;
    const QString launcher = bin.file(QStringLiteral("zelmarin-search"));
    ASSERT_TRUE(QFile::link(Program(), launcher));

    const Finished help = RunWithoutDisplay(launcher, {QStringLiteral("--help")});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("Usage: zelmarin-search [--help | --version]")));
    const QString programDirectory = QFileInfo(Program()).canonicalPath() + QLatin1Char('/');
    EXPECT_TRUE(help.out.contains(QStringLiteral("\n  ") + programDirectory + QLatin1Char('\n')))
        << help.out.toStdString();

    const Finished wrong = RunWithoutDisplay(launcher, {QStringLiteral("--nope")});
    EXPECT_EQ(wrong.exitStatus, 2);
    EXPECT_TRUE(wrong.err.startsWith(QStringLiteral("zelmarin-search: unknown option '--nope'")));
}

// Without options the program goes on to open its window: with no display
// Qt cannot, so it must not exit quietly with success as the options do.
TEST(CommandLine, WithoutOptionsTheProgramTriesToOpenItsWindow) {
    const Finished run = RunWithoutDisplay(Program(), {});
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("platform plugin"))) << run.err.toStdString();
}

} // namespace
