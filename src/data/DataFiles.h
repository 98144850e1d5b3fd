#pragma once
// Opening the instrument data files for the readers and writing the files
// that start-up creates.

#include "data/FreeFormatReader.h"

#include <QSaveFile>
#include <QString>

// Data files larger than this are refused: the largest real one is a few
// kilobytes, and reading must not exhaust memory on a wrong file.
inline constexpr qint64 kDataFileSizeLimit = 16 * 1024 * 1024;

// Opens `path` for input and hands back its fields. A missing or unreadable
// file is a run-time failure ("File not found", "Path/File access error").
FreeFormatReader OpenDataInput(const QString& path);

// A text file written line by line with CR LF line ends in UTF-8. The lines
// go to a temporary file beside it, which takes the file's name only at
// close(): a writer dropped before that (a failure, the end of the program)
// leaves no half-written file, and an earlier file of that name stays as it
// was. Failures to create or write are run-time failures.
class DataFileWriter {
public:
    explicit DataFileWriter(const QString& path);
    void writeLine(const QString& line);
    void flush(); // hands what was written to the system; a failure is reported
    void close(); // completes the file under its name; a failure is reported

private:
    QSaveFile file_;
};
