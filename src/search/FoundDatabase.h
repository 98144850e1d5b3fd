#pragma once
// Opening a database the walk found. Its path carries the name's exact bytes
// (see platform/FileNames.h): the engine opens those bytes and names the file
// in its texts as the log shows it. The search passes its reader session, so
// that the second open of a database takes over what the first one read.

#include "platform/FileNames.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/ReadSession.h"

#include <memory>

inline std::unique_ptr<jet::Database> OpenFoundDatabase(const QString& path, bool exclusive,
                                                        bool readOnly, jet::ReadSession& session) {
    return jet::Database::open(platform::EncodeFileName(path), platform::DisplayFileName(path),
                               exclusive, readOnly, &session);
}
