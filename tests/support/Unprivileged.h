#pragma once
// Running part of a test as a user whom file permissions apply to.
//
// The superuser reads and writes whatever the permissions say, so a test of
// an unreadable file or a read-only directory proves nothing when it runs as
// root. RunUnprivileged then runs the body in a forked child that has given up
// its privileges (user and group 65534, "nobody"); the child's failed
// expectations are reported in the calling test, with their file and line.
// Run by any other user, the body simply runs in the test itself.
//
// In the child, only the files are shared with the test: what the body changes
// in memory (settings, the fake platform's records) is gone when it returns,
// so the body makes its own checks. The files it needs must be open to that
// user: a TempDir is private to its owner until the test opens it (for
// example with QFile::setPermissions).

#include <QString>

#include <functional>

inline constexpr unsigned kUnprivilegedId = 65534;

// True when permissions do not stop this process (it runs as root).
bool RunningAsSuperuser();

void RunUnprivileged(const std::function<void()>& body);

// Gives every user read access to `path` (and search access, for a
// directory); the owner keeps the right to write.
void OpenToEveryone(const QString& path);

// A directory that no user may write to, its owner included, while the
// object lives; afterwards it is open to everyone again, owner writable, so
// that the test can remove it.
class ReadOnlyDirectory {
public:
    explicit ReadOnlyDirectory(QString path);
    ~ReadOnlyDirectory();
    ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
    ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

private:
    QString path_;
};
