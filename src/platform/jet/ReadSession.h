// What one search keeps between its opens of many databases. The search
// opens every database twice back to back (shared to look for its tables,
// then exclusively to ask its query), so the second open takes over what
// the first one read: the header values, the catalog and the first pages of
// the file, kept while the file is the same unchanged version, and the
// listing of the ".ldb" lock files of its directory.
//
// Told the files it will open, in order, a session also reads the first
// bytes of the next ones ahead of their opens (see ReadAhead.h).
//
// One search owns one session and passes it to its opens; the session must
// outlive every database opened through it. It is used by one thread at a
// time (its read-ahead threads are its own). Opens without a session keep
// nothing.
#pragma once

#include <QByteArray>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace jet {

namespace detail {
class SnapshotStore;
class LockFileListings;
class ReadAhead;
} // namespace detail

// The reader's timings; tests change them, the program keeps the defaults.
struct ReaderHooks {
    // How long a file's last change must lie in the past before what is read
    // of it is kept for the next open.
    std::chrono::nanoseconds settleTime = std::chrono::seconds(2);
    // Runs between the attempts to lock a database (given the attempt number
    // from 0); when empty, a pause of a few milliseconds.
    std::function<void(int attempt)> lockRetryPause;
    // How many files past the one being opened are read ahead (none at 0),
    // by how many threads, and how much of each file (of use from the size
    // of an open's first read, kFirstReadBytes, on).
    int readAheadFiles = 8;
    int readAheadThreads = 4;
    std::size_t readAheadBytes = 128 * 1024;
    // Read ahead on local disks too (otherwise only on network file systems).
    bool readAheadLocalFiles = false;
    // Runs on a read-ahead thread after each file it read or gave up.
    std::function<void(const QByteArray& file)> readAheadFinished;
};

class ReadSession {
public:
    explicit ReadSession(ReaderHooks hooks = {});
    ~ReadSession();
    ReadSession(const ReadSession&) = delete;
    ReadSession& operator=(const ReadSession&) = delete;

    const ReaderHooks& hooks() const { return hooks_; }
    detail::SnapshotStore& snapshots() { return *snapshots_; }
    detail::LockFileListings& lockFileListings() { return *lockFileListings_; }

    // The files the session's opens will come to, in their order, by the
    // names the opens are given; replaces an earlier list.
    void readAhead(std::vector<QByteArray> files);
    // Null until readAhead() is called.
    detail::ReadAhead* readAheadPlan() { return readAhead_.get(); }

private:
    ReaderHooks hooks_;
    std::unique_ptr<detail::SnapshotStore> snapshots_;
    std::unique_ptr<detail::LockFileListings> lockFileListings_;
    std::unique_ptr<detail::ReadAhead> readAhead_;
};

} // namespace jet
