/*
 * The constructor copies the demo instrument into a temporary directory and points ExecutableFile
 * at it. The destructor closes the disk log and restores the current directory the test started
 * in.
 */
#include "DemoProgramDirectory.h"

#include "log/DiskLog.h"
#include "platform/ProgramFile.h"
#include "support/DemoInstrument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

DemoProgramDirectory::DemoProgramDirectory() : savedCurrentDirectory_(QDir::currentPath()) {
    CopyDemoInstrument(dir_);
    ExecutableFile().directory = dir_.path();
    ExecutableFile().fileName = QStringLiteral("search");
}

DemoProgramDirectory::~DemoProgramDirectory() {
    // The log is closed in the destructor body, which runs before the dir_ member is destroyed.
    DiskLogClose();
    QDir::setCurrent(savedCurrentDirectory_);
}

bool DemoProgramDirectory::complete() const {
    // All four files must exist for the copy to count as complete.
    for (const char* name : {"ZELMARIN.INI", "ELEMENTS.DAT", "STANDARD.MDB", "JEOLOX.MDB"}) {
        if (!QFileInfo::exists(dir_.file(QString::fromLatin1(name)))) {
            return false;
        }
    }
    return true;
}

void DemoProgramDirectory::remove(const QString& name) const {
    QFile::remove(dir_.file(name));
}

bool DemoProgramDirectory::replaceInIni(const QString& from, const QString& to) const {
    const QString path = dir_.file(QStringLiteral("ZELMARIN.INI"));
    QString ini = QString::fromUtf8(ReadAll(path));
    // The file is not rewritten when `from` is absent.
    if (!ini.contains(from)) {
        return false;
    }
    ini.replace(from, to);
    dir_.write(QStringLiteral("ZELMARIN.INI"), ini.toUtf8());
    return true;
}
