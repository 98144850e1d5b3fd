#pragma once
// The log window buffer: lines collect in the pending text and enter the log
// window in batches, at most one insertion per 500 characters or per timer
// tick. Each batch is copied to the disk log when one is open.

#include <QString>

void IOWriteLog(const QString& text);
void IODumpLog();
void IODumpLogFont();
void IOSendLog(short keyCode);

// Characters pending above which IOWriteLog flushes at once.
inline constexpr qsizetype kLogFlushThreshold = 500;
// Characters cut from the front of the window when it is over its buffer size.
inline constexpr qsizetype kLogTrimChunk = 4000;
