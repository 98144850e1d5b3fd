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

constexpr std::size_t kListingsKept = 16;
constexpr std::size_t kLockFilesKept = 4096;
constexpr time_t kSettledSeconds = 2;

const LockFileListings::Names& noLockFiles() {
    static const LockFileListings::Names none = std::make_shared<const std::vector<QByteArray>>();
    return none;
}

// The ".ldb" names of the directory, read now.
LockFileListings::Names readLockFileNames(const QByteArray& directory) {
    DIR* dir = ::opendir(directory.constData());
    if (!dir)
        return noLockFiles();
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(dir))
        if (endsWithLdb(entry->d_name) && names.size() < kLockFilesKept)
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names.empty() ? noLockFiles()
                         : std::make_shared<const std::vector<QByteArray>>(std::move(names));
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

} // namespace

LockFileListings::Names LockFileListings::namesIn(const QByteArray& directory) {
    struct stat info {};
    if (::stat(directory.constData(), &info) != 0)
        return noLockFiles();
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const bool settled = now.tv_sec - info.st_mtim.tv_sec > kSettledSeconds;
    if (settled)
        for (const auto& listing : listings_)
            if (listing.directory == directory && listing.device == info.st_dev &&
                listing.inode == info.st_ino && listing.modified.tv_sec == info.st_mtim.tv_sec &&
                listing.modified.tv_nsec == info.st_mtim.tv_nsec)
                return listing.lockFiles;
    Listing fresh{directory, info.st_dev, info.st_ino, info.st_mtim, readLockFileNames(directory)};
    if (settled) {
        if (listings_.size() < kListingsKept)
            listings_.push_back(fresh);
        else
            listings_[nextSlot_++ % kListingsKept] = fresh;
    }
    return fresh.lockFiles;
}

bool lockDatabase(int fd, bool exclusive, const std::function<void(int)>& pause) {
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
        if (pause)
            pause(attempt);
        else
            sleepBeforeRetry(attempt);
    }
}

bool lockFileHeld(const QByteArray& databasePath, bool exclusive, LockFileListings* listings) {
    const qsizetype slash = databasePath.lastIndexOf('/');
    const QByteArray directory = slash < 0    ? QByteArrayLiteral(".")
                                 : slash == 0 ? QByteArrayLiteral("/")
                                              : databasePath.left(slash);
    const LockFileListings::Names candidates =
        listings ? listings->namesIn(directory) : readLockFileNames(directory);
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
