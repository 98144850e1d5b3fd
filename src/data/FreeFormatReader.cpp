/*
 * Reads a data file as a stream of fields held in one decoded string, with pos_ marking the next
 * unread character. Each read goes through takeField: skipToField moves to the field or fails past
 * the end, the quoted or unquoted text is cut out, and skipAfterField steps past blanks and one
 * comma. The numeric reads pass the field to FreeFormatNumber and then narrow the double. atEnd
 * only looks ahead and leaves pos_ where it was.
 */
#include "data/FreeFormatReader.h"

#include "platform/ProfileFile.h"
#include "util/ErrorFlag.h"
#include "util/NumberConversion.h"

#include <cmath>
#include <limits>

namespace {
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool IsLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}
bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

[[noreturn]] void FailPastEnd() {
    Fail(errors::InputPastEnd);
}
[[noreturn]] void FailOverflow() {
    Fail(errors::Overflow);
}

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return text.mid(first, last - first);
}

double FreeFormatNumber(const QString& field) {
    // The longest leading part that reads as a decimal number; the exponent
    // letter may be E or D, as the suite's files were written by programs
    // that use either. Its value is the number conversion's, which reads a
    // point as the decimal separator whatever the desktop's locale.
    qsizetype i = 0;
    const qsizetype n = field.size();
    while (i < n && IsBlank(field[i])) {
        ++i;
    }
    const qsizetype start = i;
    if (i < n && (field[i] == u'+' || field[i] == u'-')) {
        ++i;
    }
    bool digits = false;
    while (i < n && IsDigit(field[i])) {
        digits = true;
        ++i;
    }
    if (i < n && field[i] == u'.') {
        ++i;
        while (i < n && IsDigit(field[i])) {
            digits = true;
            ++i;
        }
    }
    // A sign or point with no digit, as in "-" or ".", gives 0 without calling the conversion,
    // while ".5" counts as having digits.
    if (!digits) {
        return 0.0;
    }
    // The exponent is kept only when a digit follows its letter and optional sign: "2.5E+3kg" is
    // cut to "2.5E+3", while "1.5E" is cut to "1.5".
    if (i < n && (field[i] == u'e' || field[i] == u'E' || field[i] == u'd' || field[i] == u'D')) {
        qsizetype j = i + 1;
        if (j < n && (field[j] == u'+' || field[j] == u'-')) {
            ++j;
        }
        if (j < n && IsDigit(field[j])) {
            while (j < n && IsDigit(field[j])) {
                ++j;
            }
            i = j;
        }
    }
    return Val(field.sliced(start, i - start));
}
} // namespace

FreeFormatReader::FreeFormatReader(QString text) : text_(std::move(text)) {}

FreeFormatReader FreeFormatReader::fromBytes(const QByteArray& bytes) {
    return FreeFormatReader(platform::DecodeWindowsText(bytes));
}

bool FreeFormatReader::atEnd() const {
    for (qsizetype i = pos_; i < text_.size(); ++i) {
        if (!IsBlank(text_[i]) && !IsLineEnd(text_[i])) {
            return false;
        }
    }
    return true;
}

void FreeFormatReader::skipToField() {
    while (pos_ < text_.size() && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) {
        ++pos_;
    }
    if (pos_ >= text_.size()) {
        FailPastEnd();
    }
}

void FreeFormatReader::skipAfterField() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) {
        ++pos_;
    }
    // Only one comma is skipped. In "1,,2" the second read stops at the second comma at once and
    // gives an empty field, which reads as 0.
    if (pos_ < text_.size() && text_[pos_] == u',') {
        ++pos_;
    }
}

QString FreeFormatReader::takeField(bool numeric) {
    skipToField();
    QString value;
    if (text_[pos_] == u'"') {
        // A missing closing quote takes the rest of the file as the value and leaves pos_ at its
        // end.
        const qsizetype close = text_.indexOf(u'"', pos_ + 1);
        const qsizetype end = close < 0 ? text_.size() : close;
        value = text_.mid(pos_ + 1, end - pos_ - 1);
        pos_ = close < 0 ? text_.size() : close + 1;
    } else {
        const qsizetype start = pos_;
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_];
            // In numeric mode a blank also ends the field, so "12 34" reads as the two numbers 12
            // and 34, but as the single text "12 34".
            if (c == u',' || IsLineEnd(c) || (numeric && IsBlank(c))) {
                break;
            }
            ++pos_;
        }
        value = TrimBlanks(text_.mid(start, pos_ - start));
    }
    skipAfterField();
    return value;
}

QString FreeFormatReader::readText() {
    return takeField(false);
}

QString FreeFormatReader::readNumberField() {
    return takeField(true);
}

double FreeFormatReader::readDouble() {
    return FreeFormatNumber(takeField(true));
}

float FreeFormatReader::readSingle() {
    const double value = readDouble();
    // The double is compared before narrowing, so a value such as 1e39 fails as an overflow
    // instead of becoming infinity.
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        FailOverflow();
    }
    return static_cast<float>(value);
}

short FreeFormatReader::readShort() {
    return CInt(readDouble());
}
