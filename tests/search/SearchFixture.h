/*
 * Provides the search tests with a temporary tree of run databases written by the Jet writer, and
 * a fake platform whose criteria directory is that tree. Tests add databases, set the criteria and
 * checkboxes, then call SearchLines. SearchLines runs the search, records whether the error flag
 * was set and returns the flushed log lines, while Boxes reads back the message boxes shown.
 * OtherProcessHolds keeps a database open in a forked child so that locks can be tested across
 * processes.
 */
#pragma once
// A directory tree of run databases made with the project's Jet writer, the
// recording platform pointed at it, and the search's log lines read back.

#include "data/InstrumentTables.h"
#include "data/SampleRecord.h"
#include "jetwriter/JetWriter.h"
#include "log/LogWindowBuffer.h"
#include "platform/jet/JetEngine.h"
#include "search/CodeSEARCH.h"
#include "support/FakePlatform.h"
#include "support/PrintQString.h"
#include "support/TempDir.h"
#include "util/ErrorFlag.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace searchtest {

using jetwriter::ElementRow;
using jetwriter::RunDatabase;
using jetwriter::SampleRow;

inline RunDatabase RunOf(std::vector<ElementRow> elements, std::vector<SampleRow> samples) {
    RunDatabase run;
    run.elements = std::move(elements);
    run.samples = std::move(samples);
    return run;
}

class SearchFixture : public ::testing::Test {
public:
protected:
    void SetUp() override {
        ResetSampleState();
        ResetInstrumentTables();
        ui.criteria.dir = tree.path();
    }

public:
    // Writes a run database at `name` (sub-directories made) and returns its path.
    QString AddRun(const QString& name, const RunDatabase& run) {
        // EXPECT rather than ASSERT lets a failed write be reported while still returning the
        // path, which callers such as the lock tests keep.
        const QString path = tree.file(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        EXPECT_TRUE(jetwriter::writeRunDatabase(path, run, &error)) << error.toStdString();
        return path;
    }

    QString AddDatabase(const QString& name, const jetwriter::Database& db) {
        const QString path = tree.file(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(db.write(path)) << db.error().toStdString();
        return path;
    }

    // The checkbox map persists across searches in one test, so looping cases pass false to clear
    // earlier ticks.
    void Tick(platform::CheckBox box, bool ticked = true) { ui.criteria.checks[box] = ticked; }

    // The criteria as SearchSave leaves them.
    void Criteria(const QString& symbol, const QString& xray, short motor, const QString& crystal,
                  float kilovolts, short number, const QString& name, int optionIndex) {
        SampleRecord& sample = SearchSample();
        sample.ElementSymbol[1] = symbol;
        sample.XraySymbol[1] = xray;
        sample.MotorNumber[1] = motor;
        sample.CrystalName[1] = crystal;
        sample.KiloVolts = kilovolts;
        sample.Number = number;
        sample.Name = name;
        // optionIndex must be 0 to 3; it maps to type codes 1, 2, 3 and 0, so index 3 stores Type
        // 0 while the fake platform reports index 3.
        static constexpr short codes[] = {1, 2, 3, 0};
        sample.Type = codes[optionIndex];
        ui.criteria.sampleType = optionIndex;
    }

    // Runs the search and returns the log window's lines once flushed.
    QStringList SearchLines() {
        SearchSearch();
        // The flag is read straight after the search, before the log is flushed into the fake log
        // window.
        searchFailed = ErrorIsSet();
        IODumpLog();
        return LogLines();
    }

    QStringList LogLines() const {
        // Lines end in CRLF, so a trailing terminator leaves an empty last piece that is dropped.
        // For example, "a\r\nb\r\n" gives a and b, and an empty log gives an empty list.
        QStringList lines = ui.log.text().split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty()) {
            lines.removeLast();
        }
        return lines;
    }

    // The path as the search writes it.
    QString At(const QString& name) const { return tree.path() + u'/' + name; }

    // "title|icon|text" of every message box, in order.
    QStringList Boxes() const {
        QStringList boxes;
        for (const auto& box : ui.messages.shown) {
            const char* icon = box.icon == platform::MsgIcon::Critical      ? "critical"
                               : box.icon == platform::MsgIcon::Exclamation ? "warning"
                               : box.icon == platform::MsgIcon::Information ? "information"
                                                                            : "other";
            boxes << box.title + u'|' + QString::fromLatin1(icon) + u'|' + box.text;
        }
        return boxes;
    }

    // The text starts with a blank before the count, so 2 gives " 2 files matching...".
    static QString CountBox(int count) {
        return QStringLiteral("SearchSearch|information| %1 files matching the conditions "
                              "specified were found")
            .arg(count);
    }

    FakePlatform ui;
    TempDir tree;
    bool searchFailed = false;
};

// Another process holding a database open through the engine, shared or
// exclusively, until the holder is destroyed.
class OtherProcessHolds {
public:
    // Two pipes synchronise the processes. The child reports on ready whether its open succeeded,
    // then blocks reading release until the parent closes its end. If a pipe cannot be made, or
    // fork fails and the read on ready meets end of file, holding stays false.
    OtherProcessHolds(const QString& path, bool exclusive) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            char byte = 'n';
            // held lives until _exit, which skips destructors, so the database stays open until
            // the child process ends.
            std::unique_ptr<jet::Database> held;
            try {
                held = jet::Database::open(path, exclusive, true);
                byte = 'y';
            } catch (const jet::Error&) {
            }
            (void)!::write(ready[1], &byte, 1);
            (void)!::read(release[0], &byte, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char byte = 'n';
        (void)!::read(ready[0], &byte, 1);
        ::close(ready[0]);
        holding_ = byte == 'y';
    }
    // release must be closed first: the child is blocked reading it, so waiting before closing
    // would never return.
    ~OtherProcessHolds() {
        if (release_ >= 0) {
            ::close(release_);
        }
        if (pid_ > 0) {
            ::waitpid(pid_, nullptr, 0);
        }
    }
    OtherProcessHolds(const OtherProcessHolds&) = delete;
    OtherProcessHolds& operator=(const OtherProcessHolds&) = delete;
    bool holding() const { return holding_; }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

} // namespace searchtest
