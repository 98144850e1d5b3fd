#pragma once
// The names of the suite's own files, which no file chosen by the user may
// carry: a disk log or an export must never overwrite a database or a shared
// data file of the suite.

#include <QString>

// Warns and sets the error flag when `path` contains one of the reserved
// texts, compared in exact letter case. With mode 1 a standard database may be
// named STANDARD.MDB, with mode 2 a user database USER.MDB.
void MiscCheckName(short mode, const QString& path);
