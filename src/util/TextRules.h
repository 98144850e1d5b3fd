#pragma once
// The suite's text rules shared by the lookups and the formatting.

#include <QString>

// Removes leading and trailing space characters only; tabs and other white
// space stay, as the suite's trimming does.
QString TrimSpaces(const QString& text);
