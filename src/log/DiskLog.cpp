#include "log/DiskLog.h"

#include "log/LogState.h"
#include "util/ErrorFlag.h"

namespace {
// Writes what is owed to the disk log. The file is unbuffered, so every byte
// written is with the operating system at once and survives any way the
// program ends; what the system refuses stays owed.
bool WriteOwed(DiskLogState& state) {
    while (!state.unwritten.isEmpty()) {
        const qint64 written = state.file->write(state.unwritten);
        if (written <= 0) {
            return false;
        }
        state.unwritten.remove(0, static_cast<qsizetype>(written));
    }
    return true;
}
} // namespace

void DiskLogOpen(const QString& path, bool truncate) {
    // The new file is opened before the old one is let go, so a file that
    // cannot be opened leaves the disk log exactly as it was.
    auto file = std::make_unique<QFile>(path);
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered |
                                     (truncate ? QIODevice::Truncate : QIODevice::Append);
    if (!file->open(mode)) {
        Fail(errors::PathFileAccess, path);
    }
    DiskLogClose();
    DiskLog().file = std::move(file);
    DiskLog().open = true;
    DiskLog().path = path;
}

void DiskLogWrite(const QString& text) {
    auto& state = DiskLog();
    if (!state.open || !state.file) {
        return;
    }
    state.unwritten += text.toUtf8();
    if (!WriteOwed(state)) {
        Fail(errors::PathFileAccess, state.file->fileName());
    }
}

void DiskLogClose() {
    auto& state = DiskLog();
    if (state.file) {
        WriteOwed(state); // a last try; nothing more can be done at closing
        state.file->close();
        state.file.reset();
    }
    state.unwritten.clear();
    state.open = false;
}
