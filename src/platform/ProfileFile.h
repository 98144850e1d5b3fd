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
// - a text read gives back at most 254 characters of a value in the file
//   (the suite's 255-character buffer with its terminating zero); the
//   caller's default comes back whole;
// - an integer read skips the blanks that follow a removed quote, then takes
//   the leading decimal number of the value (0 when there is none); it gives
//   the default only when the key is missing.
// The file is decoded by its byte-order mark (UTF-16 in either byte order,
// or UTF-8), else as UTF-8 when it is valid UTF-8, else as Windows-1252;
// lines end with CR LF, LF or CR alone.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>
#include <vector>

namespace platform {

// Characters a profile text read gives back at most.
inline constexpr qsizetype kProfileTextLimit = 254;
// The largest profile file that is read, so that a huge or endless file
// cannot exhaust memory. A larger one is refused whole: reading only its
// beginning would lose the keys past the cut without a word.
inline constexpr qint64 kProfileReadLimit = 64 * 1024 * 1024;

// Why a profile file could not be read.
enum class ProfileFileError { None, Missing, Unreadable, TooLarge };

class ProfileFile {
public:
    ProfileFile() = default;

    // Reads the file at `path`. A file that is missing, cannot be read or is
    // larger than kProfileReadLimit reads as empty, and `error` (when given)
    // says which.
    static ProfileFile load(const QString& path, ProfileFileError* error = nullptr);
    static ProfileFile parse(const QByteArray& bytes);

    // The value of `key` in `section` (at most kProfileTextLimit characters),
    // or `defaultValue`, whole, when either is missing.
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

// Decodes a text file's bytes as Windows editors save them: by the
// byte-order mark when there is one (UTF-16 little- or big-endian, UTF-8; the
// mark is dropped), else UTF-8 when the bytes are valid UTF-8, else
// Windows-1252.
QString DecodeWindowsText(const QByteArray& bytes);

// The bytes of an open file, read in pieces up to `limit`; nullopt when it
// holds more. The size a special file reports can't be trusted, and asking
// for the whole limit at once would allocate it for every small file.
std::optional<QByteArray> ReadAtMost(QIODevice& device, qint64 limit);

// The leading decimal integer of `text` after any blanks and tabs (optional
// sign, then digits), 0 when there is none, saturated to the int range.
int LeadingDecimalInteger(const QString& text);

} // namespace platform
