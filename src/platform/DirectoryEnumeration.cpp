#include "platform/DirectoryEnumeration.h"

#include "platform/FileNames.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Upper-cases code unit by code unit, as an NTFS volume's up-case table does:
// no character changes the length of a name.
QString UpperCodeUnits(const QString& text) {
    QString upper(text.size(), Qt::Uninitialized);
    const QChar* from = text.constData();
    QChar* to = upper.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        to[i] = from[i].toUpper();
    }
    return upper;
}

// Classic wildcard matching with one backtracking point: linear in most
// cases and never worse than pattern length times name length.
bool MatchUpper(const QChar* pattern, qsizetype patternLength, const QChar* name,
                qsizetype nameLength) {
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype star = -1;
    qsizetype mark = 0;
    while (n < nameLength) {
        if (p < patternLength && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < patternLength && pattern[p] == u'*') {
            star = p++;
            mark = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < patternLength && pattern[p] == u'*') {
        ++p;
    }
    return p == patternLength;
}

bool MatchUpper(const QString& pattern, const QString& name) {
    if (MatchUpper(pattern.constData(), pattern.size(), name.constData(), name.size())) {
        return true;
    }
    // "name.*" stands for the name with any extension or none.
    return pattern.endsWith(QStringLiteral(".*")) && !name.contains(u'.') &&
           MatchUpper(pattern.constData(), pattern.size() - 2, name.constData(), name.size());
}

struct Listed {
    QString upper;
    DirectoryEntry entry;
};

bool UpperLess(const Listed& a, const Listed& b) {
    const int order = QString::compare(a.upper, b.upper, Qt::CaseSensitive);
    if (order != 0) {
        return order < 0;
    }
    return QString::compare(a.entry.name, b.entry.name, Qt::CaseSensitive) < 0;
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// Fills the entry's attributes; the directory's own type from readdir spares
// a system call for all but links and file systems that do not report it.
void Classify(int directoryFd, const dirent& raw, DirectoryEntry& entry) {
    unsigned char type = raw.d_type;
    struct stat info {};
    if (type == DT_UNKNOWN) {
        if (::fstatat(directoryFd, raw.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            return;
        }
        type = S_ISLNK(info.st_mode) ? DT_LNK : (S_ISDIR(info.st_mode) ? DT_DIR : DT_REG);
    }
    if (type == DT_DIR) {
        entry.directory = true;
    } else if (type == DT_LNK) {
        entry.link = true;
        entry.directory =
            ::fstatat(directoryFd, raw.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
    }
}

} // namespace

bool WildcardMatch(const QString& pattern, const QString& name) {
    return MatchUpper(UpperCodeUnits(pattern), UpperCodeUnits(name));
}

WildcardPattern::WildcardPattern(const QString& pattern) : upper_(UpperCodeUnits(pattern)) {}

bool WildcardPattern::matches(const QString& name) const {
    return MatchUpper(upper_, UpperCodeUnits(name));
}

bool ListDirectory(const QString& directory, const QString& pattern,
                   std::vector<DirectoryEntry>& entries, DirectoryIdentity* identity) {
    entries.clear();
    const QByteArray path = EncodeFileName(directory);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat self {};
    if (::fstat(fd, &self) != 0) {
        ::close(fd);
        return false;
    }
    if (identity != nullptr) {
        identity->device = static_cast<std::uint64_t>(self.st_dev);
        identity->inode = static_cast<std::uint64_t>(self.st_ino);
    }
    std::unique_ptr<DIR, DirCloser> dir(::fdopendir(fd));
    if (!dir) {
        ::close(fd);
        return false;
    }
    const QString upperPattern = UpperCodeUnits(pattern);
    std::vector<Listed> listed;
    // A read error part-way (a vanished network share) ends the listing with
    // what was read so far, as an enumeration that stops early would.
    while (const dirent* raw = ::readdir(dir.get())) {
        Listed item;
        item.entry.name = DecodeFileName(raw->d_name);
        item.upper = UpperCodeUnits(item.entry.name);
        if (!MatchUpper(upperPattern, item.upper)) {
            continue;
        }
        Classify(::dirfd(dir.get()), *raw, item.entry);
        listed.push_back(std::move(item));
    }
    std::sort(listed.begin(), listed.end(), UpperLess);
    entries.reserve(listed.size());
    for (Listed& item : listed) {
        entries.push_back(std::move(item.entry));
    }
    return true;
}

QString CanonicalPath(const QString& path) {
    const QByteArray encoded = EncodeFileName(path);
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(encoded.constData(), nullptr),
                                                         &std::free);
    if (!resolved) {
        return {};
    }
    return DecodeFileName(resolved.get());
}

} // namespace platform
