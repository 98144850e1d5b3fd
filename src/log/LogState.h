#pragma once
// State of the log window buffer and of the disk log.

#include "platform/Boundary.h"

#include <QFile>
#include <QString>

#include <memory>

struct LogState {
    QString pending; // lines written but not yet in the window
    qint32 bufferSize = 512000;
    platform::FontAttributes font{QStringLiteral("Courier New"), 10, true, false, false, false};
};

struct DiskLogState {
    bool open = false;
    QString path; // the disk log most recently opened; kept after closing
    std::unique_ptr<QFile> file;
    // Text that entered the log window but could not be written yet (a full
    // disk); it goes out first at the next write.
    QByteArray unwritten;
};

LogState& Log();
DiskLogState& DiskLog();
void ResetLogState();
