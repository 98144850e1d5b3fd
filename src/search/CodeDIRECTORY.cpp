/*
 * Walks a directory tree depth first and appends the full path of each matching file to the
 * caller's list, counting them as it goes. DirectorySearch resets the list and count, resolves the
 * start directory once, and hands one request down the recursion. At each level
 * DirectorySearchForFilesArray lists the directory once and adds its matching files through
 * DirectoryGetFileInformation. It then descends into the sub-directories, overwriting the
 * request's path for each one. The request's set of directory identities keeps a directory reached
 * a second time from being listed again, and links that lead back into the walk are not entered.
 */
#include "search/CodeDIRECTORY.h"

#include "platform/Boundary.h"
#include "search/SearchHooks.h"
#include "util/ErrorFlag.h"

namespace {

// Every entry is listed, not only those matching the file pattern, so sub-directories are seen
// whatever their names; the pattern is applied later, to files only.
const QString kEveryEntry = QStringLiteral("*.*");

// Sets the hourglass for its lifetime, so that every way out restores the
// default pointer.
class Hourglass {
public:
    Hourglass() {
        if (auto* pointer = platform::ui().pointer) {
            pointer->setHourglass();
        }
    }
    ~Hourglass() {
        if (auto* pointer = platform::ui().pointer) {
            pointer->setDefault();
        }
    }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// The slash added to the directory keeps a sibling with a longer name out: "/a/bc" is not within
// "/a/b", because it does not start with "/a/b/". The root is handled apart, since "/" plus a
// slash would give "//".
bool IsWithin(const QString& path, const QString& directory) {
    if (directory == QStringLiteral("/")) {
        return true;
    }
    return path == directory || path.startsWith(directory + u'/');
}

// A link whose target is the start of the walk, lies inside it, or contains
// it would list the same files again or walk in a circle; the tree's own
// directories are reached through their real names anyway.
bool LeadsBackIntoWalk(const DirectorySearchRequest& request, const QString& linkPath) {
    const QString target = platform::CanonicalPath(linkPath);
    // A link that cannot be resolved, or a walk whose start could not be resolved, counts as
    // leading back, so such a link is never entered.
    if (target.isEmpty() || request.canonicalRoot.isEmpty()) {
        return true;
    }
    // Both directions are tested: with the walk at "/home/u", a link to "/home/u/x" lies inside
    // it, and a link to "/home" contains it.
    return IsWithin(target, request.canonicalRoot) || IsWithin(request.canonicalRoot, target);
}

} // namespace

void DirectorySearch(const QString& pattern, const QString& directory, bool recurse, int& count,
                     FoundFileList& list) {
    Procedure(QStringLiteral("DirectorySearch"), [&] {
        DirectorySearchRequest request;
        request.pattern = pattern;
        request.path = directory;
        request.recurse = recurse;
        // Resolved once here, so that every level compares its links against the same start.
        request.canonicalRoot = platform::CanonicalPath(directory);

        // The list and count are reset before the hourglass goes up, and the hourglass is put back
        // when the lambda's scope ends.
        list.clear();
        count = 0;
        Hourglass hourglass;
        DirectorySearchForFilesArray(request, count, list);
    });
}

void DirectorySearchForFilesArray(DirectorySearchRequest& request, int& count,
                                  FoundFileList& list) {
    Procedure(QStringLiteral("DirectorySearchForFilesArray"), [&] {
        const QString directory = DirectoryQualifyPath(request.path);
        std::vector<platform::DirectoryEntry> entries;
        platform::DirectoryIdentity identity;
        // A directory that cannot be listed adds nothing, and its parent goes on with its other
        // sub-directories.
        if (!platform::ListDirectory(directory, kEveryEntry, entries, &identity)) {
            return;
        }
        // Reached again through a link or a bind mount: already listed.
        if (!request.listed.insert(identity).second) {
            return;
        }

        // Must run before the loop below, because it reads request.path, which the loop overwrites
        // for each sub-directory.
        DirectoryGetFileInformation(request, entries, count, list);

        if (!request.recurse) {
            return;
        }
        for (const platform::DirectoryEntry& entry : entries) {
            if (!entry.directory) {
                continue;
            }
            const QString name = DirectoryTrimNull(entry.name);
            // Without this skip the walk would list the same directory or its parent again.
            if (name == QStringLiteral(".") || name == QStringLiteral("..")) {
                continue;
            }
            // directory already ends with a slash, so the name is simply appended.
            const QString subdirectory = directory + name;
            // Only links are checked here; a real sub-directory is always entered, and the
            // identity check at its own level catches a repeat.
            if (entry.link && LeadsBackIntoWalk(request, subdirectory)) {
                continue;
            }
            // The path is overwritten and never restored: each call reads it only at its start,
            // and this level keeps its own copy in directory.
            request.path = subdirectory;
            DirectorySearchForFilesArray(request, count, list);
        }
    });
}

void DirectoryGetFileInformation(const DirectorySearchRequest& request,
                                 const std::vector<platform::DirectoryEntry>& entries, int& count,
                                 FoundFileList& list) {
    Procedure(QStringLiteral("DirectoryGetFileInformation"), [&] {
        const QString directory = DirectoryQualifyPath(request.path);
        // The pattern is built once per directory and tested against the raw entry name, before
        // any trailing NUL is trimmed.
        const platform::WildcardPattern pattern(request.pattern);
        for (const platform::DirectoryEntry& entry : entries) {
            // A link to a directory is no file, whether or not the walk
            // enters it.
            if (entry.directory || !pattern.matches(entry.name)) {
                continue;
            }
            const QString name = DirectoryTrimNull(entry.name);
            // The room is checked before the push: with listRoom at 3, the fourth matching file
            // reaches Fail with count still at 3.
            if (count >= TestHooks().listRoom) {
                Fail(errors::SubscriptOutOfRange);
            }
            list.push_back(directory + name);
            ++count;
        }
    });
}

QString DirectoryQualifyPath(const QString& path) {
    QString qualified;
    Procedure(QStringLiteral("DirectoryQualifyPath"), [&] {
        qualified = path;
        // A path that already ends in a slash, "/" included, is kept as it is, and an empty path
        // becomes "/".
        if (!qualified.endsWith(u'/')) {
            qualified += u'/';
        }
    });
    return qualified;
}

QString DirectoryTrimNull(const QString& text) {
    QString trimmed;
    Procedure(QStringLiteral("DirectoryTrimNull"), [&] {
        // Everything from the first NUL on is dropped: "abc\0xyz" gives "abc", and a text without
        // a NUL is returned whole.
        const qsizetype end = text.indexOf(QChar(u'\0'));
        trimmed = end < 0 ? text : text.left(end);
    });
    return trimmed;
}
