// The engine's text comparisons: equality ignoring letter case for all of
// Unicode, and the LIKE operator (* ? # [abc] [!abc] [a-z]), also ignoring case.
#pragma once

#include <QString>

namespace jet {

bool textEqualsIgnoringCase(QStringView a, QStringView b);

// True when `text` matches `pattern` as a whole. In a pattern, * stands for
// any characters, ? for one character, # for one digit, [...] for one of the
// listed characters or ranges ([!...] for one not listed); [] matches nothing
// (zero characters) and a [ without its ] stands for itself.
bool likeMatches(const QString& text, const QString& pattern);

} // namespace jet
