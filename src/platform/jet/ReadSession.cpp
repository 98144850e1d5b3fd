/*
 * Sets up the state a search keeps between its opens and, on request, its read-ahead, copying the
 * session's hooks into the read-ahead's settings.
 */
#include "platform/jet/ReadSession.h"

#include "platform/jet/FileLocks.h"
#include "platform/jet/ReadAhead.h"
#include "platform/jet/ReopenSnapshot.h"

namespace jet {

ReadSession::ReadSession(ReaderHooks hooks)
    : hooks_(std::move(hooks)), snapshots_(std::make_unique<detail::SnapshotStore>()),
      lockFileListings_(std::make_unique<detail::LockFileListings>()) {}

ReadSession::~ReadSession() = default;

void ReadSession::readAhead(std::vector<QByteArray> files) {
    readAhead_.reset(); // its threads end before the new list's start
    detail::ReadAheadSettings settings;
    settings.window = hooks_.readAheadFiles;
    settings.threads = hooks_.readAheadThreads;
    settings.bytesPerFile = hooks_.readAheadBytes;
    settings.settleTime = hooks_.settleTime;
    settings.localFilesToo = hooks_.readAheadLocalFiles;
    settings.finished = hooks_.readAheadFinished;
    // The new read-ahead starts its threads in its constructor, so reading begins during this
    // call.
    readAhead_ = std::make_unique<detail::ReadAhead>(settings, std::move(files));
}

} // namespace jet
