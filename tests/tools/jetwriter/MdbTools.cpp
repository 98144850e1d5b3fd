/*
 * Runs the mdbtools command-line programs as an outside reader for the tests. MdbToolsAvailable
 * checks that the three programs are on the PATH; RunMdbTool runs one of them and returns its
 * standard output; MdbExport and MdbTables split that output into lines. A failed run gives an
 * empty string, which splits into one empty entry that the trimming loop drops, so callers see an
 * empty list.
 */
#include "MdbTools.h"

#include <QProcess>
#include <QStandardPaths>

bool MdbToolsAvailable() {
    for (const char* tool : {"mdb-export", "mdb-tables", "mdb-schema"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

// A timeout after 30 seconds, a crash or a nonzero exit code all give an empty result; standard
// error is never read, and standard output is decoded as UTF-8.
QString RunMdbTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList MdbExport(const QString& path, const QString& table) {
    // The split is on '\n' only, so a quoted field that holds a newline becomes two entries; the
    // loop drops the empty entry left by the final newline.
    QStringList lines = RunMdbTool(QStringLiteral("mdb-export"), {path, table}).split(u'\n');
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList MdbTables(const QString& path, bool system) {
    // "-1" prints one table name per line and "-S" adds the system tables; the path goes last.
    QStringList args{QStringLiteral("-1")};
    if (system)
        args << QStringLiteral("-S");
    args << path;
    QStringList lines = RunMdbTool(QStringLiteral("mdb-tables"), args).split(u'\n');
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}
