#pragma once
// What happened to the files of one directory while a test ran, as the kernel
// saw it (inotify): which files were opened, how often, and whether anything
// was opened for writing, written or had its attributes changed.

#include <QByteArray>
#include <QHash>

class FileEvents {
public:
    explicit FileEvents(const QByteArray& directory);
    ~FileEvents();
    FileEvents(const FileEvents&) = delete;
    FileEvents& operator=(const FileEvents&) = delete;

    bool watching() const { return watch_ >= 0; }
    // Takes in the events so far.
    void collect();
    // Opens per file name, since the watch began.
    const QHash<QByteArray, int>& opens() const { return opens_; }
    // Names of files written, opened for writing, or changed in their
    // attributes, since the watch began.
    const QList<QByteArray>& changes() const { return changes_; }

private:
    int fd_ = -1;
    int watch_ = -1;
    QHash<QByteArray, int> opens_;
    QList<QByteArray> changes_;
};
