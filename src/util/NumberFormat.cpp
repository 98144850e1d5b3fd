/*
 * Formats numbers for fixed-width columns by rounding their decimal digits rather than their
 * binary values. ToDecimal turns a float or double into its shortest scientific digits, KeepDigits
 * rounds those digits by a chosen rule, and Render writes them with a fixed number of decimals and
 * no leading zero. FormatField then pads the text to a column template. The MiscAutoFormat family
 * picks the decimals from magnitude band tables and runs each call inside Procedure under its own
 * title. MiscAutoFormatZ, MiscAutoFormatQ and MiscSetSignificantDigits round or cut to significant
 * digits instead.
 */
#include "util/NumberFormat.h"

#include "util/ErrorFlag.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// A number as decimal digits: magnitude = 0.d1 d2 d3 ... x 10^exponent.
// Rounding works on these digits, so values round as they read in decimal.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading zero; empty for zero
    // 12.5 is digits "125" with exponent 2, and 0.05 is "5" with exponent -1.
    int exponent = 0;
};

// std::to_chars with the scientific format and no precision writes the shortest text that reads
// back as the same value, so 0.1f gives "1e-01" rather than its binary expansion. The point is
// skipped, and the exponent moves by one to the 0.ddd form.
template <class T> Decimal ToDecimal(T value) {
    if (!std::isfinite(value)) {
        Fail(errors::Overflow);
    }
    Decimal d;
    // signbit marks -0.0 as negative too; Render leaves the sign off when the digits are empty.
    d.negative = std::signbit(value);
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                         std::fabs(value), std::chars_format::scientific);
    if (ec != std::errc{}) {
        Fail(errors::Overflow);
    }
    const std::string text(buffer.data(), end); // "d.ddde+XX"
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            d.digits.push_back(text[i]);
        }
    }
    const char* exponent = text.c_str() + e + 1;
    if (*exponent == '+') {
        ++exponent; // from_chars takes no plus sign
    }
    std::from_chars(exponent, text.c_str() + text.size(), d.exponent);
    // "1.25e+01" becomes exponent 2, matching 0.125 x 10^2.
    d.exponent += 1;
    // The shortest form has no trailing zeros except the single "0" of zero, which this loop
    // empties so that zero gets exponent 0.
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.exponent = 0;
    }
    return d;
}

// Adds one unit in the last kept digit, carrying into a new leading digit.
void IncrementLast(Decimal& d) {
    // "1299" becomes "1300". "999" becomes "1000" with the exponent one higher, so 0.999 becomes
    // 0.1000 x 10^1.
    std::size_t i = d.digits.size();
    while (i > 0) {
        --i;
        if (d.digits[i] == '9') {
            d.digits[i] = '0';
        } else {
            ++d.digits[i];
            return;
        }
    }
    d.digits.insert(d.digits.begin(), '1');
    ++d.exponent;
}

// Restores the Decimal rules after rounding leaves zeros behind: "1300" becomes "13", and empty
// digits reset the exponent.
void Normalise(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    if (d.digits.empty()) {
        d.exponent = 0;
    }
}

// Keeps `keep` leading digits; `roundUp` tells from the first dropped digit
// and the rest whether the kept part grows by one unit.
template <class RoundUp> void KeepDigits(Decimal& d, long keep, RoundUp&& roundUp) {
    if (keep >= static_cast<long>(d.digits.size())) {
        return;
    }
    // A negative keep means the whole value lies below the last kept position, so it becomes zero
    // without any round-up check. For example, 0.0009 (exponent -3) with 2 decimals has keep -1.
    if (keep < 0) {
        d.digits.clear();
        Normalise(d);
        return;
    }
    const std::string dropped = d.digits.substr(static_cast<std::size_t>(keep));
    d.digits.resize(static_cast<std::size_t>(keep));
    if (roundUp(dropped)) {
        // With keep 0, a round-up gives the next power of ten: 0.009 with 2 decimals gives digits
        // "1" with exponent -1, that is 0.01.
        if (d.digits.empty()) {
            d.digits = "1";
            ++d.exponent;
        } else {
            IncrementLast(d);
        }
    }
    Normalise(d);
}

// Rounds halves away from zero, since the digits hold the magnitude and the sign is kept apart.
bool HalfOrMore(const std::string& dropped) {
    return !dropped.empty() && dropped[0] >= '5';
}

// Rounds up only past a half: "5" and "500" stay down, while "51" and "6" go up.
bool MoreThanHalf(const std::string& dropped) {
    if (dropped.empty() || dropped[0] < '5') {
        return false;
    }
    if (dropped[0] > '5') {
        return true;
    }
    return dropped.find_first_not_of('0', 1) != std::string::npos;
}

// keep counts the digits before the point plus the decimals. 12.345 (exponent 2) with 2 decimals
// keeps "1234", and the dropped "5" makes it "1235", that is 12.35.
void RoundToDecimals(Decimal& d, int decimals) {
    KeepDigits(d, static_cast<long>(d.exponent) + decimals, HalfOrMore);
}

// The integer digits (none for a magnitude below 1), a point and exactly
// `decimals` digits.
QString Render(const Decimal& rounded, int decimals) {
    // A position outside the stored digits reads as '0'. With an exponent of 0 or less no integer
    // digit is written, so 0.05 with 2 decimals gives ".05".
    QString text;
    const auto digitAt = [&](long index) {
        if (index < 0 || index >= static_cast<long>(rounded.digits.size())) {
            return QLatin1Char('0');
        }
        return QLatin1Char(rounded.digits[static_cast<std::size_t>(index)]);
    };
    for (long i = 0; i < rounded.exponent; ++i) {
        text += digitAt(i);
    }
    text += QLatin1Char('.');
    for (long j = 0; j < decimals; ++j) {
        text += digitAt(rounded.exponent + j);
    }
    // A value that rounds to zero shows no sign.
    if (rounded.negative && !rounded.digits.empty()) {
        text.prepend(QLatin1Char('-'));
    }
    return text;
}

// Counts every character after the first point: "#.000000" gives 6, "#######." gives 0, and a
// template with no point gives 0.
int TemplateDecimals(const QString& numberTemplate) {
    const qsizetype point = numberTemplate.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : static_cast<int>(numberTemplate.size() - point - 1);
}

template <class T> QString RenderWithDecimals(T value, int decimals) {
    Decimal d = ToDecimal(value);
    RoundToDecimals(d, decimals);
    return Render(d, decimals);
}

// NumberTemplate(8, 7, 3) gives "####.000"; the '#' count fills whatever width is left after the
// point and the decimals.
QString NumberTemplate(int width, int maxDecimals, int decimals) {
    const int d = decimals < 0 ? 0 : (decimals > maxDecimals ? maxDecimals : decimals);
    return QString(width - 1 - d, QLatin1Char('#')) + QLatin1Char('.') +
           QString(d, QLatin1Char('0'));
}

// Decimals by magnitude band. `bounds` are the lower ends of the bands above
// the first; a bound belongs to the band above it.
struct Bands {
    std::array<float, 9> bounds;
    // Indexed by band 0 to 9; the value's sign picks positive or negative, and the negative tables
    // never give more decimals than the positive ones.
    std::array<int, 10> positive;
    std::array<int, 10> negative;
};

constexpr std::array<float, 9> kBounds{0.01f,   0.1f,     1.0f,      10.0f,     100.0f,
                                       1000.0f, 10000.0f, 100000.0f, 1000000.0f};

// Band layout of every member: below 0.01, 0.01.., 0.1.., 1.., 10.., 100..,
// 1000.., 10000.., 100000.., 1000000 and above.
constexpr Bands kAutoFormat{
    kBounds, {6, 6, 6, 5, 4, 3, 2, 1, 0, 0}, {5, 5, 5, 4, 3, 2, 1, 0, 0, 0}};
constexpr Bands kAutoFormatA{
    kBounds, {5, 5, 5, 5, 4, 3, 2, 1, 0, 0}, {5, 5, 5, 4, 3, 2, 1, 0, 0, 0}};
constexpr Bands kAutoFormatB{
    kBounds, {3, 3, 3, 2, 1, 0, 0, 0, 0, 0}, {3, 3, 3, 2, 1, 0, 0, 0, 0, 0}};
constexpr Bands kAutoFormatC{
    kBounds, {7, 7, 6, 5, 4, 3, 2, 1, 0, 0}, {7, 6, 5, 4, 3, 2, 1, 0, 0, 0}};
constexpr Bands kAutoFormatM{
    kBounds, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}};

// Counts how many bounds the magnitude reaches. 5.0f reaches 0.01, 0.1 and 1, so it lands in band
// 3: kAutoFormat gives "5.00000", and -5.0f gets 4 decimals, "-5.0000".
int DecimalsFor(const Bands& bands, float value) {
    const float magnitude = std::fabs(value);
    std::size_t band = 0;
    while (band < bands.bounds.size() && magnitude >= bands.bounds[band]) {
        ++band;
    }
    return value < 0 ? bands.negative[band] : bands.positive[band];
}

// Every magnitude below 10000, however small, gets 6 decimals (5 if negative). 123456.7 reaches
// 1e4 and 1e5, so it lands in band 2 with 4 decimals.
int DecimalsForD(double value) {
    constexpr std::array<double, 6> bounds{1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    constexpr std::array<int, 7> positive{6, 5, 4, 3, 2, 1, 0};
    constexpr std::array<int, 7> negative{5, 4, 3, 2, 1, 0, 0};
    const double magnitude = std::fabs(value);
    std::size_t band = 0;
    while (band < bounds.size() && magnitude >= bounds[band]) {
        ++band;
    }
    return value < 0 ? negative[band] : positive[band];
}

// Only the lambda sets result, so result stays empty if the lambda does not run to its end.
QString AutoFormat(const QString& title, const Bands& bands, float value, bool width10) {
    QString result;
    Procedure(title, [&] {
        const QString number = RenderWithDecimals(value, DecimalsFor(bands, value));
        result = width10 ? FieldOf10(number) : FieldOf8(number);
    });
    return result;
}

// 123456.7 gives "123456.7000", padded on the right to 12.
QString FormatD(double value) {
    return FieldOf12(RenderWithDecimals(value, DecimalsForD(value)));
}

// A scale of 0.05 first fits under 0.1, giving 4 digits. A scale of 0 counts as 0.0001 or less and
// gets 7, and anything above 10 gets 1.
short SignificantDigitsFor(float scale) {
    const float magnitude = std::fabs(scale);
    constexpr std::array<float, 6> upTo{0.0001f, 0.001f, 0.01f, 0.1f, 1.0f, 10.0f};
    for (std::size_t i = 0; i < upTo.size(); ++i) {
        if (magnitude <= upTo[i]) {
            return static_cast<short>(7 - i);
        }
    }
    return 1;
}

float RoundToSignificant(float scale, float value) {
    if (value == 0) {
        return 0;
    }
    // The value as the signed exponent template writes it: seven mantissa
    // digits, rounded halves away from zero.
    Decimal d = ToDecimal(value);
    KeepDigits(d, 7, HalfOrMore);
    // Then floor(m * 10^n + 0.5): halves go upward, so a negative mantissa
    // grows in magnitude only past the half.
    const short n = SignificantDigitsFor(scale);
    KeepDigits(d, n, d.negative ? MoreThanHalf : HalfOrMore);
    if (d.digits.empty()) {
        return 0;
    }
    // Rebuilds 0.ddd x 10^exponent as text for from_chars: -0.00123456 kept to 3 digits gives
    // "-0.123e-2".
    const std::string text =
        (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    // Rounding FLT_MAX to seven digits gives 3.402824e38, which is above the maximum and fails
    // instead of becoming infinity.
    if (std::fabs(result) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail(errors::Overflow);
    }
    return static_cast<float>(result);
}

} // namespace

// ---------------------------------------------------------------- templates

QString FormatField(const QString& text, const QString& fieldTemplate) {
    // The width is the number of '@', so kFieldOf12 gives 12, and its '!' pads "1.5" with nine
    // blanks on the right. A text at or above the width comes back unchanged, never cut.
    const bool leftAligned = fieldTemplate.endsWith(QLatin1Char('!'));
    const qsizetype width = fieldTemplate.count(QLatin1Char('@'));
    if (text.size() >= width) {
        return text;
    }
    const QString padding(width - text.size(), QLatin1Char(' '));
    return leftAligned ? text + padding : padding + text;
}

QString FieldOf8(const QString& text) {
    return FormatField(text, kFieldOf8);
}
QString FieldOf10(const QString& text) {
    return FormatField(text, kFieldOf10);
}
QString FieldOf12(const QString& text) {
    return FormatField(text, kFieldOf12);
}
QString FieldOf24(const QString& text) {
    return FormatField(text, kFieldOf24);
}

QString NumberTemplate8(int decimals) {
    return NumberTemplate(8, 7, decimals);
}
QString NumberTemplate10(int decimals) {
    return NumberTemplate(10, 9, decimals);
}
QString NumberTemplate12(int decimals) {
    return NumberTemplate(12, 6, decimals);
}

// Only the template's decimal count is used; its '#' characters neither limit nor pad the result.
QString FormatNumber(double value, const QString& numberTemplate) {
    return RenderWithDecimals(value, TemplateDecimals(numberTemplate));
}

QString FormatNumber(float value, const QString& numberTemplate) {
    return RenderWithDecimals(value, TemplateDecimals(numberTemplate));
}

// ---------------------------------------------------------------- the family

QString MiscAutoFormat(float value) {
    return AutoFormat(QStringLiteral("MiscAutoFormat"), kAutoFormat, value, false);
}

QString MiscAutoFormatA(float value) {
    return AutoFormat(QStringLiteral("MiscAutoFormatA"), kAutoFormatA, value, false);
}

QString MiscAutoFormatB(float value) {
    return AutoFormat(QStringLiteral("MiscAutoFormatB"), kAutoFormatB, value, false);
}

QString MiscAutoFormatC(float value) {
    return AutoFormat(QStringLiteral("MiscAutoFormatC"), kAutoFormatC, value, false);
}

QString MiscAutoFormatM(float value) {
    // The only member that pads to 10, and its table gives up to 9 decimals below 0.01.
    return AutoFormat(QStringLiteral("MiscAutoFormatM"), kAutoFormatM, value, true);
}

QString MiscAutoFormatD(double value) {
    QString result;
    Procedure(QStringLiteral("MiscAutoFormatD"), [&] { result = FormatD(value); });
    return result;
}

// QString::number writes no leading blank, so -5 gives "-5" right-aligned in 8.
QString MiscAutoFormatI(short value) {
    QString result;
    Procedure(QStringLiteral("MiscAutoFormatI"),
              [&] { result = FieldOf8(QString::number(value)); });
    return result;
}

QString MiscAutoFormatN(float value, short decimals) {
    QString result;
    Procedure(QStringLiteral("MiscAutoFormatN"), [&] {
        // A count outside 1 to 7 becomes 0 rather than being clamped, so 12.3 with 9 decimals
        // gives "12.".
        const int d = decimals >= 1 && decimals <= 7 ? decimals : 0;
        result = FieldOf8(RenderWithDecimals(value, d));
    });
    return result;
}

float MiscAutoFormatZ(float scale, float value) {
    float result = 0;
    Procedure(QStringLiteral("MiscAutoFormatZ"),
              [&] { result = RoundToSignificant(scale, value); });
    return result;
}

QString MiscAutoFormatQ(float scale, float threshold, float value) {
    QString result;
    Procedure(QStringLiteral("MiscAutoFormatQ"), [&] {
        // A zero scale or threshold shows the dash before any rounding is tried.
        if (scale == 0 || threshold == 0) {
            result = FieldOf8(QStringLiteral("   -   "));
            return;
        }
        const short n = SignificantDigitsFor(scale);
        const float r = MiscAutoFormatZ(scale, value);
        // A failure inside MiscAutoFormatZ is caught here through ErrorIsSet, and result then
        // keeps its empty value.
        if (ErrorIsSet()) {
            return;
        }
        // Seven decimals and no leading zero. The text is taken from the point
        // or the first significant digit on, so a minus sign is left out here
        // and put back at the end; it still counts in the position of the
        // point, which gives a negative value one more decimal.
        const QString full = RenderWithDecimals(r, 7);
        const qsizetype p = full.indexOf(QLatin1Char('.')) + 1; // 1-based
        // When r is 0 there is no nonzero digit, so f stays 1 and counting starts right away:
        // ".0000000" with n 4 gives ".0000".
        qsizetype f = 1;
        for (qsizetype i = 0; i < full.size(); ++i) {
            if (full.at(i) >= QLatin1Char('1') && full.at(i) <= QLatin1Char('9')) {
                f = i + 1;
                break;
            }
        }
        QString shown;
        int count = 0;
        // 12.34 with n 2 gives full "12.3400000", p 3 and f 1. The digits '1' and '2' reach n but
        // not p, so the loop stops at '3' and shows "12.3". For 0.00123 with n 3, it starts at the
        // point and shows ".00123".
        for (qsizetype i = std::min(p, f); i <= full.size(); ++i) {
            const QChar c = full.at(i - 1);
            shown += c;
            if (c.isDigit() && i >= f) {
                ++count;
                if (count >= n && count >= p) {
                    break;
                }
            }
        }
        if (r < 0) {
            shown.prepend(QLatin1Char('-'));
        }
        // The threshold is compared with the unrounded value and replaces any text, including a
        // negative one.
        if (threshold > value) {
            shown = QStringLiteral("n.d.");
        }
        result = FieldOf8(shown);
    });
    return result;
}

// Works on the MiscAutoFormatD text, so the value is first rounded to that text's decimals and the
// later digits are then set to '0'. 123.456789 with 4 digits gives "123.456789", then
// "123.400000", which is 123.4.
double MiscSetSignificantDigits(short digits, double value) {
    double result = 0;
    Procedure(QStringLiteral("MiscSetSignificantDigits"), [&] {
        QString text = FormatD(value).trimmed();
        int counted = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (!c.isDigit()) {
                continue; // the point and the minus sign
            }
            // Zeros before the first nonzero digit are not counted, so ".000123" with 2 digits
            // becomes ".000120".
            if (counted > 0 || c != QLatin1Char('0')) {
                ++counted;
                if (counted > digits) {
                    text[i] = QLatin1Char('0');
                }
            }
        }
        bool ok = false;
        result = text.toDouble(&ok);
        if (!ok) {
            Fail(errors::TypeMismatch);
        }
    });
    return result;
}
