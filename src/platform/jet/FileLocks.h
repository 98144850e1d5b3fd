// Advisory locks standing for the engine's exclusive and shared use of a
// database. Both flock and POSIX (open-file-description) locks are looked
// at, so holders of either kind are seen; nothing is ever created or written.
#pragma once

#include <QByteArray>

#include <functional>

namespace jet::detail {

// Takes the lock on the open database; false when another holder conflicts
// after the retries.
bool lockDatabase(int fd, bool exclusive);
inline constexpr int kLockRetries = 3;
// What runs between the attempts (given the attempt number from 0); by
// default a pause of a few milliseconds. Tests replace it; an empty function
// brings the default back.
void setLockRetryPause(std::function<void(int)> pause);

// True when a Jet lock file beside the database (same stem, ".ldb" in any
// letter case) is held by another process in a way that conflicts. The path
// is the database's file-system (encoded) name.
bool lockFileHeld(const QByteArray& databasePath, bool exclusive);

} // namespace jet::detail
