/*
 * Reads the first bytes of the files a search will open next, on a few worker threads, and hands
 * them to the opens in order. The constructor indexes the file list, groups the files by directory
 * and starts the threads. In work(), each thread picks the next waiting file in the window after
 * position_, reads it with readFileStart when its directory lies on a network file system, and
 * stores the bytes. Each open calls take(), which moves position_ forward, releases the earlier
 * entries, wakes threads for the files that enter the window, and then waits for its own file's
 * read. All shared state sits under mutex_: toRead_ wakes the readers, and readDone_ wakes take()
 * and waitForWindow().
 */
#include "platform/jet/ReadAhead.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <system_error>
#include <unistd.h>

namespace jet::detail {

namespace {

// Closes the descriptor on every return path of readFileStart, the early returns included.
struct ClosedAtEnd {
    int fd;
    ~ClosedAtEnd() { ::close(fd); }
};

// statfs(2) f_type values of file systems served by another machine (or, for
// FUSE, by another process, as sshfs and the GVfs shares of desktops are).
constexpr unsigned long kNetworkFileSystems[] = {
    0x6969,     // NFS
    0x517B,     // SMB (the old smbfs)
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2 and SMB3
    0x65735546, // FUSE
    0x01021997, // 9P
    0x00C36400, // Ceph
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x73757245, // Coda
    0x564C,     // NCP
};

// Gives the directory part of a path, for statfs: "a.mdb" gives ".", "/a.mdb" gives "/", and
// "/srv/db/a.mdb" gives "/srv/db".
QByteArray directoryOf(const QByteArray& file) {
    const qsizetype slash = file.lastIndexOf('/');
    return slash < 0    ? QByteArrayLiteral(".")
           : slash == 0 ? QByteArrayLiteral("/")
                        : file.left(slash);
}

} // namespace

bool onNetworkFileSystem(const QByteArray& directory) {
    struct statfs info {};
    // A directory that cannot be examined counts as local, so its files are not read ahead.
    if (::statfs(directory.constData(), &info) != 0)
        return false;
    // f_type may be a signed type, and there a value with the top bit set would come out
    // sign-extended. Keeping only the low 32 bits lets it compare equal to the table's entries.
    const auto type = static_cast<unsigned long>(info.f_type) & 0xFFFFFFFFul;
    return std::find(std::begin(kNetworkFileSystems), std::end(kNetworkFileSystems), type) !=
           std::end(kNetworkFileSystems);
}

ReadAheadBytesRef readFileStart(const QByteArray& file, std::size_t bytesPerFile,
                                std::chrono::nanoseconds settleTime) {
    // The flags of the search's own open: a name that turns out to be a pipe
    // or a device must not block or become our terminal.
    const int fd = ::open(file.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    const ClosedAtEnd closer{fd};
    struct stat before {};
    // Only a regular file whose last change has settled is read. This stat also gives the identity
    // that the open is later compared against.
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode) || before.st_size < 0 ||
        !changeSettled(before, settleTime))
        return nullptr;
    auto result = std::make_shared<ReadAheadBytes>();
    result->identity = identityOf(before);
    // Reads the smaller of the file size and the limit: with the default 128 KiB limit, a 40 KiB
    // file yields 40 KiB and a 1 MiB file yields 128 KiB.
    const std::size_t length = static_cast<std::size_t>(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(before.st_size), bytesPerFile));
    result->bytes.resize(length);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got =
            ::pread(fd, result->bytes.data() + done, length - done, static_cast<off_t>(done));
        // An interrupted read is retried at the same offset.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return nullptr; // failed, or shorter than its size said
        done += static_cast<std::size_t>(got);
    }
    struct stat after {};
    // A second stat after the read catches a file that was replaced or written during it, because
    // its identity would no longer match.
    if (::fstat(fd, &after) != 0 || !(identityOf(after) == result->identity))
        return nullptr; // changed while it was read
    return result;
}

// When a name occurs twice in the list, indexOf_ keeps its first index. With localFilesToo, every
// directory starts as Network, so statfs is never consulted.
ReadAhead::ReadAhead(const ReadAheadSettings& settings, std::vector<QByteArray> files)
    : settings_(settings), files_(std::move(files)), entries_(files_.size()) {
    indexOf_.reserve(static_cast<qsizetype>(files_.size()));
    QHash<QByteArray, int> directoryIndex;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (!indexOf_.contains(files_[i]))
            indexOf_.insert(files_[i], static_cast<int>(i));
        const QByteArray directory = directoryOf(files_[i]);
        auto known = directoryIndex.constFind(directory);
        if (known == directoryIndex.cend()) {
            known = directoryIndex.insert(directory, static_cast<int>(directories_.size()));
            directories_.push_back(
                {directory, settings_.localFilesToo ? Place::Network : Place::Unknown});
        }
        entries_[i].directory = *known;
    }
    // With no window, or only one file, there is nothing after position 0 to read, so no thread
    // starts. take() then finds every entry Waiting and returns null.
    if (settings_.window <= 0 || files_.size() < 2)
        return;
    // The window never includes index 0, so at most files_.size() - 1 files are read ahead; any
    // further threads would only wait.
    const int threads = std::min<int>(settings_.threads, static_cast<int>(files_.size()) - 1);
    for (int i = 0; i < threads; ++i) {
        try {
            threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break; // fewer threads read ahead less; none leave every read to the opens
        }
    }
}

ReadAhead::~ReadAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // stopping_ is set under the lock before the notify, so every waiting thread sees it and
    // returns. join then waits for the reads under way.
    toRead_.notify_all();
    for (auto& thread : threads_)
        thread.join();
}

int ReadAhead::nextToRead() const {
    const int last = lastInWindow();
    // Scans only the window after position_, in file order. Directories still Unknown count as
    // candidates, because the thread that reads a file finds out where its directory lies.
    for (int i = position_ + 1; i <= last; ++i) {
        const Entry& entry = entries_[static_cast<std::size_t>(i)];
        if (entry.state == State::Waiting &&
            directories_[static_cast<std::size_t>(entry.directory)].place != Place::Local)
            return i;
    }
    return -1;
}

int ReadAhead::lastInWindow() const {
    // Computed in long long so that position plus window cannot overflow int. With window 8 and 20
    // files, position 3 gives 11 and position 15 gives 19, the last index.
    return static_cast<int>(
        std::min<long long>(static_cast<long long>(position_) + settings_.window,
                            static_cast<long long>(files_.size()) - 1));
}

// True when no thread could start another read in the window and none is still reading in it.
// Without threads nothing ever changes, so the window is settled at once.
bool ReadAhead::windowSettled() const {
    if (threads_.empty())
        return true;
    if (nextToRead() >= 0)
        return false;
    const int last = lastInWindow();
    for (int i = position_ + 1; i <= last; ++i)
        if (entries_[static_cast<std::size_t>(i)].state == State::Reading)
            return false;
    return true;
}

void ReadAhead::waitForWindow() {
    std::unique_lock lock(mutex_);
    readDone_.wait(lock, [this] { return windowSettled(); });
}

void ReadAhead::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        toRead_.wait(lock, [this] { return stopping_ || nextToRead() >= 0; });
        if (stopping_)
            return;
        // Marking the entry Reading under the lock keeps every other thread from taking the same
        // file.
        const int index = nextToRead();
        Entry& entry = entries_[static_cast<std::size_t>(index)];
        entry.state = State::Reading;
        // The reference stays valid after the unlock because only the constructor adds to
        // directories_.
        Directory& directory = directories_[static_cast<std::size_t>(entry.directory)];
        const Place place = directory.place;
        // The file system check and the read run without the lock, so several threads' round trips
        // overlap and take() is not held up.
        lock.unlock();

        const QByteArray& file = files_[static_cast<std::size_t>(index)];
        const bool network = place == Place::Network ||
                             (place == Place::Unknown && onNetworkFileSystem(directory.path));
        ReadAheadBytesRef bytes;
        if (network) {
            try {
                bytes = readFileStart(file, settings_.bytesPerFile, settings_.settleTime);
            } catch (...) {
                bytes = nullptr; // out of memory: the open reads the file itself
            }
        }
        // finished runs for every file a thread takes, local ones included, before the result is
        // stored.
        if (settings_.finished)
            settings_.finished(file);

        lock.lock();
        // The first answer for a directory is kept, so nextToRead skips later files in a local
        // directory.
        if (place == Place::Unknown)
            directory.place = network ? Place::Network : Place::Local;
        // When take() or moveTo() dropped the entry meanwhile, the bytes are not stored; they are
        // freed when bytes goes out of scope.
        if (entry.state == State::Reading) {
            entry.state = State::Read;
            if (bytes) {
                entry.bytes = std::move(bytes);
                bytesHeld_ += entry.bytes->bytes.size();
                mostBytesHeld_ = std::max(mostBytesHeld_, bytesHeld_);
            }
        }
        readDone_.notify_all();
    }
}

// Keeps bytesHeld_ equal to the sum of the stored byte counts.
void ReadAhead::release(Entry& entry) {
    if (entry.bytes)
        bytesHeld_ -= entry.bytes->bytes.size();
    entry.bytes.reset();
    entry.state = State::Dropped; // a thread still reading it throws its bytes away
}

void ReadAhead::moveTo(int position) {
    // Releases every entry from the old position up to, but not including, the new one. Moving
    // from 2 to 5 frees entries 2, 3 and 4, including the file opened last.
    for (int i = position_; i < position; ++i)
        release(entries_[static_cast<std::size_t>(i)]);
    position_ = position;
}

ReadAheadBytesRef ReadAhead::take(const QByteArray& file, const FileIdentity& identity) {
    std::unique_lock lock(mutex_);
    const auto found = indexOf_.constFind(file);
    // A file not in the list, or one behind the current position, gets nothing.
    if (found == indexOf_.cend() || *found < position_)
        return nullptr;
    if (*found > position_) {
        // Mostly one step, which brings one new file into the window.
        const bool oneStep = *found == position_ + 1;
        moveTo(*found);
        if (nextToRead() >= 0) { // files on a local disk wake no thread
            if (oneStep)
                toRead_.notify_one();
            else
                toRead_.notify_all();
        }
    }
    Entry& entry = entries_[static_cast<std::size_t>(*found)];
    // No thread has started on this file, and none will, because nextToRead looks only after
    // position_; the open reads the file itself.
    if (entry.state == State::Waiting) {
        entry.state = State::Dropped;
        return nullptr;
    }
    // A read under way is waited for. The entry at position_ is kept until the window moves on, so
    // the search's second open of the same file gets the same bytes again.
    readDone_.wait(lock, [&entry] { return entry.state != State::Reading; });
    // Bytes of a version other than the one the open sees are not handed out.
    if (entry.bytes && entry.bytes->identity == identity)
        return entry.bytes;
    return nullptr;
}

std::size_t ReadAhead::mostBytesHeld() const {
    const std::lock_guard lock(mutex_);
    return mostBytesHeld_;
}

std::size_t ReadAhead::bytesHeld() const {
    const std::lock_guard lock(mutex_);
    return bytesHeld_;
}

} // namespace jet::detail
