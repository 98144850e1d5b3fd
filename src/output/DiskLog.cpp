/*
 * Keeps one disk log file in the shared DiskLog state: opening first closes any earlier file, then
 * opens the path for truncating or appending, and each write converts the text to UTF-8 and
 * flushes it at once.
 */
#include "output/DiskLog.h"

#include "output/LogState.h"
#include "util/ErrorFlag.h"

void DiskLogOpen(const QString& path, bool truncate) {
    // The old file is closed before the new one is tried, so a failed open leaves no disk log
    // open.
    DiskLogClose();
    auto file = std::make_unique<QFile>(path);
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (truncate ? QIODevice::Truncate : QIODevice::Append);
    if (!file->open(mode)) {
        Fail(errors::kPathFileAccess, QStringLiteral("Path/File access error: ") + path);
    }
    DiskLog().file = std::move(file);
    DiskLog().open = true;
    DiskLog().path = path;
}

void DiskLogWrite(const QString& text) {
    auto& state = DiskLog();
    if (!state.open || !state.file) {
        return;
    }
    const QByteArray bytes = text.toUtf8();
    // A short write or a failed flush is reported as a path/file access failure naming the file.
    if (state.file->write(bytes) != bytes.size() || !state.file->flush()) {
        Fail(errors::kPathFileAccess,
             QStringLiteral("Path/File access error: ") + state.file->fileName());
    }
}

void DiskLogClose() {
    auto& state = DiskLog();
    if (state.file) {
        state.file->close();
        state.file.reset();
    }
    state.open = false;
}
