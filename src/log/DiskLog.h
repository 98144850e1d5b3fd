#pragma once
// The disk log file: a copy of everything that enters the log window.

#include <QString>

// Opens `path` as the disk log, from empty (`truncate`) or for appending.
// Throws a RuntimeFailure when the file cannot be opened; the disk log then
// stays as it was.
void DiskLogOpen(const QString& path, bool truncate);
// Writes text as it is. Writes go straight to the operating system, so what
// entered the log window is on disk whatever way the program ends. Text the
// system refuses (a full disk) is kept and written before the next text.
void DiskLogWrite(const QString& text);
void DiskLogClose();
