#pragma once
// Taking paths apart, making a directory current, and small in-place text
// operations of the shared module.
//
// Paths use "/" as their only separator; a backslash or a colon is an
// ordinary character here. Linux has no drives, so nothing here changes one.

#include <QString>

namespace platform {
class LogWindow;
}

QString MiscGetFileNameOnly(const QString& path);        // after the last "/"
QString MiscGetPathOnly(const QString& path);            // up to and including the last "/"
QString MiscGetPathOnly2(const QString& path);           // the same without that "/"
QString MiscGetFileNameNoExtension(const QString& name); // cut at the last "." after the first
// Makes the directory part of `path` (up to its last "/") the current
// directory; a directory path without a trailing "/" thus makes its parent
// current.
void MiscChangePath(const QString& path);

// Overwrites every occurrence of `find` with `replacement` (same length),
// the leftmost first, until none is left.
void MiscReplaceString(QString& text, const QString& find, const QString& replacement);
void MiscReplaceStringA(QString& text, const QString& find, const QString& replacement);

// Takes the next blank-separated word off the front of `line`, lower-cased
// and without one pair of surrounding double quotes.
void MiscParseStringToString(QString& line, QString& word);

// Replaces the characters a file name cannot hold.
void MiscModifyStringToFilenameError(QString& text);

// Adds a line end to a multi-line text box and puts the caret after it.
void MiscAddCRToText(platform::LogWindow& box);

// First character upper-cased, followed by the last character.
QString MiscAutoUcase(const QString& text);

// The name of the entry of `directory` that is `name` ignoring letter case
// (the entry of exactly that name when there is one); empty when none is.
QString FindEntryIgnoringCase(const QString& directory, const QString& name);

// `path` with its file name replaced by the entry of its directory that has
// that name ignoring letter case; `path` itself when there is no such entry.
QString ResolveFileNameCase(const QString& path);
