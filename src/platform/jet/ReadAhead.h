// Reading the next databases' first bytes while the search works on the
// current one. On a file server every read is a round trip. The search's own
// opens, locks and closes must stay its own and in order, but the bytes it
// reads first from every database (the header, the catalog, the table
// definitions and the first data pages all lie near the start) can be fetched
// beforehand, by a few threads at once, so that their round trips overlap.
//
// The rules:
// - Only the files the search is going to open are read, in its order, at
//   most `window` files past the one it opens now, and at most `bytesPerFile`
//   of each: what is held stays below (window + 1) x bytesPerFile.
// - Only files on a network file system are read ahead (NFS, SMB, FUSE and
//   the like). On a local disk the kernel's own read-ahead and page cache
//   already answer the search's reads at memory speed, and the extra opens
//   would only cost time.
// - A file is opened read-only and never locked; nothing else is done with
//   it, and it is closed as soon as its bytes are in.
// - The bytes go to an open only when the open's own file is the version
//   that was read (the identity of the reopen snapshot), and that version's
//   last change had settled before it was read. Otherwise, and when a read
//   ahead failed in any way, the open reads the file itself, as it does
//   without read-ahead: what the search reports cannot differ.
// - An open that comes to a file still waiting for its read ahead reads it
//   itself; one whose file is being read waits for those bytes.
// - Destroying the read-ahead waits for the reads under way (at most one per
//   thread) and drops the rest.
#pragma once

#include "platform/jet/FileIdentity.h"

#include <QByteArray>
#include <QHash>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace jet::detail {

// The first bytes of one version of a file; all of it when it is short.
struct ReadAheadBytes {
    FileIdentity identity;
    std::vector<std::uint8_t> bytes;
};
using ReadAheadBytesRef = std::shared_ptr<const ReadAheadBytes>;

struct ReadAheadSettings {
    int window = 8;
    int threads = 4;
    std::size_t bytesPerFile = 128 * 1024;
    std::chrono::nanoseconds settleTime = std::chrono::seconds(2);
    bool localFilesToo = false; // tests read ahead on the local disk they have
    std::function<void(const QByteArray& file)> finished; // on the reading thread
};

// Whether `directory` lies on a file system whose every request is a round
// trip to another machine or process; false when that cannot be told.
bool onNetworkFileSystem(const QByteArray& directory);

// Reads `bytesPerFile` from the start of `file` without locking it; null when
// it is no regular file, cannot be read, changed while it was read, or had
// changed within `settleTime` before.
ReadAheadBytesRef readFileStart(const QByteArray& file, std::size_t bytesPerFile,
                                std::chrono::nanoseconds settleTime);

class ReadAhead {
public:
    // `files` in the order they will be opened, as the open is given them.
    ReadAhead(const ReadAheadSettings& settings, std::vector<QByteArray> files);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Called by the open of `file`, once it knows the version it opened:
    // moves the window on to this file and returns what was read ahead of
    // that version, or null.
    ReadAheadBytesRef take(const QByteArray& file, const FileIdentity& identity);

    // Waits until every file of the window has been read or given up; for
    // tests and benchmarks that need the reads done before an open.
    void waitForWindow();

    // The most bytes held at once so far, and the bytes held now.
    std::size_t mostBytesHeld() const;
    std::size_t bytesHeld() const;

private:
    enum class State : std::uint8_t { Waiting, Reading, Read, Dropped };
    struct Entry {
        State state = State::Waiting;
        int directory = 0; // in directories_
        ReadAheadBytesRef bytes;
    };
    // Where a directory lies; a thread finds out the first time it comes to
    // one, and files on a local disk are not even looked at after that.
    enum class Place : std::uint8_t { Unknown, Local, Network };
    struct Directory {
        QByteArray path;
        Place place = Place::Unknown;
    };

    void work();
    // The next file a thread may read, or -1; with the lock held.
    int nextToRead() const;
    bool windowSettled() const;
    int lastInWindow() const;
    void moveTo(int position);
    void release(Entry& entry);

    const ReadAheadSettings settings_;
    const std::vector<QByteArray> files_;
    QHash<QByteArray, int> indexOf_;

    mutable std::mutex mutex_;
    std::condition_variable toRead_;   // a file came into the window, or the end
    std::condition_variable readDone_; // a file was read or given up
    std::vector<Entry> entries_;
    std::vector<Directory> directories_;
    int position_ = 0; // the file opened last; the window lies after it
    bool stopping_ = false;
    std::size_t bytesHeld_ = 0;
    std::size_t mostBytesHeld_ = 0;
    std::vector<std::thread> threads_;
};

} // namespace jet::detail
