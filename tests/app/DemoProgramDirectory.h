#pragma once
// A temporary copy of the bundled demo instrument's program directory, with
// the running program pointed at it, so the real start-up chain can run over
// it and a test can spoil one of its files first.

#include "support/TempDir.h"

#include <QString>

class DemoProgramDirectory {
public:
    DemoProgramDirectory();
    ~DemoProgramDirectory();
    DemoProgramDirectory(const DemoProgramDirectory&) = delete;
    DemoProgramDirectory& operator=(const DemoProgramDirectory&) = delete;

    // False when the demo instrument has not been built.
    bool complete() const;
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.file(name); }
    void write(const QString& name, const QByteArray& bytes) const { dir_.write(name, bytes); }
    void remove(const QString& name) const;
    // Replaces `from` by `to` in ZELMARIN.INI; false when `from` is not there.
    bool replaceInIni(const QString& from, const QString& to) const;

private:
    TempDir dir_;
    QString savedCurrentDirectory_;
};
