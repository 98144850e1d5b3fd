// When two looks at a file saw the same version of it. A file is taken as
// unchanged only when device, inode, size, modification and change times all
// match. Time stamps move in clock ticks, so a write within the tick of our
// read could leave them as they were: what is read of a file is reused only
// when its last change had settled before it was read.
#pragma once

#include <sys/stat.h>

#include <chrono>

namespace jet::detail {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileIdentity& other) const;
};

FileIdentity identityOf(const struct stat& info);

// True when the file's last change lies more than `settleTime` in the past,
// so that a read now cannot be overtaken by a change keeping the same time
// stamps.
bool changeSettled(const struct stat& info, std::chrono::nanoseconds settleTime);

} // namespace jet::detail
