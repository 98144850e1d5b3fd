/*
 * Helpers that run the program from a copied demo directory. CopyDemoProgram builds the copy,
 * ProgramEnvironment gives the process its own runtime directory and home, and DirectoryListing
 * lets a test see whether anything on disk changed.
 */
#include "app/DemoCopy.h"

#include "support/DemoInstrument.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <stdexcept>

QString BuiltProgramDirectory() {
    return QDir(qEnvironmentVariable("ZELM_BINARY_DIR")).filePath(QStringLiteral("programdata"));
}

QStringList DirectoryListing(const QString& directory) {
    QStringList listing;
    QDirIterator entries(directory, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        // Sorting makes the listing independent of the order the iterator walks in.
        listing << QStringLiteral("%1 %2").arg(path).arg(entries.fileInfo().size());
    }
    listing.sort();
    return listing;
}

QString CopyDemoProgram(const TempDir& into) {
    CopyDemoInstrument(into);
    const QString program = into.file(QStringLiteral("search"));
    // QFile::copy does not overwrite, so this throws if `into` already holds a "search".
    if (!QFile::copy(BuiltProgramDirectory() + QStringLiteral("/search"), program)) {
        throw std::runtime_error("cannot copy the program");
    }
    return program;
}

QProcessEnvironment ProgramEnvironment(const TempDir& scratch) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString runtime = scratch.mkdir(QStringLiteral("runtime"));
    // The runtime directory is made readable, writable and searchable by its owner only.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("HOME"), scratch.mkdir(QStringLiteral("home")));
    return environment;
}
