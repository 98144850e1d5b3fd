// The last closed database's header values, catalog and pages, kept so that
// the next open of the same unchanged file need not read and parse them
// again (a search opens every database twice back to back).
//
// A file is taken as unchanged only when device, inode, size, modification
// and change times all match. Time stamps move in clock ticks, so a write
// within the tick of our read could leave them as they were: a snapshot is
// kept only of a file whose last change had settled before it was opened.
#pragma once

#include "platform/jet/Catalog.h"
#include "platform/jet/PageFile.h"

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <vector>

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

struct DatabaseSnapshot {
    FileIdentity identity;
    Layout layout;
    std::uint32_t databaseKey = 0;
    std::shared_ptr<const std::vector<CatalogEntry>> catalog;
    std::vector<PageRunRef> runs;
};

// Only one snapshot is kept: the search's second open follows its first.
class SnapshotStore {
public:
    // Replaces the kept snapshot.
    void keep(DatabaseSnapshot snapshot);
    // The kept snapshot when it was taken of this very file version.
    std::shared_ptr<const DatabaseSnapshot> find(const FileIdentity& identity) const;
    void forget();

private:
    std::shared_ptr<const DatabaseSnapshot> kept_;
};

} // namespace jet::detail
