#pragma once
// Counting the column labels of a data file.

#include <QString>

// The number of labels in the first line of the file at `path`, split by the
// instrument data files' free-format rule (so an unquoted label runs to the
// next comma); tabs count as blanks. Warns and gives 0 when the first line is
// blank or holds no label. Uses the scratch file MODAL.TMP in the program
// directory.
short MiscGetNumberofColumns(const QString& path);
