#pragma once
// Opening the instrument data files for the readers and writing the files
// that start-up creates.

#include "data/FreeFormatReader.h"

#include <QFile>
#include <QString>

// Data files larger than this are refused: the largest real one is a few
// kilobytes, and reading must not exhaust memory on a wrong file.
inline constexpr qint64 kDataFileSizeLimit = 16 * 1024 * 1024;

// Opens `path` for input and hands back its fields. A missing or unreadable
// file is a run-time failure ("File not found", "Path/File access error").
FreeFormatReader OpenDataInput(const QString& path);

// A text file opened for output, written line by line with CR LF line ends
// in UTF-8. Write failures are run-time failures.
class DataFileWriter {
public:
    explicit DataFileWriter(const QString& path); // opens, replacing any content
    void writeLine(const QString& line);
    void flush(); // puts what was written on disk; a failure is reported
    void close(); // flushes; a failure to complete the file is reported

private:
    QFile file_;
};
