#pragma once
// The engine's share of a search, for the benchmarks that set the whole
// search beside it: for every listed file the table check, the exclusive
// open, the File table and the query, with no log, status window or events.

#include "platform/jet/JetEngine.h"

#include <QString>

template <class Paths> int EngineOnly(const Paths& files, const jet::SampleQuery& query) {
    int matches = 0;
    for (const QString& path : files) {
        try {
            bool hasFile = false;
            {
                const auto db = jet::Database::open(path, false, false);
                for (const auto& table : db->tables()) {
                    hasFile = hasFile || table.name.toUpper() == QStringLiteral("FILE");
                }
            }
            if (!hasFile) {
                continue;
            }
            const auto db = jet::Database::open(path, true, true);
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
