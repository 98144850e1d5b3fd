// Exclusive and shared opening against locks held by another process (a
// forked child), through the database itself or its ".ldb" lock file.
#include "JetTestSupport.h"
#include "platform/jet/FileLocks.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The lock a LockHolder child takes: the two Database kinds open the file through the engine, the
// Flock kinds take flock on the given path, and the Posix kinds take an fcntl lock on its first
// byte.
enum class Hold {
    DatabaseExclusive, // another engine instance has it exclusively
    DatabaseShared,    // another engine instance has it shared
    FlockExclusive,    // flock on the lock file
    FlockShared,
    PosixWrite, // fcntl write lock on the lock file
    PosixReadOnDatabase,
};

// A child process that takes the lock and keeps it until released.
class LockHolder {
public:
    // Two pipes pace the child: it writes 'y' or 'n' on ready once take has run, then blocks on
    // release. The constructor returns only after that byte arrives, so the lock is in place
    // before any open is tried. If pipe fails, pid_ stays -1 and holding() is false. If fork
    // fails, the parent's read on ready sees end of file because it closed the only write end, so
    // the byte stays 'n'.
    LockHolder(const QString& path, Hold hold) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        pid_ = ::fork();
        // The child closes the ends it does not use, so the parent's close of release[1] removes
        // the last writer and the read below can return.
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const bool ok = take(path, hold);
            const char byte = ok ? 'y' : 'n';
            (void)!::write(ready[1], &byte, 1);
            // The read returns at end of file once the parent closes release_. _exit then ends the
            // child without running static destructors or atexit handlers inherited from the
            // parent, and the exit drops every lock the child holds.
            char wait;
            (void)!::read(release[0], &wait, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        // The parent has closed the child's ends, so release_ is the only write end left and
        // closing it is what lets the child finish.
        release_ = release[1];
        char byte = 'n';
        (void)!::read(ready[0], &byte, 1);
        ::close(ready[0]);
        holding_ = byte == 'y';
    }
    ~LockHolder() { release(); }
    // Ends the child; its locks are gone when this returns.
    void release() {
        // Closing release_ ends the child's blocking read, and waitpid waits for it to exit. Both
        // handles are then reset, so a second call does nothing, such as the destructor's after an
        // explicit release.
        if (release_ >= 0)
            ::close(release_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
        release_ = -1;
        pid_ = -1;
    }
    bool holding() const { return holding_; }

private:
    static bool take(const QString& path, Hold hold) {
        // Static, so the Database and the locks it holds outlive take. The child then blocks until
        // released and never closes it.
        static std::unique_ptr<jet::Database> kept;
        const QByteArray file = QFile::encodeName(path);
        switch (hold) {
        case Hold::DatabaseExclusive:
        case Hold::DatabaseShared:
            try {
                kept = jet::Database::open(path, hold == Hold::DatabaseExclusive, true);
                return true;
            } catch (const jet::Error&) {
                return false;
            }
        case Hold::FlockExclusive:
        case Hold::FlockShared: {
            // The descriptor is left open because a flock lock lasts only while its open file
            // does, which here is until the child exits.
            const int fd = ::open(file.constData(), O_RDONLY);
            return fd >= 0 && ::flock(fd, hold == Hold::FlockExclusive ? LOCK_EX : LOCK_SH) == 0;
        }
        case Hold::PosixWrite:
        case Hold::PosixReadOnDatabase: {
            const bool write = hold == Hold::PosixWrite;
            const int fd = ::open(file.constData(), write ? O_RDWR : O_RDONLY);
            struct flock lock {};
            lock.l_type = write ? F_WRLCK : F_RDLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = 0;
            // Only one byte at offset 0 is locked. F_SETLK fails at once rather than waiting when
            // another process holds a conflicting lock.
            lock.l_len = 1;
            return fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0;
        }
        }
        return false;
    }

    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

// Each case gives one holder and the error codes jettest::errorOf should return while it holds:
// exclusiveResult for open(path, true, true) and sharedResult for open(path, false, false), where
// 0 means the open succeeded.
struct LockCase {
    const char* name;
    Hold hold;
    bool onLockFile; // the lock is on "<stem>.LDB" rather than the database
    int exclusiveResult;
    int sharedResult;
};

class JetLocks : public ::testing::TestWithParam<LockCase> {};

QByteArray digest(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QString makeRun(const QTemporaryDir& dir) {
    jetwriter::RunDatabase run;
    run.elements = {{QStringLiteral("Fe"), QStringLiteral("ka"), 1, QStringLiteral("LIF")}};
    run.samples = {{1, 15.0, 1, QStringLiteral("Iron")}};
    return jettest::writeRun(dir, run, QStringLiteral("Run.mdb"));
}

TEST_P(JetLocks, OpenSeesTheOtherHolder) {
    const LockCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = makeRun(dir);
    // The name is in upper case while the database is Run.mdb. The lock-file cases expect
    // ErrFileInUse, so the reader must find the file under this spelling.
    const QString lockFile = dir.filePath(QStringLiteral("RUN.LDB"));
    if (c.onLockFile) {
        QFile ldb(lockFile);
        ASSERT_TRUE(ldb.open(QIODevice::WriteOnly));
        ldb.write(QByteArray(64, '\0'));
    }
    // Comparing this digest with the one taken at the end requires that none of the four opens
    // changes a byte of the database.
    const QByteArray before = digest(path);
    {
        // The holder's scope ends before the checks below, and its destructor waits for the child
        // to exit.
        LockHolder holder(c.onLockFile ? lockFile : path, c.hold);
        ASSERT_TRUE(holder.holding());
        EXPECT_EQ(jettest::errorOf([&] { jet::Database::open(path, true, true); }),
                  c.exclusiveResult);
        EXPECT_EQ(jettest::errorOf([&] { jet::Database::open(path, false, false); }),
                  c.sharedResult);
    }
    // Once the other process is gone, both opens succeed.
    EXPECT_EQ(jettest::errorOf([&] { jet::Database::open(path, true, true); }), 0);
    EXPECT_EQ(jettest::errorOf([&] { jet::Database::open(path, false, false); }), 0);
    EXPECT_EQ(digest(path), before);
}

// A shared hold and a POSIX read lock on the database turn away only the exclusive open. An
// exclusive hold, whether by engine or flock, and a POSIX write lock on the lock file turn away
// both opens.
INSTANTIATE_TEST_SUITE_P(
    Holders, JetLocks,
    ::testing::Values(
        LockCase{"DatabaseHeldExclusively", Hold::DatabaseExclusive, false, jet::ErrFileInUse,
                 jet::ErrFileInUse},
        LockCase{"DatabaseHeldShared", Hold::DatabaseShared, false, jet::ErrFileInUse, 0},
        LockCase{"PosixReadLockOnDatabase", Hold::PosixReadOnDatabase, false, jet::ErrFileInUse, 0},
        LockCase{"LockFileFlockExclusive", Hold::FlockExclusive, true, jet::ErrFileInUse,
                 jet::ErrFileInUse},
        LockCase{"LockFileFlockShared", Hold::FlockShared, true, jet::ErrFileInUse, 0},
        LockCase{"LockFilePosixWriteLock", Hold::PosixWrite, true, jet::ErrFileInUse,
                 jet::ErrFileInUse}),
    [](const auto& param) { return std::string(param.param.name); });

// Nobody holds a lock on this file, so the open succeeds, and the file's contents and modification
// time must come out unchanged.
TEST(JetLockFile, StaleLockFileDoesNotBlockAndIsLeftAlone) {
    QTemporaryDir dir;
    const QString path = makeRun(dir);
    const QString lockFile = dir.filePath(QStringLiteral("run.ldb"));
    QFile ldb(lockFile);
    ASSERT_TRUE(ldb.open(QIODevice::WriteOnly));
    ldb.write("stale");
    ldb.close();
    const QDateTime modified = QFileInfo(lockFile).lastModified();
    auto db = jettest::openOrFail(path, true);
    ASSERT_TRUE(db);
    db.reset();
    QFile check(lockFile);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("stale"));
    EXPECT_EQ(QFileInfo(lockFile).lastModified(), modified);
}

TEST(JetLockFile, HeldLockFileIsSeenForAPathWithoutDirectory) {
    QTemporaryDir dir;
    makeRun(dir);
    const QString lockFile = dir.filePath(QStringLiteral("run.LdB"));
    QFile ldb(lockFile);
    ASSERT_TRUE(ldb.open(QIODevice::WriteOnly));
    ldb.close();
    // The database is then opened by the bare name Run.mdb from its own directory, so the lock
    // file must be found beside a path with no directory part.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    {
        LockHolder holder(lockFile, Hold::FlockExclusive);
        ASSERT_TRUE(holder.holding());
        EXPECT_EQ(
            jettest::errorOf([&] { jet::Database::open(QStringLiteral("Run.mdb"), true, true); }),
            jet::ErrFileInUse);
    }
    EXPECT_EQ(jettest::errorOf([&] { jet::Database::open(QStringLiteral("Run.mdb"), true, true); }),
              0);
    QDir::setCurrent(previous);
}

// A lock can outlive its descriptor's close for a moment (see lockDatabase);
// here the other process lets go during the first pause between attempts.
TEST(JetLockRetry, ALockLetGoBetweenAttemptsIsTakenAndOneKeptIsNot) {
    QTemporaryDir dir;
    const QString path = makeRun(dir);
    std::vector<int> pauses;
    {
        LockHolder holder(path, Hold::DatabaseShared);
        ASSERT_TRUE(holder.holding());
        jet::ReaderHooks hooks;
        // The hook gets the attempt number at each pause between lock attempts. Here it releases
        // the holder, and release waits for the child to exit, so the next attempt succeeds and
        // only pause 0 is recorded.
        hooks.lockRetryPause = [&](int attempt) {
            pauses.push_back(attempt);
            holder.release();
        };
        jet::ReadSession session(hooks);
        EXPECT_EQ(jettest::errorOf([&] { jet::Database::open(path, true, true, &session); }), 0);
        EXPECT_EQ(pauses, std::vector<int>{0});
    }
    pauses.clear();
    {
        LockHolder holder(path, Hold::DatabaseShared);
        ASSERT_TRUE(holder.holding());
        jet::ReaderHooks hooks;
        hooks.lockRetryPause = [&](int attempt) { pauses.push_back(attempt); };
        jet::ReadSession session(hooks);
        EXPECT_EQ(jettest::errorOf([&] { jet::Database::open(path, true, true, &session); }),
                  jet::ErrFileInUse);
        // With the lock kept, pauses 0, 1 and 2 come before the open gives up.
        EXPECT_EQ(pauses, (std::vector<int>{0, 1, 2}));
    }
}

TEST(JetLockFile, NoLockFileIsCreatedAndOwnLocksAreReleasedOnClose) {
    QTemporaryDir dir;
    const QString path = makeRun(dir);
    {
        auto first = jettest::openOrFail(path, true);
        ASSERT_TRUE(first);
        // A second open in the same process counts as another user.
        EXPECT_EQ(jettest::errorOf([&] { jet::Database::open(path, false, false); }),
                  jet::ErrFileInUse);
        // After close the process's own lock is gone, so the exclusive open succeeds.
        first->close();
        EXPECT_EQ(jettest::errorOf([&] { jet::Database::open(path, true, true); }), 0);
    }
    // Only the database is left in the directory, so opening created no lock file.
    const QStringList entries = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(entries, QStringList{QStringLiteral("Run.mdb")});
}

} // namespace
