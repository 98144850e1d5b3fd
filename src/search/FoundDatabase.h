#pragma once
// Opening a database the walk found. Its path carries the name's exact bytes
// (see platform/FileNames.h): the engine opens those bytes and names the file
// in its texts as the log shows it.

#include "platform/FileNames.h"
#include "platform/jet/JetEngine.h"

#include <memory>

inline std::unique_ptr<jet::Database> OpenFoundDatabase(const QString& path, bool exclusive,
                                                        bool readOnly) {
    return jet::Database::open(platform::EncodeFileName(path), platform::DisplayFileName(path),
                               exclusive, readOnly);
}
