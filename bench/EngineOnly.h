#pragma once
// The engine's share of a search, for the benchmarks that set the whole
// search beside it: for every listed file the table check, the exclusive
// open, the File table and the query, with no log, status window or events.
// Its opens share one reader session, as the search's do, so that the second
// open of each file takes over what the first one read (and files on a
// network file system are read ahead).

#include "platform/FileNames.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/ReadSession.h"

#include <QByteArray>
#include <QString>

#include <vector>

template <class Paths> int EngineOnly(const Paths& files, const jet::SampleQuery& query) {
    int matches = 0;
    jet::ReadSession session;
    std::vector<QByteArray> names;
    for (const QString& path : files) {
        names.push_back(platform::EncodeFileName(path));
    }
    session.readAhead(names);
    for (const QString& path : files) {
        const QByteArray name = platform::EncodeFileName(path);
        const QString shown = platform::DisplayFileName(path);
        try {
            bool hasFile = false;
            {
                const auto db = jet::Database::open(name, shown, false, false, &session);
                for (const auto& table : db->tables()) {
                    hasFile = hasFile || table.name.toUpper() == QStringLiteral("FILE");
                }
            }
            if (!hasFile) {
                continue;
            }
            const auto db = jet::Database::open(name, shown, true, true, &session);
            const auto file = db->openTable(QStringLiteral("File"));
            const jet::Value type = file->field(QStringLiteral("Type"));
            if (!type.isText() || type.text != QStringLiteral("PROBE")) {
                continue;
            }
            const auto result = db->openQuery(query);
            if (!result->eof()) {
                (void)result->field(QStringLiteral("Symbol"));
                ++matches;
            }
        } catch (const jet::Error&) {
        }
    }
    return matches;
}
