#include "data/DataFiles.h"

#include "util/ErrorFlag.h"

FreeFormatReader OpenDataInput(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        Fail(errors::kFileNotFound, QStringLiteral("File not found: ") + path);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(errors::kPathFileAccess, QStringLiteral("Path/File access error: ") + path);
    }
    // Read in pieces: asking for the whole limit at once would allocate it
    // for every small file, and the size a special file reports can't be trusted.
    QByteArray bytes;
    while (true) {
        const QByteArray piece = file.read(64 * 1024);
        if (piece.isEmpty()) {
            break;
        }
        bytes += piece;
        if (bytes.size() > kDataFileSizeLimit) {
            Fail(errors::kOutOfMemory, QStringLiteral("File too large: ") + path);
        }
    }
    if (file.error() != QFileDevice::NoError) {
        Fail(errors::kPathFileAccess, QStringLiteral("Path/File access error: ") + path);
    }
    return FreeFormatReader::fromBytes(bytes);
}

DataFileWriter::DataFileWriter(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Fail(errors::kPathFileAccess, QStringLiteral("Path/File access error: ") + path);
    }
}

void DataFileWriter::writeLine(const QString& line) {
    const QByteArray bytes = (line + QStringLiteral("\r\n")).toUtf8();
    if (file_.write(bytes) != bytes.size()) {
        Fail(errors::kPathFileAccess,
             QStringLiteral("Path/File access error: ") + file_.fileName());
    }
}

void DataFileWriter::flush() {
    if (!file_.flush()) {
        Fail(errors::kPathFileAccess,
             QStringLiteral("Path/File access error: ") + file_.fileName());
    }
}

void DataFileWriter::close() {
    if (!file_.isOpen()) {
        return;
    }
    const bool flushed = file_.flush();
    file_.close();
    if (!flushed || file_.error() != QFileDevice::NoError) {
        Fail(errors::kPathFileAccess,
             QStringLiteral("Path/File access error: ") + file_.fileName());
    }
}
