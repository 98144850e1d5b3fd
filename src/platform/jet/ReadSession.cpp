#include "platform/jet/ReadSession.h"

#include "platform/jet/FileLocks.h"
#include "platform/jet/ReopenSnapshot.h"

namespace jet {

ReadSession::ReadSession(ReaderHooks hooks)
    : hooks_(std::move(hooks)), snapshots_(std::make_unique<detail::SnapshotStore>()),
      lockFileListings_(std::make_unique<detail::LockFileListings>()) {}

ReadSession::~ReadSession() = default;

} // namespace jet
