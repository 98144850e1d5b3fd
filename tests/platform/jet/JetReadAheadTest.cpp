// Reading ahead of the opens: an open takes the bytes read ahead only when
// its file is the very version that was read; whatever happened to the file
// in between, the open sees the file as it is now. The read-ahead stays in
// its window, holds no more than its bound, and never locks or writes.
#include "JetTestSupport.h"

#include "platform/jet/ReadAhead.h"
#include "platform/jet/ReadSession.h"
#include "support/FileEvents.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Changes made to the third of five files; all but the first are made after
// the read-ahead has read it.
enum class Change { None, RewrittenInPlace, ReplacedByRename, Removed, WrittenJustBefore };

struct ReadAheadCase {
    const char* name;
    Change change;
    jetwriter::JetFormat format;
};

// The test files lie on a local disk, where the program would not read ahead.
jet::ReaderHooks quickHooks() {
    jet::ReaderHooks hooks;
    hooks.settleTime = 50ms;
    hooks.readAheadLocalFiles = true;
    return hooks;
}

std::vector<QByteArray> encoded(const QStringList& paths) {
    std::vector<QByteArray> names;
    for (const QString& path : paths)
        names.push_back(QFile::encodeName(path));
    return names;
}

class JetReadAhead : public ::testing::TestWithParam<ReadAheadCase> {
protected:
    QTemporaryDir dir;
    jet::ReadSession session{quickHooks()};
};

TEST_P(JetReadAhead, AnOpenSeesTheFileAsItIsNow) {
    const auto format = GetParam().format;
    QStringList paths;
    for (int i = 0; i < 5; ++i)
        paths << jettest::writeVersion(dir, QStringLiteral("run%1.mdb").arg(i), "PROBE", format);
    const QString subject = paths[2];
    const QString other = jettest::writeVersion(dir, QStringLiteral("other.mdb"), "OTHER", format);
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(subject).constData(), &before), 0);
    std::this_thread::sleep_for(120ms); // let the writes settle
    if (GetParam().change == Change::WrittenJustBefore) {
        ASSERT_TRUE(QFile::remove(subject) && QFile::copy(other, subject));
    }

    session.readAhead(encoded(paths));
    { EXPECT_EQ(jettest::fileTypeOf(*jettest::openOrFail(paths[0], false, &session)), "PROBE"); }
    session.readAheadPlan()->waitForWindow();

    std::this_thread::sleep_for(20ms); // a change lands on a later clock tick
    switch (GetParam().change) {
    case Change::None:
    case Change::WrittenJustBefore:
        break;
    case Change::RewrittenInPlace: {
        QFile source(other);
        QFile target(subject);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(target.open(QIODevice::ReadWrite)); // same inode, same size
        ASSERT_EQ(target.write(source.readAll()), before.st_size);
        target.close();
        jettest::setModified(subject, before.st_mtim);
        break;
    }
    case Change::ReplacedByRename:
        jettest::setModified(other, before.st_mtim);
        ASSERT_EQ(
            ::rename(QFile::encodeName(other).constData(), QFile::encodeName(subject).constData()),
            0);
        break;
    case Change::Removed:
        ASSERT_TRUE(QFile::remove(subject));
        break;
    }

    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        if (i == 2 && GetParam().change == Change::Removed) {
            EXPECT_EQ(
                jettest::errorOf([&] { jet::Database::open(subject, false, true, &session); }),
                jet::ErrFileNotFound);
            continue;
        }
        const bool changed = i == 2 && GetParam().change != Change::None;
        const QString expected = changed ? QStringLiteral("OTHER") : QStringLiteral("PROBE");
        {
            auto shared = jettest::openOrFail(paths[i], false, &session);
            ASSERT_TRUE(shared);
            EXPECT_EQ(jettest::fileTypeOf(*shared), expected);
            if (changed) {
                EXPECT_EQ(shared->ioStats().bytesReadAhead, 0u) << "stale bytes were taken";
                EXPECT_GT(shared->ioStats().bytesRead, 0u);
            } else {
                EXPECT_GT(shared->ioStats().bytesReadAhead, 0u);
                EXPECT_EQ(shared->ioStats().bytesRead, 0u) << "read again what was read ahead";
            }
        }
        auto exclusive = jettest::openOrFail(paths[i], true, &session);
        ASSERT_TRUE(exclusive);
        EXPECT_EQ(jettest::fileTypeOf(*exclusive), expected);
        EXPECT_FALSE(exclusive->openQuery(jettest::fileVersionQuery())->eof());
        session.readAheadPlan()->waitForWindow();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, JetReadAhead,
    ::testing::Values(
        ReadAheadCase{"UnchangedJet4", Change::None, jetwriter::JetFormat::Jet4},
        ReadAheadCase{"UnchangedJet3", Change::None, jetwriter::JetFormat::Jet3},
        ReadAheadCase{"RewrittenInPlace", Change::RewrittenInPlace, jetwriter::JetFormat::Jet4},
        ReadAheadCase{"ReplacedByRename", Change::ReplacedByRename, jetwriter::JetFormat::Jet4},
        ReadAheadCase{"Removed", Change::Removed, jetwriter::JetFormat::Jet4},
        ReadAheadCase{"WrittenJustBefore", Change::WrittenJustBefore, jetwriter::JetFormat::Jet4}),
    [](const auto& param) { return std::string(param.param.name); });

// Twelve files, three read ahead, 64 KiB of each: only the window's files are
// opened ahead, what is held stays within four files' bytes, a lock another
// holder has stays, and nothing is written.
TEST(JetReadAheadWindow, StaysInItsWindowAndBoundAndLeavesLocksAndBytesAlone) {
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 12; ++i)
        paths << jettest::writeVersion(
            dir, QStringLiteral("run%1.mdb").arg(i, 2, 10, QLatin1Char('0')), "PROBE");
    std::this_thread::sleep_for(120ms);
    // Another holder has the sixth file open exclusively.
    const int holder = ::open(QFile::encodeName(paths[5]).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    FileEvents events(QFile::encodeName(dir.path()));
    ASSERT_TRUE(events.watching());
    jet::ReaderHooks hooks = quickHooks();
    hooks.readAheadFiles = 3;
    hooks.readAheadBytes = 64 * 1024;
    jet::ReadSession session(hooks);
    session.readAhead(encoded(paths));
    session.readAheadPlan()->waitForWindow();
    events.collect();
    QHash<QByteArray, int> expected;
    for (int i = 1; i <= 3; ++i)
        expected.insert(QFile::encodeName(QFileInfo(paths[i]).fileName()), 1);
    EXPECT_EQ(events.opens(), expected) << "before any open, only files 1 to 3 are read ahead";

    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        if (i == 5) {
            EXPECT_EQ(
                jettest::errorOf([&] { jet::Database::open(paths[i], false, true, &session); }),
                jet::ErrFileInUse);
        } else {
            auto db = jettest::openOrFail(paths[i], false, &session);
            ASSERT_TRUE(db);
            EXPECT_EQ(jettest::fileTypeOf(*db), "PROBE");
            if (i > 0) {
                EXPECT_GT(db->ioStats().bytesReadAhead, 0u);
            }
        }
        session.readAheadPlan()->waitForWindow();
    }
    EXPECT_GT(session.readAheadPlan()->mostBytesHeld(), 0u);
    EXPECT_LE(session.readAheadPlan()->mostBytesHeld(), 4u * 64 * 1024);

    const int other = ::open(QFile::encodeName(paths[5]).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_SH | LOCK_NB), 0) << "the holder's lock was lost";
    ::close(other);
    ::close(holder);

    events.collect();
    EXPECT_TRUE(events.changes().isEmpty()) << events.changes().join(", ").toStdString();
    // Each file once by its open and, but for the first, once ahead; the
    // locked one also by the check above.
    for (int i = 0; i < 12; ++i) {
        const int opens = i == 0 ? 1 : i == 5 ? 3 : 2;
        EXPECT_EQ(events.opens().value(QFile::encodeName(QFileInfo(paths[i]).fileName())), opens)
            << paths[i].toStdString();
    }
}

// On a local disk the kernel reads ahead already: the program's own
// read-ahead leaves such files alone.
TEST(JetReadAheadWindow, LeavesFilesOnALocalDiskToTheKernel) {
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 4; ++i)
        paths << jettest::writeVersion(dir, QStringLiteral("run%1.mdb").arg(i), "PROBE");
    ASSERT_FALSE(jet::detail::onNetworkFileSystem(QFile::encodeName(dir.path())));
    std::this_thread::sleep_for(120ms);
    FileEvents events(QFile::encodeName(dir.path()));
    jet::ReaderHooks hooks;
    hooks.settleTime = 50ms;
    jet::ReadSession session(hooks);
    session.readAhead(encoded(paths));
    for (const QString& path : paths) {
        session.readAheadPlan()->waitForWindow();
        auto db = jettest::openOrFail(path, false, &session);
        ASSERT_TRUE(db);
        EXPECT_EQ(db->ioStats().bytesReadAhead, 0u);
    }
    events.collect();
    for (const QString& path : paths)
        EXPECT_EQ(events.opens().value(QFile::encodeName(QFileInfo(path).fileName())), 1);
}

// A search that ends at once (cancelled, or the first file failed) ends its
// read-ahead too, however many files are still to come.
TEST(JetReadAheadWindow, EndsWithItsSessionWhileReading) {
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 4; ++i)
        paths << jettest::writeVersion(dir, QStringLiteral("run%1.mdb").arg(i), "PROBE");
    std::this_thread::sleep_for(120ms);
    for (int round = 0; round < 20; ++round) {
        jet::ReaderHooks hooks = quickHooks();
        hooks.readAheadFiles = 3;
        jet::ReadSession session(hooks);
        session.readAhead(encoded(paths));
        if (round % 2 == 1)
            session.readAhead(encoded(paths.mid(1))); // a new list replaces the old
    }
    SUCCEED();
}

} // namespace
