#pragma once
// Listing one directory the way the suite's file walk expects it of the
// platform: names matched against a pattern with the wildcards `*` and `?`
// without regard to letter case, entries in the order an NTFS volume gives
// them (names compared after upper-casing, code unit by code unit), and each
// entry's directory attribute.

#include <QString>

#include <compare>
#include <cstdint>
#include <vector>

namespace platform {

struct DirectoryEntry {
    // The entry's exact bytes as text (see FileNames.h): paths built from it
    // reach the same file.
    QString name;
    // A directory, or a symbolic link whose target is one.
    bool directory = false;
    // A symbolic link; `directory` tells where it leads.
    bool link = false;
};

// Which directory a listing read, whatever path led there.
struct DirectoryIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend auto operator<=>(const DirectoryIdentity&, const DirectoryIdentity&) = default;
};

// Lists the entries of `directory` whose names match `pattern`, "." and ".."
// included as the suite's platform gives them. Returns false when the
// directory cannot be listed (missing, not a directory, no permission); an
// empty result is not a failure. `identity`, when given, receives the
// identity of the directory listed.
bool ListDirectory(const QString& directory, const QString& pattern,
                   std::vector<DirectoryEntry>& entries, DirectoryIdentity* identity = nullptr);

// The platform's file-name wildcard match: `*` any run of characters, `?`
// exactly one, letters compared without regard to case. A pattern ending in
// ".*" also matches a name without any point ("*.*" matches every name).
bool WildcardMatch(const QString& pattern, const QString& name);

// The same match with the pattern prepared once for many names.
class WildcardPattern {
public:
    explicit WildcardPattern(const QString& pattern);
    bool matches(const QString& name) const;

private:
    QString upper_;
};

// The path with symbolic links, "." and ".." resolved; empty when it does not
// lead to an existing file or directory.
QString CanonicalPath(const QString& path);

} // namespace platform
