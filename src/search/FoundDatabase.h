#pragma once
// Opening a database the walk found. Its path carries the name's exact bytes
// (see platform/FileNames.h): the engine opens those bytes and names the file
// in its texts as the log shows it. The search passes its reader session, so
// that the second open of a database takes over what the first one read.

#include "platform/FileNames.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/ReadSession.h"

#include <algorithm>
#include <memory>
#include <vector>

inline std::unique_ptr<jet::Database> OpenFoundDatabase(const QString& path, bool exclusive,
                                                        bool readOnly, jet::ReadSession& session) {
    return jet::Database::open(platform::EncodeFileName(path), platform::DisplayFileName(path),
                               exclusive, readOnly, &session);
}

// The first `count` found paths as the opens above are given them, for the
// session to read ahead.
inline std::vector<QByteArray> EncodedFileNames(const std::vector<QString>& paths, int count) {
    std::vector<QByteArray> names;
    const std::size_t size = std::min(paths.size(), static_cast<std::size_t>(std::max(count, 0)));
    names.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        names.push_back(platform::EncodeFileName(paths[i]));
    }
    return names;
}
