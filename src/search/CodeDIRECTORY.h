#pragma once
// The walk of a directory tree that collects the full paths of the files
// matching a pattern, depth first, each directory's own files before those of
// its sub-directories.

#include "platform/DirectoryEnumeration.h"

#include <QString>

#include <set>
#include <vector>

// The found-file list: entry i (1-based) is element i - 1; the count says
// how many are in use.
using FoundFileList = std::vector<QString>;

// The request handed down the walk and shared by all its levels.
struct DirectorySearchRequest {
    QString pattern;
    QString path; // the directory being listed; each level replaces it
    bool recurse = false;

    // Directories already listed in this walk, so that a symbolic link or a
    // bind mount leading back into the tree is listed only once.
    std::set<platform::DirectoryIdentity> listed;
    // Where the walk started, links resolved: a link to it, into it or to
    // one of its ancestors leads back into the walk and is not entered.
    QString canonicalRoot;
};

void DirectorySearch(const QString& pattern, const QString& directory, bool recurse, int& count,
                     FoundFileList& list);
void DirectorySearchForFilesArray(DirectorySearchRequest& request, int& count, FoundFileList& list);
// Adds the files among the entries of the directory being listed that match
// the pattern; the entries were read once for both its files and its
// sub-directories.
void DirectoryGetFileInformation(const DirectorySearchRequest& request,
                                 const std::vector<platform::DirectoryEntry>& entries, int& count,
                                 FoundFileList& list);
QString DirectoryQualifyPath(const QString& path);
QString DirectoryTrimNull(const QString& text);
