#pragma once
// Debian's mdbtools as an independent reader of the files the writer makes.

#include "support/PrintQString.h"

#include <QString>
#include <QStringList>

// True when mdb-export, mdb-tables and mdb-schema are on the PATH.
bool MdbToolsAvailable();
// Standard output of one mdbtools program; empty when it fails.
QString RunMdbTool(const QString& program, const QStringList& arguments);
// mdb-export's lines for a table (header first), without the trailing empty line.
QStringList MdbExport(const QString& path, const QString& table);
// mdb-tables' table names, one a line; system tables too when `system`.
QStringList MdbTables(const QString& path, bool system = false);
