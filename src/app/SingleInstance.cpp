/*
 * Takes the lock at most once per process and keeps it in a function-local static, so later calls
 * return true without touching the file again.
 */
#include "app/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

bool AcquireSingleInstance() {
    static std::unique_ptr<QLockFile> lock;
    if (lock) {
        return true;
    }
    QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty()) {
        directory = QDir::tempPath();
    }
    auto candidate =
        std::make_unique<QLockFile>(directory + QStringLiteral("/zelmarin-search.lock"));
    // A stale time of 0 turns off staleness by age, and tryLock(0) returns at once instead of
    // waiting while another live process holds the lock.
    candidate->setStaleLockTime(0);
    if (!candidate->tryLock(0)) {
        return false;
    }
    lock = std::move(candidate);
    return true;
}
