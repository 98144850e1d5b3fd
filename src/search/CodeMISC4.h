#pragma once
// Database helpers of the shared module.

#include <QString>

namespace jet {
class ReadSession;
}

// True when the database at `path` has a table of that name (letter case
// ignored). A file that cannot be opened or read as a database is reported
// under "MiscCheckDatabaseTable" and gives false. The database is opened
// through the caller's reader session.
bool MiscCheckDatabaseTable(const QString& tableName, const QString& path,
                            jet::ReadSession& session);
