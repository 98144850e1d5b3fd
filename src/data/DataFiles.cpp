/*
 * Opens instrument data files for free-format reading and writes data files line by line. Every
 * open, read, write, flush or commit problem becomes a Fail that names the path. OpenDataInput
 * reads the whole file, up to kDataFileSizeLimit, into memory before any parsing.
 */
#include "data/DataFiles.h"

#include "platform/ProfileFile.h"
#include "util/ErrorFlag.h"
#include "util/WriteFailure.h"

#include <QFile>

FreeFormatReader OpenDataInput(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        Fail(errors::FileNotFound, path);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(errors::PathFileAccess, path);
    }
    const std::optional<QByteArray> bytes = platform::ReadAtMost(file, kDataFileSizeLimit);
    if (!bytes) {
        // An empty result from ReadAtMost is reported as a file too large.
        Fail(errors::OutOfMemory.number, QStringLiteral("File too large: ") + path);
    }
    if (file.error() != QFileDevice::NoError) {
        Fail(errors::PathFileAccess, path);
    }
    return FreeFormatReader::fromBytes(*bytes);
}

DataFileWriter::DataFileWriter(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::WriteOnly)) {
        Fail(errors::PathFileAccess.number,
             UnableToWriteMessage(QStringLiteral("create"), path, file_.errorString(),
                                  WritableProgramDirectoryAdvice()));
    }
}

void DataFileWriter::writeLine(const QString& line) {
    // Each line is written as UTF-8 followed by CR LF, and a short write fails.
    const QByteArray bytes = (line + QStringLiteral("\r\n")).toUtf8();
    if (file_.write(bytes) != bytes.size()) {
        Fail(errors::PathFileAccess, file_.fileName());
    }
}

void DataFileWriter::flush() {
    if (!file_.flush()) {
        Fail(errors::PathFileAccess, file_.fileName());
    }
}

void DataFileWriter::close() {
    // close does nothing when the file is not open.
    if (!file_.isOpen()) {
        return;
    }
    if (!file_.commit()) {
        Fail(errors::PathFileAccess, file_.fileName());
    }
}
