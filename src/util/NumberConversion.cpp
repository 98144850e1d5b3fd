/*
 * Parses number texts and converts doubles to single precision and to 16- and 32-bit integers. Val
 * drops blanks, tabs and line feeds, then hands "&H" and "&O" texts to RadixInteger and everything
 * else to DecimalNumber. DecimalNumber rebuilds the leading number as a plain C string and
 * converts it with std::from_chars. Overflows are raised through Fail with the overflow error,
 * while underflows give 0.
 */
#include "util/NumberConversion.h"

#include "util/ErrorFlag.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// The noreturn attribute lets the callers below skip any return after calling this.
[[noreturn]] void Overflow() {
    Fail(errors::Overflow);
}

bool IsIgnored(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Hex letters map to 10 to 15, and any digit not below the radix gives -1, so DigitValue('9', 8)
// is -1 and ends an octal number.
int DigitValue(QChar c, int radix) {
    int digit = -1;
    if (IsDigit(c)) {
        digit = c.unicode() - u'0';
    } else if (c >= u'a' && c <= u'f') {
        digit = c.unicode() - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
        digit = c.unicode() - u'A' + 10;
    }
    return digit < radix ? digit : -1;
}

// Reads digits from `from` up to the first one that does not belong to the radix, so "&H1Z" reads
// as 1 and a bare "&H" as 0. Checking after each step stops the value above 32 bits, long before
// the uint64 could wrap.
double RadixInteger(const QString& text, qsizetype from, int radix) {
    std::uint64_t value = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], radix);
        if (digit < 0) {
            break;
        }
        value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFu) {
            Overflow();
        }
    }
    // 0xFFFF becomes -1 and 0x8000 becomes -32768 as 16-bit values. 0xFFFFFFFF becomes -1 as a
    // 32-bit value, while 0x10000 stays 65536.
    if (value <= 0xFFFFu) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Copies the sign and the significant digits, with a point inserted, into `number`, appends the
// parsed exponent and converts the result. Leading integer zeros are dropped, so integerDigits
// counts from the first nonzero digit.
double DecimalNumber(const QString& text) {
    qsizetype i = 0;
    std::string number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-') {
            number += '-';
        }
        ++i;
    }
    // Decimal magnitude of the first significant digit, to tell an overflow
    // from an underflow before converting.
    long long integerDigits = 0;
    // Zeros between the point and the first nonzero digit: "0.005" gives 2.
    long long leadingFractionZeros = 0;
    bool significant = false;
    bool anyDigit = false;
    std::string mantissa;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        anyDigit = true;
        significant = significant || text[i] != u'0';
        if (significant) {
            ++integerDigits;
            mantissa += static_cast<char>(text[i].unicode());
        }
    }
    // The point is added even when there is no fraction, so the mantissa reads as "123." or
    // ".005".
    mantissa += '.';
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            anyDigit = true;
            if (!significant && text[i] == u'0') {
                ++leadingFractionZeros;
            }
            significant = significant || text[i] != u'0';
            mantissa += static_cast<char>(text[i].unicode());
        }
    }
    // A text with no digit, or with zeros only, gives 0 before the exponent is read, so "0e9999"
    // is not an overflow.
    if (!anyDigit || !significant) {
        return 0;
    }
    long long exponent = 0;
    if (i < text.size() &&
        (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-')) {
            negativeExponent = text[j] == u'-';
            ++j;
        }
        for (; j < text.size() && IsDigit(text[j]); ++j) {
            // Exponent digits past about a billion are still consumed but no longer added, which
            // keeps the long long from overflowing. The magnitude test below rejects such sizes
            // anyway.
            if (exponent < 1'000'000'000) {
                exponent = exponent * 10 + (text[j].unicode() - u'0');
            }
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    // Decimal position of the leading digit. "12.5e3" gives 2 + 3 = 5, and "0.005e-2" gives -2 - 2
    // = -4.
    const long long magnitude =
        (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
    // Plus or minus 400 is past double's range, so absurd exponents are settled here without any
    // conversion.
    if (magnitude > 400) {
        Overflow();
    }
    if (magnitude < -400) {
        return 0;
    }
    number += mantissa;
    number += 'e';
    number += std::to_string(exponent);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Inside the 400 bound a value can still be out of range: "1e309" has a positive magnitude and
    // is an overflow, while "1e-330" underflows to 0.
    if (error == std::errc::result_out_of_range) {
        if (magnitude > 0) {
            Overflow();
        }
        return 0;
    }
    if (error != std::errc{} || !std::isfinite(value)) {
        Overflow();
    }
    return value;
}

} // namespace

// Ignored characters go first, so "&H 1F" and "1 5" read as "&H1F" and "15". Only "&H" and "&O"
// switch to radix parsing; "&B" or a lone "&" goes to DecimalNumber and gives 0.
double Val(const QString& text) {
    QString packed;
    packed.reserve(text.size());
    for (const QChar c : text) {
        if (!IsIgnored(c)) {
            packed.append(c);
        }
    }
    if (packed.size() >= 2 && packed[0] == u'&') {
        const QChar radix = packed[1].toUpper();
        if (radix == u'H') {
            return RadixInteger(packed, 2, 16);
        }
        if (radix == u'O') {
            return RadixInteger(packed, 2, 8);
        }
    }
    const double value = DecimalNumber(packed);
    // Turns the -0.0 from "-0" into +0.0.
    return value == 0 ? 0.0 : value;
}

float CSng(double value) {
    if (!std::isfinite(value) || std::fabs(value) > double{std::numeric_limits<float>::max()}) {
        Overflow();
    }
    return static_cast<float>(value);
}

namespace {
// A non-finite value fails here because NaN would pass both range comparisons in CInt and CLng.
double RoundHalfEven(double value) {
    if (!std::isfinite(value)) {
        Fail(errors::Overflow);
    }
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}
} // namespace

// 2.5 gives 2 and 3.5 gives 4. 32767.5 rounds to the even 32768 and fails.
short CInt(double value) {
    const double rounded = RoundHalfEven(value);
    if (rounded < std::numeric_limits<short>::min() ||
        rounded > std::numeric_limits<short>::max()) {
        Fail(errors::Overflow);
    }
    return static_cast<short>(rounded);
}

// 2147483647.5 rounds to the even 2147483648, which is above the limit and fails.
int CLng(double value) {
    const double rounded = RoundHalfEven(value);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) {
        Fail(errors::Overflow);
    }
    return static_cast<int>(rounded);
}
