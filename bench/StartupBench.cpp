// Start-up as a user meets it: the whole program started as a process on a
// copy of the demo instrument, timed from just before it is started to the
// moment its main window is ready (the start-up chain done). The program
// reports that moment itself when ZELM_EXIT_WHEN_READY is set, and ends.
// Beside it, in turns, the same binary asked for its version ("version ms"),
// which ends before any window exists: the floor of starting the process.
//
//   startup_bench [REPEATS] [--program=PATH]... [--programdata=PATH]
//
// Several --program options time several builds in turns in one run (for
// example the program before and after a change); the default is the
// build's own.
//
// Run it on a real display server, where connecting to the display is part
// of starting: tools/with-window-manager.sh build/bench/startup_bench
#include "DemoInstrument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The demo instrument and the program beside it, as installed: the program
// finds its files in its own directory.
bool CopyProgram(const QString& program, const QString& from, const QString& to) {
    return CopyDemoInstrument(from, to) && QFile::copy(program, to + QStringLiteral("/search"));
}

// Start to ready window in seconds, or -1.
double ReadyWindow(const QString& program, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    const long long started = Now();
    process.start(program, {});
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    const QByteArray out = process.readAllStandardOutput();
    const qsizetype at = out.indexOf("ready ");
    if (at < 0) {
        std::fprintf(stderr, "no ready window: %s\n", process.readAllStandardError().constData());
        return -1;
    }
    const long long ready = out.mid(at + 6).trimmed().toLongLong();
    return static_cast<double>(ready - started) * 1e-9;
}

// Start to end of `search --version`, in seconds.
double VersionOnly(const QString& program) {
    QProcess process;
    const long long started = Now();
    process.start(program, {QStringLiteral("--version")});
    process.waitForFinished(30000);
    return static_cast<double>(Now() - started) * 1e-9;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments();
    QStringList programs;
    QString programData = QStringLiteral(ZELM_PROGRAMDATA_DIR);
    for (qsizetype i = args.size() - 1; i >= 1; --i) {
        if (args[i].startsWith(QStringLiteral("--program="))) {
            programs.prepend(args[i].mid(10));
            args.removeAt(i);
        } else if (args[i].startsWith(QStringLiteral("--programdata="))) {
            programData = args[i].mid(14);
            args.removeAt(i);
        }
    }
    if (programs.isEmpty()) {
        programs << QStringLiteral(ZELM_PROGRAMDATA_DIR "/search");
    }
    const int repeats = args.size() > 1 ? std::max(1, args[1].toInt()) : 9;

    // Each program gets its own copy of the demo instrument.
    std::vector<std::unique_ptr<QTemporaryDir>> directories;
    QStringList copies;
    for (const QString& program : programs) {
        directories.push_back(std::make_unique<QTemporaryDir>());
        if (!CopyProgram(program, programData, directories.back()->path())) {
            std::fprintf(stderr, "no demo instrument in %s or no program %s\n",
                         qPrintable(programData), qPrintable(program));
            return 1;
        }
        copies << directories.back()->path() + QStringLiteral("/search");
    }
    // The program allows one instance per user: the runs get a runtime
    // directory of their own, so that a running program does not stop them.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("ZELM_EXIT_WHEN_READY"), QStringLiteral("1"));

    for (const QString& copy : copies) {
        ReadyWindow(copy, environment); // the first start writes the program's files
    }
    const auto count = static_cast<std::size_t>(copies.size());
    std::vector<std::vector<double>> ready(count), version(count);
    for (int r = 0; r < repeats; ++r) {
        for (std::size_t p = 0; p < count; ++p) {
            const QString& copy = copies[static_cast<qsizetype>(p)];
            const double seconds = ReadyWindow(copy, environment);
            if (seconds < 0) {
                return 1;
            }
            ready[p].push_back(seconds);
            version[p].push_back(VersionOnly(copy));
        }
    }
    std::printf("medians of %d runs, the programs in turns\n", repeats);
    std::printf("%9s %9s %9s %11s  %s\n", "ready ms", "min ms", "max ms", "version ms", "program");
    for (std::size_t p = 0; p < count; ++p) {
        const auto& times = ready[p];
        std::printf("%9.1f %9.1f %9.1f %11.1f  %s\n", Median(times) * 1e3,
                    *std::min_element(times.begin(), times.end()) * 1e3,
                    *std::max_element(times.begin(), times.end()) * 1e3, Median(version[p]) * 1e3,
                    qPrintable(programs[static_cast<qsizetype>(p)]));
    }
    return 0;
}
