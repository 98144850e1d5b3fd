// Advisory locks standing for the engine's exclusive and shared use of a
// database. Both flock and POSIX (open-file-description) locks are looked
// at, so holders of either kind are seen; nothing is ever created or written.
#pragma once

#include <QByteArray>

#include <sys/types.h>
#include <time.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace jet::detail {

// Takes the lock on the open database; false when another holder conflicts
// after the retries. `pause` runs between the attempts (given the attempt
// number from 0); when empty, a pause of a few milliseconds.
bool lockDatabase(int fd, bool exclusive, const std::function<void(int)>& pause);
inline constexpr int kLockRetries = 3;

// The ".ldb" names of directories. A search opens every database of a
// directory twice, so a listing is kept while its directory is unchanged;
// one changed in the last seconds is read again each time, since its time
// stamp may not show a change made within the same clock tick.
class LockFileListings {
public:
    using Names = std::shared_ptr<const std::vector<QByteArray>>;
    Names namesIn(const QByteArray& directory);

private:
    struct Listing {
        QByteArray directory;
        dev_t device = 0;
        ino_t inode = 0;
        timespec modified{};
        Names lockFiles;
    };
    std::vector<Listing> listings_;
    std::size_t nextSlot_ = 0;
};

// True when a Jet lock file beside the database (same stem, ".ldb" in any
// letter case) is held by another process in a way that conflicts. The path
// is the database's file-system (encoded) name. Without `listings` the
// directory is read afresh.
bool lockFileHeld(const QByteArray& databasePath, bool exclusive, LockFileListings* listings);

} // namespace jet::detail
