// The search as a user meets it: the real main window, started through its
// start-up chain on a copy of the demo instrument, a mouse click on Search,
// and the time until the count box comes up. Beside it, in the same run and
// in turns with it, the engine's share of the same search (the walk and, for
// every listed file, the table check, the exclusive open, the File table and
// the query), and the ratio of the two; the window both painting every change
// and painting at most once per interval.
//
//   window_search_bench DIR [REPEATS] [--make=COUNT] [--only=N] [--throttled]
//                       [--programdata=PATH]
//
// DIR is searched with its sub-directories. --make=COUNT first fills it with
// COUNT small run databases (a few hundred run in reasonable time); any other
// corpus, for example one made by jet_bench_corpus, works as well.
// --only=N runs the Nth criteria set alone, --throttled only the window that
// paints every interval (both for a profiler).
// --programdata names the built demo instrument (default: the build's own).
//
// Run it on a real display server, where painting costs what it costs a
// user: bench/run_window_bench.sh starts Xvfb and openbox for it. Under
// QT_QPA_PLATFORM=offscreen nothing leaves the process and the figures miss
// the display server's share.
#include "DemoInstrument.h"
#include "EngineOnly.h"
#include "app/FormMAIN.h"
#include "app/FormSTATUS.h"
#include "app/LogTextEdit.h"
#include "app/QtPlatform.h"
#include "app/RepaintThrottle.h"
#include "app/WindowBoundary.h"
#include "jetwriter/JetWriter.h"
#include "log/LogWindowBuffer.h"
#include "platform/Boundary.h"
#include "platform/ProgramFile.h"
#include "search/CodeDIRECTORY.h"
#include "shell/ShellState.h"
#include "util/ErrorFlag.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

namespace {

// The count box ends the timed part of a search; no box is shown, so that
// the next search follows at once. Any other box is a fault of the setup.
class TimingMessageBoxes final : public platform::MessageBoxes {
public:
    platform::MsgAnswer show(const platform::MessageBox& box) override {
        if (box.title == QStringLiteral("SearchSearch") &&
            box.icon == platform::MsgIcon::Information) {
            countShownAt = clock.nsecsElapsed();
            countText = box.text;
        } else {
            std::fprintf(stderr, "unexpected box \"%s\": %s\n", qPrintable(box.title),
                         qPrintable(box.text));
        }
        return platform::MsgAnswer::Ok;
    }
    QElapsedTimer clock;
    qint64 countShownAt = -1;
    QString countText;
};

double CpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// COUNT run databases of realistic table sizes but without the bulky count
// tables, so that a few hundred are made in seconds: 4 to 19 element rows,
// 200 to 2,999 sample rows (the first fifth standards named "Sample ..."),
// in 10 sub-directories; every tenth file is no run database.
bool MakeCorpus(const QString& dir, int count) {
    static const char* const symbols[] = {"Fe", "Si", "Mg", "Ca", "Al", "Ti", "Mn", "Na"};
    static const char* const xrays[] = {"ka", "kb", "la", "lb", "ma"};
    std::mt19937 random(4321);
    for (int i = 0; i < count; ++i) {
        jetwriter::RunDatabase run;
        run.seed = static_cast<std::uint32_t>(i + 1);
        const int elements = 4 + static_cast<int>(random() % 16);
        for (int e = 0; e < elements; ++e) {
            run.elements.push_back({QString::fromLatin1(symbols[random() % 8]),
                                    QString::fromLatin1(xrays[random() % 5]),
                                    1 + static_cast<int>(random() % 5), QStringLiteral("LIF")});
        }
        const int samples = 200 + static_cast<int>(random() % 2800);
        for (int s = 0; s < samples; ++s) {
            run.samples.push_back({s < samples / 5 ? 1 : 2, 15.0, 1 + s % 300,
                                   QStringLiteral("Sample %1 grain %2").arg(s).arg(random() % 50)});
        }
        if (i % 10 == 9) {
            run.fileType = jetwriter::Value(QStringLiteral("IMAGE"));
        }
        const QString sub = QStringLiteral("%1/d%2").arg(dir).arg(i % 10);
        QDir().mkpath(sub);
        QString error;
        if (!jetwriter::writeRunDatabase(
                sub + QStringLiteral("/run%1.mdb").arg(i, 4, 10, QLatin1Char('0')), run, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
    }
    return true;
}

struct CriteriaSet {
    const char* label;
    bool element;
    const char* name;          // nullptr: the name criterion is not ticked
    bool standardNone = false; // keV 15 and standard -1, which no row has
    bool allSamples = false;   // otherwise standards only
};

// The last two both read every Sample row, one comparing names, the other
// numbers: their ratio is what a name criterion costs over a number.
const CriteriaSet kSets[] = {
    {"none ticked", false, nullptr},
    {"element Fe ka", true, nullptr},
    {"name matching nothing", false, "zzz"},
    {"name matching all", false, "Sample"},
    {"name nothing, all", false, "zzz", false, true},
    {"standard -1, all", false, nullptr, true, true},
};

// The directory list reads the chosen directory and its ancestors in the
// background; a user clicks Search once it shows them, and so does the
// benchmark: it waits until nothing has loaded for a second.
void SettleDirectoryList(FormMAIN& form) {
    QElapsedTimer quiet;
    quiet.start();
    QElapsedTimer total;
    total.start();
    if (auto* model = form.findChild<QFileSystemModel*>()) {
        QObject::connect(model, &QFileSystemModel::directoryLoaded, [&quiet] { quiet.restart(); });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [&quiet] { quiet.restart(); });
    }
    while (quiet.elapsed() < 1000 && total.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

class Bench {
public:
    Bench(FormMAIN& form, TimingMessageBoxes& boxes) : form_(form), boxes_(boxes) {}

    void select(const CriteriaSet& set) {
        form_.findChild<QAbstractButton*>(QStringLiteral("CheckElementXray"))
            ->setChecked(set.element);
        form_.findChild<QAbstractButton*>(QStringLiteral("CheckMotorCrystal"))->setChecked(false);
        form_.findChild<QAbstractButton*>(QStringLiteral("CheckKeVStandard"))
            ->setChecked(set.standardNone);
        form_.findChild<QAbstractButton*>(QStringLiteral("CheckSampleName"))
            ->setChecked(set.name != nullptr);
        form_.comboSetText(platform::Combo::Element, QStringLiteral("Fe"));
        form_.comboSetText(platform::Combo::XRay, QStringLiteral("ka"));
        form_.setText(platform::TextBox::SampleName,
                      set.name != nullptr ? QString::fromLatin1(set.name) : QString());
        form_.setText(platform::TextBox::KeV, QStringLiteral("15"));
        form_.setText(platform::TextBox::Standard,
                      set.standardNone ? QStringLiteral("-1") : QStringLiteral("14"));
        form_.selectSampleType(set.allSamples ? 3 : 0);

        query_ = jet::SampleQuery{};
        query_.elementXray = set.element;
        query_.symbol = QStringLiteral("Fe");
        query_.xray = QStringLiteral("ka");
        query_.sampleName = set.name != nullptr;
        query_.namePattern = QString::fromLatin1(set.name != nullptr ? set.name : "") + u'*';
        query_.kevStandard = set.standardNone;
        query_.kilovolts = 15;
        query_.number = static_cast<short>(set.standardNone ? -1 : 14);
        query_.allTypes = set.allSamples;
        query_.type = 1;
    }

    // Click to count box, wall clock, in seconds; -1 when no count came.
    double window(double& cpu) {
        auto* search = form_.findChild<QPushButton*>(QStringLiteral("CommandSearch"));
        boxes_.countShownAt = -1;
        const double cpuStart = CpuSeconds();
        boxes_.clock.start();
        QTest::mouseClick(search, Qt::LeftButton);
        cpu = CpuSeconds() - cpuStart;
        const qint64 shown = boxes_.countShownAt;
        // What is still pending reaches the window before the next search,
        // as the log timer would do it.
        IODumpLog();
        QApplication::processEvents();
        return shown < 0 ? -1.0 : static_cast<double>(shown) * 1e-9;
    }

    double engine(double& cpu, int& matches) {
        QElapsedTimer clock;
        const double cpuStart = CpuSeconds();
        clock.start();
        int count = 0;
        FoundFileList files;
        DirectorySearch(QStringLiteral("*.mdb"), form_.directory(), true, count, files);
        matches = EngineOnly(files, query_);
        cpu = CpuSeconds() - cpuStart;
        return static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    }

private:
    FormMAIN& form_;
    TimingMessageBoxes& boxes_;
    jet::SampleQuery query_;
};

} // namespace

int main(int argc, char** argv) {
    // The program allows one instance per user; the benchmark keeps its lock
    // to itself so that a running program does not stop it.
    // Static, so that it outlives the lock, which is released at exit.
    static QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());

    QApplication application(argc, argv);
    QStringList args = QApplication::arguments();
    int make = 0;
    int only = 0;
    bool throttledOnly = false;
    QString programData = QStringLiteral(ZELM_PROGRAMDATA_DIR);
    for (qsizetype i = args.size() - 1; i >= 1; --i) {
        if (args[i].startsWith(QStringLiteral("--make="))) {
            make = args[i].mid(7).toInt();
            args.removeAt(i);
        } else if (args[i].startsWith(QStringLiteral("--only="))) {
            only = args[i].mid(7).toInt();
            args.removeAt(i);
        } else if (args[i] == QStringLiteral("--throttled")) {
            throttledOnly = true;
            args.removeAt(i);
        } else if (args[i].startsWith(QStringLiteral("--programdata="))) {
            programData = args[i].mid(14);
            args.removeAt(i);
        }
    }
    if (args.size() < 2) {
        std::fputs("usage: window_search_bench DIR [REPEATS] [--make=COUNT] "
                   "[--only=N] [--throttled] [--programdata=PATH]\n",
                   stderr);
        return 2;
    }
    const QString dir = QDir(args[1]).absolutePath();
    const int repeats = args.size() > 2 ? std::max(1, args[2].toInt()) : 7;
    if (make > 0 && !MakeCorpus(dir, make)) {
        return 1;
    }
    QTemporaryDir programDirectory;
    if (!CopyDemoInstrument(programData, programDirectory.path())) {
        std::fprintf(stderr, "no demo instrument in %s (build the search target)\n",
                     qPrintable(programData));
        return 1;
    }
    ExecutableFile().directory = programDirectory.path();
    ExecutableFile().fileName = QStringLiteral("search");

    TimingMessageBoxes messages;
    QtServices services;
    FormMAIN form;
    FormSTATUS status;
    QtDialogs dialogs([&form] { return &form; });
    platform::install(JoinWindowBoundary(messages, form, status, dialogs, services));

    if (!form.load()) {
        return 1;
    }
    form.show();
    QElapsedTimer started;
    started.start();
    while (!Shell().startupDone && !QtProgramControl::ended() && started.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (!Shell().startupDone) {
        std::fputs("the start-up chain did not finish\n", stderr);
        return 1;
    }
    form.setDirectory(dir);
    form.findChild<QAbstractButton*>(QStringLiteral("CheckRecurse"))->setChecked(true);
    SettleDirectoryList(form);
    std::printf("platform: %s; corpus %s; medians of %d runs, window and engine in turns\n",
                qPrintable(QGuiApplication::platformName()), qPrintable(dir), repeats);
    std::printf("%-22s %-13s %9s %9s %6s %8s %8s %6s  %s\n", "criteria", "window paints",
                "engine ms", "window ms", "ratio", "eng cpu", "win cpu", "cpu r.", "count box");

    // Each window run is timed twice in turns: painting every change (as the
    // window did before it held repaints back) and painting at most once per
    // interval, with the engine run between them.
    const std::chrono::milliseconds intervals[] = {std::chrono::milliseconds(0),
                                                   RepaintThrottle::kInterval};
    Bench bench(form, messages);
    int number = 0;
    double nameNothingAll = 0;
    double standardNothingAll = 0;
    for (const CriteriaSet& set : kSets) {
        if (only != 0 && ++number != only) {
            continue;
        }
        bench.select(set);
        double cpu = 0;
        int matches = 0;
        bench.window(cpu); // warm the caches and the window
        bench.engine(cpu, matches);
        struct Series {
            std::vector<double> wall, cpu, ratio, cpuRatio;
        } series[2];
        std::vector<double> engineWall, engineCpu;
        for (int r = 0; r < repeats; ++r) {
            double windowCpu[2] = {};
            double windowWall[2] = {};
            RepaintThrottle::interval = intervals[throttledOnly ? 1 : 0];
            windowWall[0] = bench.window(windowCpu[0]);
            double e = 0;
            const double ew = bench.engine(e, matches);
            RepaintThrottle::interval = intervals[1];
            windowWall[1] = bench.window(windowCpu[1]);
            if (windowWall[0] < 0 || windowWall[1] < 0) {
                std::fprintf(stderr, "%s: the search gave no count\n", set.label);
                return 1;
            }
            engineWall.push_back(ew);
            engineCpu.push_back(e);
            for (int m = 0; m < 2; ++m) {
                series[m].wall.push_back(windowWall[m]);
                series[m].cpu.push_back(windowCpu[m]);
                series[m].ratio.push_back(windowWall[m] / ew);
                series[m].cpuRatio.push_back(windowCpu[m] / e);
            }
        }
        for (int m = throttledOnly ? 1 : 0; m < 2; ++m) {
            std::printf("%-22s %-13s %9.1f %9.1f %6.2f %8.1f %8.1f %6.2f  %s (engine: %d)\n",
                        set.label, m == 0 ? "every change" : "every 40 ms",
                        Median(engineWall) * 1e3, Median(series[m].wall) * 1e3,
                        Median(series[m].ratio), Median(engineCpu) * 1e3,
                        Median(series[m].cpu) * 1e3, Median(series[m].cpuRatio),
                        qPrintable(messages.countText), matches);
        }
        std::fflush(stdout);
        if (set.name != nullptr && set.allSamples) {
            nameNothingAll = Median(series[1].wall);
        } else if (set.standardNone) {
            standardNothingAll = Median(series[1].wall);
        }
    }
    if (nameNothingAll > 0 && standardNothingAll > 0) {
        std::printf("window, every 40 ms: name matching nothing / standard -1, all samples: %.2f\n",
                    nameNothingAll / standardNothingAll);
    }
    form.hide();
    status.hide();
    platform::install({});
    return 0;
}
