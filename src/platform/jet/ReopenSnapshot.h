// The last closed database's header values, catalog and pages, kept so that
// the next open of the same unchanged file need not read and parse them
// again (a search opens every database twice back to back). A snapshot is
// kept only of a file whose last change had settled before it was opened
// (FileIdentity.h).
#pragma once

#include "platform/jet/Catalog.h"
#include "platform/jet/FileIdentity.h"
#include "platform/jet/PageFile.h"

#include <memory>
#include <vector>

namespace jet::detail {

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
