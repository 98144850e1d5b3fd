#pragma once
// A temporary directory for one test's fixtures, removed afterwards.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempDir {
public:
    TempDir();
    QString path() const { return dir_.path(); }
    // Full path of `name` inside the directory.
    QString file(const QString& name) const;
    // Writes `bytes` to `name` (creating sub-directories) and returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;
    QString mkdir(const QString& name) const;

private:
    QTemporaryDir dir_;
};

QByteArray ReadAll(const QString& path);
