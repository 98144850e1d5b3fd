/*
 * Reads an INI-style profile into ordered sections of entries and looks values up in them. load
 * checks the file and reads at most kProfileReadLimit bytes, then hands them to parse. parse
 * decodes them by byte-order mark, else as UTF-8, else as Windows-1252, and splits the text into
 * lines. readText and readInteger look a key up in the first section of that name, ignoring case.
 * Both strip one pair of quotes from the value; readText then caps its length, and readInteger
 * reads a leading integer.
 */
#include "platform/ProfileFile.h"

#include "platform/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

// One QChar per byte, so the result has as many code units as there are bytes.
QString DecodeWindows1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(QChar(windows1252Char(static_cast<std::uint8_t>(byte))));
    return text;
}

// Line feed is left out because the text is already split at '\n' before lines are trimmed.
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

QStringView TrimBlanks(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return text.sliced(first, last - first);
}

// Only a matching pair goes: 'abc' gives abc, while "abc' and a lone quote are kept as they are.
QStringView StripOneQuotePair(QStringView value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        return value.sliced(1, value.size() - 2);
    }
    return value;
}

QString Limited(QStringView text) {
    if (text.size() <= kProfileTextLimit) {
        return text.toString();
    }
    // If the cut would end on a high surrogate, the result is one unit shorter than
    // kProfileTextLimit.
    qsizetype size = kProfileTextLimit;
    // Never leave half of a surrogate pair at the cut.
    if (text[size - 1].isHighSurrogate()) {
        --size;
    }
    return text.first(size).toString();
}

} // namespace

QString DecodeWindowsText(const QByteArray& bytes) {
    // A byte-order mark names the encoding; a byte that does not fit it
    // becomes U+FFFD rather than turning the whole file into other text.
    const auto marked = [&bytes](QStringDecoder::Encoding encoding, qsizetype markSize) {
        QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
        return QString(decoder.decode(QByteArrayView(bytes).sliced(markSize)));
    };
    if (bytes.startsWith("\xFF\xFE")) {
        return marked(QStringDecoder::Utf16LE, 2);
    }
    if (bytes.startsWith("\xFE\xFF")) {
        return marked(QStringDecoder::Utf16BE, 2);
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return marked(QStringDecoder::Utf8, 3);
    }
    // Without a mark, a single invalid UTF-8 sequence makes the whole file Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        return DecodeWindows1252(bytes);
    }
    return text;
}

// Reads 1 MiB pieces until read returns nothing, which happens at end of data and on error alike.
// Returns nullopt as soon as the total would pass the limit.
std::optional<QByteArray> ReadAtMost(QIODevice& device, qint64 limit) {
    QByteArray bytes;
    while (true) {
        const QByteArray piece = device.read(1024 * 1024);
        if (piece.isEmpty()) {
            return bytes;
        }
        if (bytes.size() + piece.size() > limit) {
            return std::nullopt;
        }
        bytes += piece;
    }
}

// Works like atoi: it skips spaces and tabs, takes one sign, and reads digits up to the first
// non-digit. "12abc" gives 12 and no digits give 0. Because kLimit is INT_MAX+1, "-2147483648"
// gives INT_MIN exactly, and longer numbers saturate to INT_MAX or INT_MIN.
int LeadingDecimalInteger(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    constexpr qint64 kLimit = qint64{std::numeric_limits<int>::max()} + 1;
    qint64 magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        if (magnitude > kLimit) {
            magnitude = kLimit; // saturate; the rest of the digits cannot matter
        }
    }
    if (negative) {
        return static_cast<int>(-magnitude);
    }
    return static_cast<int>(std::min<qint64>(magnitude, std::numeric_limits<int>::max()));
}

ProfileFile ProfileFile::load(const QString& path, ProfileFileError* error) {
    ProfileFileError ignored = ProfileFileError::None;
    // Writing through a local when no error pointer is given lets every path set the result
    // unconditionally.
    ProfileFileError& result = error != nullptr ? *error : ignored;
    result = ProfileFileError::None;
    if (!QFileInfo(path).isFile()) {
        result = ProfileFileError::Missing;
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result = ProfileFileError::Unreadable;
        return {};
    }
    // A plain file tells its size, which saves reading a file that is too large.
    std::optional<QByteArray> bytes;
    // A reported size over the limit leaves bytes empty, which yields TooLarge; ReadAtMost still
    // guards a file whose reported size is wrong.
    if (file.size() <= kProfileReadLimit) {
        bytes = ReadAtMost(file, kProfileReadLimit);
    }
    if (!bytes) {
        result = ProfileFileError::TooLarge;
        return {};
    }
    // Needed because ReadAtMost treats a failed read like the end of data.
    if (file.error() != QFileDevice::NoError) {
        result = ProfileFileError::Unreadable;
        return {};
    }
    return parse(*bytes);
}

ProfileFile ProfileFile::parse(const QByteArray& bytes) {
    ProfileFile profile;
    // A line ends at CR LF, LF or CR alone; the empty line a CR LF would
    // leave is skipped with every other empty line.
    QString text = DecodeWindowsText(bytes);
    text.replace(u'\r', u'\n');
    Section* current = nullptr;
    for (QStringView rawLine : QStringView(text).tokenize(u'\n')) {
        const QStringView line = TrimBlanks(rawLine);
        if (line.isEmpty() || line.front() == u';') {
            continue;
        }
        if (line.front() == u'[') {
            // The last ']' is used, so "[a]b]" names section "a]b". A '[' line without ']' falls
            // through as an ordinary key line.
            const qsizetype close = line.lastIndexOf(u']');
            if (close > 0) {
                profile.sections_.push_back({TrimBlanks(line.sliced(1, close - 1)).toString(), {}});
                current = &profile.sections_.back();
                continue;
            }
        }
        if (current == nullptr) {
            continue; // keys before the first section belong to none
        }
        const qsizetype equals = line.indexOf(u'=');
        // A line without '=' is kept with no value; find then reports the key absent even if a
        // later line of the same name has one.
        if (equals < 0) {
            current->entries.push_back({line.toString(), std::nullopt});
        } else {
            // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
            current->entries.push_back({TrimBlanks(line.first(equals)).toString(),
                                        TrimBlanks(line.sliced(equals + 1)).toString()});
        }
    }
    return profile;
}

const ProfileFile::Entry* ProfileFile::find(const QString& section, const QString& key) const {
    for (const Section& s : sections_) {
        if (s.name.compare(section, Qt::CaseInsensitive) != 0) {
            continue;
        }
        for (const Entry& entry : s.entries) {
            if (entry.name.compare(key, Qt::CaseInsensitive) == 0) {
                return entry.value ? &entry : nullptr;
            }
        }
        return nullptr; // only the first section of a name is searched
    }
    return nullptr;
}

QString ProfileFile::readText(const QString& section, const QString& key,
                              const QString& defaultValue) const {
    if (const Entry* entry = find(section, key)) {
        // The default is returned only when the key is absent or has no value; "key=" returns an
        // empty string.
        return Limited(StripOneQuotePair(*entry->value));
    }
    return defaultValue;
}

int ProfileFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    if (const Entry* entry = find(section, key)) {
        // "key=abc" yields 0, not the default; "key=\"42\"" yields 42.
        return LeadingDecimalInteger(StripOneQuotePair(*entry->value).toString());
    }
    return defaultValue;
}

} // namespace platform
