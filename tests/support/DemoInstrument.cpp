/*
 * Copies the build's demo instrument files into a temporary directory, choosing them by extension
 * and skipping two files a run produces.
 */
#include "support/DemoInstrument.h"

#include <QDir>
#include <QFile>

void CopyDemoInstrument(const TempDir& into) {
    // qEnvironmentVariable returns an empty string when the variable is unset, which leaves just
    // "/programdata".
    const QString built = qEnvironmentVariable("ZELM_BINARY_DIR") + QStringLiteral("/programdata");
    for (const QString& name : QDir(built).entryList(QDir::Files)) {
        // Extensions and excluded names are compared upper-cased, so "run.ini" and "Charges.dat"
        // match as well.
        const QString upper = name.toUpper();
        const bool instrumentFile =
            upper.endsWith(QStringLiteral(".DAT")) || upper.endsWith(QStringLiteral(".INI")) ||
            upper.endsWith(QStringLiteral(".MDB")) || upper.endsWith(QStringLiteral(".BAS")) ||
            upper.endsWith(QStringLiteral(".BLN"));
        if (instrumentFile && upper != QStringLiteral("CHARGES.DAT") &&
            upper != QStringLiteral("DETECTORS.DAT")) {
            QFile::copy(built + u'/' + name, into.file(name));
        }
    }
}
