/*
 * Writes numbers with a leading blank or minus sign. Floating values go through Qt's general
 * format with 15 or 7 significant digits, and integers go through a 64-bit path.
 */
#include "util/NumberText.h"

#include <cmath>

namespace {
QString WithSign(QString digits, bool negative) {
    return negative ? QStringLiteral("-") + digits : QStringLiteral(" ") + digits;
}

QString Shortest(double value, int significantDigits) {
    if (std::isnan(value)) {
        return QStringLiteral(" NaN");
    }
    // -0.0 gets the blank, not a minus.
    const bool negative = std::signbit(value) && value != 0;
    const double magnitude = std::fabs(value);
    QString digits = QString::number(magnitude, 'g', significantDigits);
    digits = digits.toUpper(); // exponent written as E, as the suite does
    // Only a leading "0." loses its zero; large values keep Qt's exponent form, such as "1E+20".
    if (digits.startsWith(QLatin1String("0."))) {
        digits.remove(0, 1);
    }
    return WithSign(digits, negative);
}
} // namespace

QString NumberText(double value) {
    return Shortest(value, 15);
}

QString NumberText(float value) {
    return Shortest(static_cast<double>(value), 7);
}

QString NumberText(int value) {
    return NumberText(static_cast<long long>(value));
}

QString NumberText(short value) {
    return NumberText(static_cast<long long>(value));
}

QString NumberText(long long value) {
    if (value < 0) {
        // Negating value + 1 avoids negating LLONG_MIN itself.
        return QStringLiteral("-") +
               QString::number(static_cast<unsigned long long>(-(value + 1)) + 1ULL);
    }
    return QStringLiteral(" ") + QString::number(value);
}
