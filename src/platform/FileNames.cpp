#include "platform/FileNames.h"

#include <cstring>

namespace platform {

namespace {

// The code unit standing for the byte b (80 to FF) that is not UTF-8.
constexpr char16_t kEscapedByteBase = 0xDC00;
constexpr char16_t kFirstEscapedByte = 0xDC80;
constexpr char16_t kLastEscapedByte = 0xDCFF;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence starting at `at` (shortest
// form, no surrogates, at most U+10FFFF), with its code point; 0 when the byte
// there starts none.
int SequenceAt(const unsigned char* s, qsizetype at, qsizetype size, char32_t& code) {
    const unsigned char lead = s[at];
    const qsizetype left = size - at;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // The second byte's range depends on the lead: it rules out overlong
    // forms, surrogates and code points above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    int length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (left < length || s[at + 1] < low || s[at + 1] > high) {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if (!IsContinuation(s[at + i])) {
            return 0;
        }
        code = (code << 6) | (s[at + i] & 0x3F);
    }
    return length;
}

void AppendUtf8(QByteArray& out, char32_t code) {
    if (code < 0x80) {
        out.append(static_cast<char>(code));
    } else if (code < 0x800) {
        out.append(static_cast<char>(0xC0 | (code >> 6)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(static_cast<char>(0xE0 | (code >> 12)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (code >> 18)));
        out.append(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool IsEscapedByte(char16_t unit) {
    return unit >= kFirstEscapedByte && unit <= kLastEscapedByte;
}

// A surrogate pair starts at i.
bool PairAt(const QString& text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

// Characters that would split a line or a column of the log, or that a
// viewer may take for a line end.
bool BreaksLine(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

QString Hex(unsigned value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

} // namespace

QString DecodeFileName(const QByteArray& bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype at = 0;
    while (at < size && s[at] < 0x80) {
        ++at;
    }
    if (at == size) {
        return QString::fromLatin1(bytes);
    }
    // Never more code units than bytes: a sequence of n bytes gives at most
    // two units, and only when n is 4.
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < at; ++i) {
        *out++ = s[i];
    }
    while (at < size) {
        char32_t code = 0;
        const int length = SequenceAt(s, at, size, code);
        if (length == 0) {
            *out++ = static_cast<char16_t>(kEscapedByteBase + s[at]);
            ++at;
            continue;
        }
        if (code >= 0x10000) {
            *out++ = QChar::highSurrogate(code);
            *out++ = QChar::lowSurrogate(code);
        } else {
            *out++ = static_cast<char16_t>(code);
        }
        at += length;
    }
    text.truncate(out - reinterpret_cast<const char16_t*>(text.constData()));
    return text;
}

QString DecodeFileName(const char* bytes) {
    return DecodeFileName(
        QByteArray::fromRawData(bytes, static_cast<qsizetype>(std::strlen(bytes))));
}

QByteArray EncodeFileName(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (PairAt(text, i)) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(text[i], text[i + 1]));
            ++i;
        } else if (IsEscapedByte(unit)) {
            bytes.append(static_cast<char>(unit - kEscapedByteBase));
        } else if (QChar::isSurrogate(unit)) {
            AppendUtf8(bytes, QChar::ReplacementCharacter);
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

QString DisplayFileName(const QString& text) {
    QString shown;
    qsizetype copied = 0; // text before this position is in `shown` already
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (PairAt(text, i)) {
            ++i;
            continue;
        }
        const char16_t unit = text[i].unicode();
        QString escape;
        if (IsEscapedByte(unit)) {
            escape = QStringLiteral("\\x") + Hex(unit - kEscapedByteBase, 2);
        } else if (unit < 0x80 && BreaksLine(text[i])) {
            escape = QStringLiteral("\\x") + Hex(unit, 2);
        } else if (QChar::isSurrogate(unit) || BreaksLine(text[i])) {
            escape = QStringLiteral("\\u") + Hex(unit, 4);
        } else {
            continue;
        }
        shown += QStringView(text).mid(copied, i - copied);
        shown += escape;
        copied = i + 1;
    }
    if (copied == 0) {
        return text;
    }
    shown += QStringView(text).mid(copied);
    return shown;
}

} // namespace platform
