#pragma once
// A temporary directory for one test's fixtures, removed afterwards.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempDir {
public:
    TempDir();
    // Removes the tree by the bytes of its names, so that entries whose names
    // are not UTF-8 (which Qt cannot name) go too.
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    QString path() const { return dir_.path(); }
    // Full path of `name` inside the directory.
    QString file(const QString& name) const;
    // Writes `bytes` to `name` (creating sub-directories) and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;
    QString mkdir(const QString& name) const;
    // Moves `name` to `bytes`, a relative name given by its raw bytes (it need
    // not be UTF-8); missing directories on the way are made.
    void moveToBytes(const QString& name, const QByteArray& bytes) const;

private:
    QTemporaryDir dir_;
};

QByteArray ReadAll(const QString& path);
