#include "platform/jet/FileLocks.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace jet::detail {

namespace {

// True when a POSIX lock held through another open file conflicts with a
// lock of the given kind over the whole file.
bool posixLockConflicts(int fd, bool exclusive) {
    struct flock probe {};
    probe.l_type = exclusive ? F_WRLCK : F_RDLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;
    if (::fcntl(fd, F_OFD_GETLK, &probe) != 0)
        return false;
    return probe.l_type != F_UNLCK;
}

// True when another open file holds an flock that conflicts; the probe lock
// is let go at once.
bool flockConflicts(int fd, bool exclusive) {
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    ::flock(fd, LOCK_UN);
    return false;
}

bool fileHeld(const QByteArray& path, bool exclusive) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    const bool held = posixLockConflicts(fd, exclusive) || flockConflicts(fd, exclusive);
    ::close(fd);
    return held;
}

bool endsWithLdb(const char* name) {
    const std::size_t length = std::strlen(name);
    return length > 4 && ::strcasecmp(name + length - 4, ".ldb") == 0;
}

// The ".ldb" names of a directory. A search opens every database of a
// directory twice, so listings are kept while the directory is unchanged;
// one changed in the last seconds is read again each time, since its time
// stamp may not show a change made within the same clock tick.
struct Listing {
    QByteArray directory;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    std::shared_ptr<const std::vector<QByteArray>> lockFiles;
};

constexpr std::size_t kListingsKept = 16;
constexpr std::size_t kLockFilesKept = 4096;
constexpr time_t kSettledSeconds = 2;

using LockFileNames = std::shared_ptr<const std::vector<QByteArray>>;

LockFileNames lockFileNames(const QByteArray& directory) {
    static std::mutex mutex;
    static std::vector<Listing> listings;
    static std::size_t nextSlot = 0;

    static const LockFileNames none = std::make_shared<const std::vector<QByteArray>>();
    struct stat info {};
    if (::stat(directory.constData(), &info) != 0)
        return none;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const bool settled = now.tv_sec - info.st_mtim.tv_sec > kSettledSeconds;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        for (const auto& listing : listings)
            if (settled && listing.directory == directory && listing.device == info.st_dev &&
                listing.inode == info.st_ino && listing.modified.tv_sec == info.st_mtim.tv_sec &&
                listing.modified.tv_nsec == info.st_mtim.tv_nsec)
                return listing.lockFiles;
    }
    DIR* dir = ::opendir(directory.constData());
    if (!dir)
        return none;
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(dir))
        if (endsWithLdb(entry->d_name) && names.size() < kLockFilesKept)
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    const Listing fresh{
        directory, info.st_dev, info.st_ino, info.st_mtim,
        names.empty() ? none : std::make_shared<const std::vector<QByteArray>>(std::move(names))};
    if (settled) {
        const std::lock_guard<std::mutex> lock(mutex);
        if (listings.size() < kListingsKept)
            listings.push_back(fresh);
        else
            listings[nextSlot++ % kListingsKept] = fresh;
    }
    return fresh.lockFiles;
}

bool tryLockDatabase(int fd, bool exclusive) {
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0)
        return false;
    // Exclusive use conflicts with readers too; a shared one only with a
    // writer, which the read lock below already refuses.
    if (exclusive && posixLockConflicts(fd, true))
        return false;
    // A read lock of our own lets POSIX-locking programs see the database in
    // use; a write lock would need a descriptor open for writing.
    struct flock hold {};
    hold.l_type = F_RDLCK;
    hold.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &hold) == 0;
}

void sleepBeforeRetry(int attempt) {
    const timespec pause{0, 1'000'000L << attempt}; // 1, 2, 4 ms
    ::nanosleep(&pause, nullptr);
}

std::mutex retryPauseMutex;
std::function<void(int)> retryPause = sleepBeforeRetry;

} // namespace

void setLockRetryPause(std::function<void(int)> pause) {
    const std::lock_guard<std::mutex> lock(retryPauseMutex);
    retryPause = pause ? std::move(pause) : sleepBeforeRetry;
}

bool lockDatabase(int fd, bool exclusive) {
    // The locks of a descriptor are let go when its file is released, which
    // another process holding a passing reference to it (a tool listing open
    // files, say) can put off for a moment after our close. The search opens
    // every database twice back to back, so a conflict is tried again a few
    // times before the database counts as in use.
    for (int attempt = 0;; ++attempt) {
        if (tryLockDatabase(fd, exclusive))
            return true;
        if (attempt == kLockRetries)
            return false;
        std::function<void(int)> pause;
        {
            const std::lock_guard<std::mutex> lock(retryPauseMutex);
            pause = retryPause;
        }
        pause(attempt);
    }
}

bool lockFileHeld(const QByteArray& databasePath, bool exclusive) {
    const qsizetype slash = databasePath.lastIndexOf('/');
    const QByteArray directory = slash < 0    ? QByteArrayLiteral(".")
                                 : slash == 0 ? QByteArrayLiteral("/")
                                              : databasePath.left(slash);
    const LockFileNames candidates = lockFileNames(directory);
    if (candidates->empty())
        return false;
    const QString fileName = QFile::decodeName(databasePath.mid(slash + 1));
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString wanted = (dot > 0 ? fileName.left(dot) : fileName) + QStringLiteral(".ldb");
    for (const QByteArray& candidate : *candidates)
        if (QFile::decodeName(candidate).compare(wanted, Qt::CaseInsensitive) == 0 &&
            fileHeld(directory + '/' + candidate, exclusive))
            return true;
    return false;
}

} // namespace jet::detail
