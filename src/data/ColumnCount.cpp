/*
 * Counts a data file's column labels by taking its first line, turning tabs into blanks, writing
 * it to a scratch file and reading it back with the free-format reader, field by field. FirstLine
 * fails when the file cannot be opened or is empty. MiscGetNumberofColumns warns and returns 0
 * when the line is blank or yields no fields, and returns the field count otherwise.
 */
#include "data/ColumnCount.h"

#include "config/FileLocations.h"
#include "data/DataFiles.h"
#include "platform/ProfileFile.h"
#include "util/ErrorFlag.h"
#include "util/NumberConversion.h"
#include "util/PathHelpers.h"
#include "util/TextRules.h"

#include <QFile>

namespace {
// The file's first line, without its line end.
QString FirstLine(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that exists but will not open is reported differently from one that is absent.
        Fail(file.exists() ? errors::PathFileAccess : errors::FileNotFound);
    }
    if (file.atEnd()) {
        Fail(errors::InputPastEnd);
    }
    // At most kDataFileSizeLimit bytes of the first line are read.
    const QString text = platform::DecodeWindowsText(file.readLine(kDataFileSizeLimit));
    qsizetype end = 0;
    // The line is cut at its first CR or LF, so "A,B\r\n" gives "A,B".
    while (end < text.size() && text.at(end) != QLatin1Char('\r') &&
           text.at(end) != QLatin1Char('\n')) {
        ++end;
    }
    return text.left(end);
}
} // namespace

short MiscGetNumberofColumns(const QString& path) {
    const QString title = QStringLiteral("MiscGetNumberofColumns");
    short columns = 0;
    Procedure(title, [&] {
        QString line = TrimSpaces(FirstLine(path));
        if (line.isEmpty()) {
            WarnAndSetError(title, QStringLiteral("No column label line in ") + path);
            return;
        }
        MiscReplaceString(line, QStringLiteral("\t"), QStringLiteral(" "));
        if (ErrorIsSet()) {
            return;
        }
        // The labels are split exactly as the data file readers split fields.
        const QString scratch = Files().ProgramDirectory + QStringLiteral("MODAL.TMP");
        // The scratch file is overwritten on each call.
        DataFileWriter writer(scratch);
        writer.writeLine(line);
        writer.close();
        FreeFormatReader labels = OpenDataInput(scratch);
        int count = 0;
        while (!labels.atEnd()) {
            labels.readText();
            ++count;
        }
        if (count == 0) {
            WarnAndSetError(title, QStringLiteral("No data columns found in ") + path);
            return;
        }
        columns = CInt(count);
    });
    return columns;
}
