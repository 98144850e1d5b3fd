#include "platform/jet/ReopenSnapshot.h"

#include <algorithm>
#include <ctime>
#include <mutex>

namespace jet::detail {

namespace {

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::chrono::nanoseconds toDuration(const timespec& t) {
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

struct SnapshotStore {
    std::mutex mutex;
    std::shared_ptr<const DatabaseSnapshot> kept;
    std::chrono::nanoseconds settleTime = std::chrono::seconds(2);
};

SnapshotStore& store() {
    static SnapshotStore instance;
    return instance;
}

} // namespace

bool FileIdentity::operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

FileIdentity identityOf(const struct stat& info) {
    return FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool changeSettled(const struct stat& info) {
    timespec now{};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    std::chrono::nanoseconds settleTime;
    {
        const std::lock_guard<std::mutex> lock(store().mutex);
        settleTime = store().settleTime;
    }
    const auto latest = std::max(toDuration(info.st_mtim), toDuration(info.st_ctim));
    return toDuration(now) - latest > settleTime;
}

void keepSnapshot(DatabaseSnapshot snapshot) {
    const std::lock_guard<std::mutex> lock(store().mutex);
    store().kept = std::make_shared<const DatabaseSnapshot>(std::move(snapshot));
}

std::shared_ptr<const DatabaseSnapshot> findSnapshot(const FileIdentity& identity) {
    const std::lock_guard<std::mutex> lock(store().mutex);
    if (store().kept && store().kept->identity == identity)
        return store().kept;
    return nullptr;
}

void forgetSnapshot() {
    const std::lock_guard<std::mutex> lock(store().mutex);
    store().kept.reset();
}

void setSettleTime(std::chrono::nanoseconds time) {
    const std::lock_guard<std::mutex> lock(store().mutex);
    store().settleTime = time;
}

} // namespace jet::detail
