// What one search keeps between its opens of many databases. The search
// opens every database twice back to back (shared to look for its tables,
// then exclusively to ask its query), so the second open takes over what
// the first one read: the header values, the catalog and the first pages of
// the file, kept while the file is the same unchanged version, and the
// listing of the ".ldb" lock files of its directory.
//
// One search owns one session and passes it to its opens; the session must
// outlive every database opened through it. It is used by one thread at a
// time. Opens without a session keep nothing.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace jet {

namespace detail {
class SnapshotStore;
class LockFileListings;
} // namespace detail

// The reader's timings; tests change them, the program keeps the defaults.
struct ReaderHooks {
    // How long a file's last change must lie in the past before what is read
    // of it is kept for the next open.
    std::chrono::nanoseconds settleTime = std::chrono::seconds(2);
    // Runs between the attempts to lock a database (given the attempt number
    // from 0); when empty, a pause of a few milliseconds.
    std::function<void(int attempt)> lockRetryPause;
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

private:
    ReaderHooks hooks_;
    std::unique_ptr<detail::SnapshotStore> snapshots_;
    std::unique_ptr<detail::LockFileListings> lockFileListings_;
};

} // namespace jet
