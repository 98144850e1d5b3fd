/*
 * Turns QString text into the bytes Jet rows store. encodeCodePage1252 maps each UTF-16 unit
 * through toCodePage1252, which uses the table of the 0x80–0x9F bytes. encodeUcs2 first checks
 * whether the whole text qualifies for one-byte compression, and it falls back to two
 * little-endian bytes per unit.
 */
#include "TextCodec.h"

#include <array>

namespace jetwriter::detail {

namespace {

// Characters of bytes 0x80 to 0x9F in Windows-1252; 0 where the byte maps to
// the C1 control of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char toCodePage1252(char16_t c) {
    // Both ranges map to the byte of the same value.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        // A zero entry means byte 0x80 + i stands for the control character of that same value.
        const char16_t mapped =
            kHighControls[i] == 0 ? static_cast<char16_t>(0x80 + i) : kHighControls[i];
        if (mapped == c)
            return static_cast<char>(0x80 + i);
    }
    // Unmapped characters, including each half of a surrogate pair, become '?'.
    return '?';
}

} // namespace

QByteArray encodeCodePage1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(toCodePage1252(c.unicode()));
    return out;
}

QByteArray encodeUcs2(const QString& text, bool compress) {
    // Empty text is never compressed, and a single NUL or a character above U+00FF turns
    // compression off for the whole text. "abc" compresses to 5 bytes instead of 6.
    bool oneByte = compress && !text.isEmpty();
    for (QChar c : text) {
        if (!oneByte)
            break;
        if (c.unicode() == 0 || c.unicode() > 0xFF)
            oneByte = false;
    }
    QByteArray out;
    if (oneByte) {
        out.reserve(text.size() + 2);
        out.append(static_cast<char>(0xFF));
        out.append(static_cast<char>(0xFE));
        for (QChar c : text)
            out.append(static_cast<char>(c.unicode()));
        return out;
    }
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
    return out;
}

} // namespace jetwriter::detail
