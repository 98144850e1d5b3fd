#pragma once
// Reading Windows profile (INI) files as the suite's Windows programs see them.
//
// Rules kept from the Windows profile functions, since the lab's files are
// written for them:
// - section and key names are compared ignoring letter case;
// - the first section of a name is the one searched, and in it the first key
//   of a name wins; later repeats are never seen;
// - blanks around section names, key names and values are dropped, and one
//   pair of matching surrounding quotes (" or ') is removed from a value;
// - lines whose first non-blank character is ';' are comments;
// - a text read gives back at most 254 characters (the suite's 255-character
//   buffer with its terminating zero);
// - an integer read takes the leading decimal number of the value (0 when
//   there is none) and gives the default only when the key is missing.
// The file is decoded as UTF-8 when it is valid UTF-8, else as Windows-1252;
// lines end with CR LF or LF.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace platform {

// Characters a profile text read gives back at most.
inline constexpr qsizetype kProfileTextLimit = 254;
// Bytes of a profile file that are looked at; anything after them is ignored
// so that a huge or endless file cannot exhaust memory.
inline constexpr qint64 kProfileReadLimit = 64 * 1024 * 1024;

class ProfileFile {
public:
    ProfileFile() = default;

    // Reads the file at `path`; a missing or unreadable file reads as empty.
    static ProfileFile load(const QString& path);
    static ProfileFile parse(const QByteArray& bytes);

    // The value of `key` in `section`, or `defaultValue` when either is
    // missing; at most kProfileTextLimit characters.
    QString readText(const QString& section, const QString& key, const QString& defaultValue) const;
    // The leading decimal number of the value, saturated to the int range;
    // `defaultValue` when the section or key is missing.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;

private:
    struct Entry {
        QString name;
        std::optional<QString> value; // a line without '=' names a key without value
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };

    const Entry* find(const QString& section, const QString& key) const;

    std::vector<Section> sections_;
};

// Decodes a text file's bytes: UTF-8 (a leading byte-order mark dropped) when
// they are valid UTF-8, else Windows-1252.
QString DecodeWindowsText(const QByteArray& bytes);

// The leading decimal integer of `text` (optional sign, then digits), 0 when
// there is none, saturated to the int range.
int LeadingDecimalInteger(const QString& text);

} // namespace platform
