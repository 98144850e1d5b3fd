// The whole search in one process: SearchSearch over a tree of run
// databases with the log window's batching and the status window's updates,
// against the same per-file engine work without them.
//
//   search_whole_bench DIR [REPEATS] [--make=COUNT] [--walk-only]
//
// DIR is searched recursively (make one with jet_bench_corpus, or with
// --make=COUNT for a tree of COUNT small run databases in 10 x 10
// sub-directories). Figures are files per second of processor time; the difference of the two
// runs is what the log and the status window cost.
#include "EngineOnly.h"
#include "data/SampleRecord.h"
#include "jetwriter/JetWriter.h"
#include "log/LogWindowBuffer.h"
#include "platform/Boundary.h"
#include "platform/jet/JetEngine.h"
#include "search/CodeDIRECTORY.h"
#include "search/CodeSEARCH.h"
#include "util/ErrorFlag.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// A log window that keeps its text as the real one does, without drawing.
class MemoryLog final : public platform::LogWindow {
public:
    QString text() const override { return text_; }
    qsizetype textLength() const override { return text_.size(); }
    void clear() override { text_.clear(); }
    // Clamps the start into 0..length of text and the length into what remains after it, so the
    // selection never runs past the end: with 10 characters, setSelection(8, 5) keeps start 8 and
    // length 2.
    void setSelection(qsizetype start, qsizetype length) override {
        start_ = std::clamp<qsizetype>(start, 0, text_.size());
        length_ = std::clamp<qsizetype>(length, 0, text_.size() - start_);
    }
    qsizetype selectionStart() const override { return start_; }
    qsizetype selectionLength() const override { return length_; }
    QString selectedText() const override { return text_.mid(start_, length_); }
    // Leaves the caret just after the inserted text with nothing selected, so successive
    // insertions land in order one after another; each call counts as one insertion in the figure
    // printed at the end.
    void replaceSelection(const QString& text) override {
        text_.replace(start_, length_, text);
        start_ += text.size();
        length_ = 0;
        ++insertions;
    }
    void setSelectionFont(const platform::FontAttributes&) override {}
    platform::FontAttributes selectionFont() const override { return {}; }
    void focus() override {}
    int insertions = 0;

private:
    QString text_;
    qsizetype start_ = 0;
    qsizetype length_ = 0;
};

// Only Recurse and ElementXray report ticked and every text and combo is empty, so a search here
// walks sub-directories and filters on element and x-ray alone; the directory is what main stores
// in dir.
class Criteria final : public platform::CriteriaControls {
public:
    void comboClear(platform::Combo) override {}
    void comboAddItem(platform::Combo, const QString&) override {}
    int comboCount(platform::Combo) const override { return 0; }
    void comboSetListIndex(platform::Combo, int) override {}
    QString comboText(platform::Combo) const override { return {}; }
    void comboSetText(platform::Combo, const QString&) override {}
    QString text(platform::TextBox) const override { return {}; }
    void setText(platform::TextBox, const QString&) override {}
    bool isChecked(platform::CheckBox box) const override {
        return box == platform::CheckBox::Recurse || box == platform::CheckBox::ElementXray;
    }
    int sampleTypeIndex() const override { return 0; }
    void selectSampleType(int) override {}
    QString directory() const override { return dir; }
    void setDirectory(const QString& path) override { dir = path; }
    QString dir;
};

class Status final : public platform::StatusWindow {
public:
    void show() override {}
    void hide() override {}
    // Keeps only the latest message, so the status cost measured is that of the calls reaching it,
    // not of drawing.
    void setMessage(const QString& text) override { message = text; }
    QString message;
};

class Events final : public platform::Events {
public:
    // Counts calls and handles no events.
    void doEvents() override { ++count; }
    int count = 0;
};

class Pointer final : public platform::MousePointer {
public:
    void setHourglass() override {}
    void setDefault() override {}
};

class Boxes final : public platform::MessageBoxes {
public:
    // Answers Ok to every box and keeps the text of the last, which main prints as the search's
    // result.
    platform::MsgAnswer show(const platform::MessageBox& box) override {
        last = box.text;
        return platform::MsgAnswer::Ok;
    }
    QString last;
};

// Processor time of this process: on a machine shared with other work the
// wall clock says more about the neighbours than about the search.
struct CpuClock {
    using time_point = double;
    // CLOCK_PROCESS_CPUTIME_ID sums the time of all threads of this process; seconds and
    // nanoseconds become one double, e.g. 2 s and 500000000 ns give 2.5.
    static double now() {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
};

double Seconds(double d) {
    return d;
}

// File i goes to DIR/d(i%10)/e((i/10)%10)/run(i).mdb, so i = 123 lands in d3/e2; every third file
// (i%3 == 0) has Fe as its second element and the others Mg. The first failed write prints its
// error and stops, leaving the files already written.
bool MakeTree(const QString& dir, int count) {
    for (int i = 0; i < count; ++i) {
        jetwriter::RunDatabase run;
        run.seed = static_cast<std::uint32_t>(i + 1);
        run.elements = {{"Si", "ka", 1, "TAP"}, {i % 3 == 0 ? "Fe" : "Mg", "ka", 2, "LIF"}};
        for (int s = 0; s < 200; ++s) {
            // Sample types cycle 1, 2, 3, so about a third of the 200 rows have type 1.
            run.samples.push_back({1 + s % 3, 15.0, 1 + s, QStringLiteral("Sample %1").arg(s)});
        }
        run.bulkTables = 1;
        run.bulkRowsPerTable = 500;
        const QString sub = QStringLiteral("%1/d%2/e%3").arg(dir).arg(i % 10).arg((i / 10) % 10);
        QDir().mkpath(sub);
        QString error;
        if (!jetwriter::writeRunDatabase(sub + QStringLiteral("/run%1.mdb").arg(i), run, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    int make = 0;
    bool walkOnly = false;
    // Walks backwards so that removing an option does not shift the arguments still to be read;
    // what remains is DIR and the optional REPEATS.
    for (qsizetype i = args.size() - 1; i >= 1; --i) {
        if (args[i] == QStringLiteral("--walk-only")) {
            walkOnly = true;
            args.removeAt(i);
            continue;
        }
        if (args[i].startsWith(QStringLiteral("--make="))) {
            make = args[i].mid(7).toInt();
            args.removeAt(i);
        }
    }
    if (args.size() < 2) {
        std::fputs("usage: search_whole_bench DIR [REPEATS] [--make=COUNT] [--walk-only]\n",
                   stderr);
        return 2;
    }
    const QString dir = QDir(args[1]).absolutePath();
    // A REPEATS that is not a number reads as 0 and becomes 1.
    const int repeats = args.size() > 2 ? std::max(1, args[2].toInt()) : 5;
    // The tree is made before any timing, so writing it is not counted.
    if (make > 0 && !MakeTree(dir, make)) {
        return 1;
    }

    MemoryLog log;
    Criteria criteria;
    Status status;
    Events events;
    Pointer pointer;
    Boxes boxes;
    platform::Platform ui;
    ui.log = &log;
    ui.criteria = &criteria;
    ui.status = &status;
    ui.events = &events;
    ui.pointer = &pointer;
    ui.messages = &boxes;
    platform::install(ui);
    criteria.dir = dir;
    // The search sample asks for Fe ka, type 1, the same as the query built below, so both timed
    // runs look for the same rows.
    SampleRecord& sample = SearchSample();
    sample.ElementSymbol[1] = QStringLiteral("Fe");
    sample.XraySymbol[1] = QStringLiteral("ka");
    sample.Type = 1;

    int count = 0;
    FoundFileList files;
    // Each figure keeps the fastest of the repeats, starting from a value no run reaches.
    double walk = 1e9;
    auto start = CpuClock::now();
    for (int r = 0; r < repeats; ++r) {
        start = CpuClock::now();
        DirectorySearch(QStringLiteral("*.mdb"), dir, true, count, files);
        walk = std::min(walk, Seconds(CpuClock::now() - start));
    }
    std::printf("walk: %d files in %.2f ms\n", count, walk * 1e3);
    if (walkOnly) {
        return 0;
    }

    jet::SampleQuery query;
    query.elementXray = true;
    query.symbol = sample.ElementSymbol[1];
    query.xray = sample.XraySymbol[1];
    query.type = 1;

    double best = 1e9;
    double bestEngine = 1e9;
    int matches = 0;
    for (int r = 0; r < repeats; ++r) {
        start = CpuClock::now();
        SearchSearch();
        // Flushing the batched log inside the timed part counts the text still pending, which
        // would otherwise reach the log later.
        IODumpLog();
        best = std::min(best, Seconds(CpuClock::now() - start));

        start = CpuClock::now();
        // The engine gets the file list of the walk above, so its time holds no walk of its own;
        // matches keeps the last repeat's count.
        matches = EngineOnly(files, query);
        bestEngine = std::min(bestEngine, Seconds(CpuClock::now() - start));
    }
    std::printf("search: %s (%d log insertions)\n", qPrintable(boxes.last), log.insertions);
    std::printf("whole search: %.0f files/s (%.1f ms)\n", count / best, best * 1e3);
    std::printf("engine only:  %.0f files/s (%.1f ms), %d matches\n", count / bestEngine,
                bestEngine * 1e3, matches);
    // The log and status share is what the whole search spends beyond the engine and the walk:
    // whole 100 ms, engine 70 ms and walk 10 ms give 20%.
    std::printf("walk: %.1f%% of the whole search; log and status: %.1f%%\n", 100.0 * walk / best,
                100.0 * (best - bestEngine - walk) / best);
    return 0;
}
