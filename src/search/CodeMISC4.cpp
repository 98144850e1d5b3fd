/*
 * Looks for a table by name, ignoring letter case, in the database at a path, opened shared and
 * writable through the caller's reader session. An engine error is turned into the program's own
 * failure, and the database is released when the try block ends.
 */
#include "search/CodeMISC4.h"

#include "search/EngineFailure.h"
#include "search/FoundDatabase.h"
#include "util/ErrorFlag.h"

bool MiscCheckDatabaseTable(const QString& tableName, const QString& path,
                            jet::ReadSession& session) {
    bool found = false;
    Procedure(QStringLiteral("MiscCheckDatabaseTable"), [&] {
        try {
            // The engine's default options: shared, not read-only.
            const std::unique_ptr<jet::Database> database =
                OpenFoundDatabase(path, false, false, session);
            // Both sides are upper-cased, so "file" finds a table named "File".
            const QString wanted = tableName.toUpper();
            for (const jet::TableInfo& table : database->tables()) {
                if (table.name.toUpper() == wanted) {
                    found = true;
                    // This leaves only the lambda; found is already set.
                    return;
                }
            }
        } catch (const jet::Error& error) {
            FailWithEngineError(error);
        }
    });
    return found;
}
