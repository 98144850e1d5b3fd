/*
 * Gives each TempDir a fresh temporary directory, writes and moves fixture files inside it, and
 * removes the whole tree by raw byte names when the object goes.
 */
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include <ftw.h>
#include <stdio.h>
#include <sys/stat.h>

TempDir::TempDir() {
    if (!dir_.isValid()) {
        throw std::runtime_error("cannot create a temporary directory");
    }
}

namespace {
// Errors are ignored, and returning 0 keeps nftw walking, so one entry that cannot be removed does
// not stop the rest.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    ::remove(path);
    return 0;
}
} // namespace

TempDir::~TempDir() {
    // Depth first, links not followed; QTemporaryDir removes what is left.
    ::nftw(QFile::encodeName(dir_.path()).constData(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

QString TempDir::file(const QString& name) const {
    return dir_.filePath(name);
}

QString TempDir::write(const QString& name, const QByteArray& bytes) const {
    const QString path = file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    // An existing file is truncated; a failed open or a short write throws.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write a fixture file");
    }
    return path;
}

QString TempDir::mkdir(const QString& name) const {
    const QString path = file(name);
    QDir().mkpath(path);
    return path;
}

void TempDir::moveToBytes(const QString& name, const QByteArray& bytes) const {
    const QByteArray root = QFile::encodeName(dir_.path()) + '/';
    // Makes each directory on the way: for "a/b/c" it creates root/a and then root/a/b.
    // Directories that exist already fail silently, and a leading slash is skipped because slash
    // must be above 0.
    for (qsizetype slash = bytes.indexOf('/'); slash > 0; slash = bytes.indexOf('/', slash + 1)) {
        ::mkdir((root + bytes.left(slash)).constData(), 0700);
    }
    if (::rename(QFile::encodeName(file(name)).constData(), (root + bytes).constData()) != 0) {
        throw std::runtime_error("cannot move a fixture file");
    }
}

QByteArray ReadAll(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        // A missing or unreadable file gives an empty array, the same as an empty file.
        return {};
    }
    return in.readAll();
}
