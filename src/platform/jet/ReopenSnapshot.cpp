/*
 * Holds at most one snapshot, and keep() replaces it. find() returns it only when the identity
 * asked for equals the one it was taken of.
 */
#include "platform/jet/ReopenSnapshot.h"

namespace jet::detail {

void SnapshotStore::keep(DatabaseSnapshot snapshot) {
    kept_ = std::make_shared<const DatabaseSnapshot>(std::move(snapshot));
}

std::shared_ptr<const DatabaseSnapshot> SnapshotStore::find(const FileIdentity& identity) const {
    if (kept_ && kept_->identity == identity)
        return kept_;
    return nullptr;
}

void SnapshotStore::forget() {
    kept_.reset();
}

} // namespace jet::detail
