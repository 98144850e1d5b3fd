#pragma once
// The file dialogs' filter text, from the suite's form to the toolkit's.
//
// The suite writes a filter as pairs "description|pattern|" ("Probe Output
// Files (*.OUT)|*.OUT|All Files (*.*)|*.*|"); the toolkit wants one entry per
// pair, "description (patterns)", with blanks between patterns where the
// suite puts semicolons. Most descriptions already end with their patterns in
// parentheses: they are taken as they are, so the dialog never shows
// "(*.OUT) (*.OUT)". A description whose parentheses hold anything else gets
// the patterns added, since the toolkit reads the last parentheses as the
// patterns.

#include <QString>
#include <QStringList>

namespace platform {

QStringList DialogNameFilters(const QString& filter);

} // namespace platform
