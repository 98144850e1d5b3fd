/*
 * Compares two stat results field by field, and tells whether a file's newest time stamp lies far
 * enough behind the wall clock to be trusted.
 */
#include "platform/jet/FileIdentity.h"

#include <algorithm>
#include <ctime>

namespace jet::detail {

namespace {

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::chrono::nanoseconds toDuration(const timespec& t) {
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

} // namespace

bool FileIdentity::operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

FileIdentity identityOf(const struct stat& info) {
    return FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

// A failed clock read counts as unsettled, so nothing read now is kept.
bool changeSettled(const struct stat& info, std::chrono::nanoseconds settleTime) {
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    // The later of modification and change time counts: with settleTime 2 s, a change at 10.0 s is
    // settled only after 12.0 s.
    const auto latest = std::max(toDuration(info.st_mtim), toDuration(info.st_ctim));
    return toDuration(now) - latest > settleTime;
}

} // namespace jet::detail
