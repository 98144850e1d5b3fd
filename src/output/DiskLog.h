#pragma once
// The disk log file: a copy of everything that enters the log window.

#include <QString>

// Opens `path` as the disk log, from empty (`truncate`) or for appending.
// Throws a RuntimeFailure when the file cannot be opened.
void DiskLogOpen(const QString& path, bool truncate);
// Writes text as it is; the file is flushed so that what entered the log
// window is on disk whatever way the program ends.
void DiskLogWrite(const QString& text);
void DiskLogClose();
