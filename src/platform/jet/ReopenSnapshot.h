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

// True when the file's last change lies far enough in the past that a read
// now cannot be overtaken by a change keeping the same time stamps.
bool changeSettled(const struct stat& info);

struct DatabaseSnapshot {
    FileIdentity identity;
    Layout layout;
    std::uint32_t databaseKey = 0;
    std::shared_ptr<const std::vector<CatalogEntry>> catalog;
    std::vector<PageRunRef> runs;
};

// Replaces the kept snapshot (only one is kept).
void keepSnapshot(DatabaseSnapshot snapshot);
// The kept snapshot when it was taken of this very file version.
std::shared_ptr<const DatabaseSnapshot> findSnapshot(const FileIdentity& identity);
void forgetSnapshot();

// How long a change must lie in the past; tests shorten it.
void setSettleTime(std::chrono::nanoseconds time);

} // namespace jet::detail
