#include "data/DataFiles.h"

#include "platform/ProfileFile.h"
#include "util/ErrorFlag.h"
#include "util/WriteFailure.h"

#include <QFile>

FreeFormatReader OpenDataInput(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        Fail(errors::kFileNotFound, QStringLiteral("File not found: ") + path);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(errors::kPathFileAccess, QStringLiteral("Path/File access error: ") + path);
    }
    const std::optional<QByteArray> bytes = platform::ReadAtMost(file, kDataFileSizeLimit);
    if (!bytes) {
        Fail(errors::kOutOfMemory, QStringLiteral("File too large: ") + path);
    }
    if (file.error() != QFileDevice::NoError) {
        Fail(errors::kPathFileAccess, QStringLiteral("Path/File access error: ") + path);
    }
    return FreeFormatReader::fromBytes(*bytes);
}

DataFileWriter::DataFileWriter(const QString& path) : file_(path) {
    if (!file_.open(QIODevice::WriteOnly)) {
        Fail(errors::kPathFileAccess,
             UnableToWriteMessage(QStringLiteral("create"), path, file_.errorString(),
                                  WritableProgramDirectoryAdvice()));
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
    if (!file_.commit()) {
        Fail(errors::kPathFileAccess,
             QStringLiteral("Path/File access error: ") + file_.fileName());
    }
}
