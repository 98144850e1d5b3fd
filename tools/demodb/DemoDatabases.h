#pragma once
// The demo instrument's databases: two run databases (an oxide run and an
// alloy run) that the first start copies into UserData, and the standards
// database of the program directory. They are written with the project's
// Jet writer and are the same bytes at every build.

#include <QString>

namespace demodb {

// Writes JEOLOX.MDB, JEOLEL.MDB and STANDARD.MDB into `directory`. False
// with *error set when one cannot be written.
bool writeDemoDatabases(const QString& directory, QString* error = nullptr);

} // namespace demodb
