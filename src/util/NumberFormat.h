#pragma once
// Numbers in fixed-width columns: the column and number templates, and the
// MiscAutoFormat family, which picks the number of decimals from the value's
// magnitude so that about seven significant digits fit in a column of 8.

#include <QString>

// ---------------------------------------------------------------- templates

// Column templates: "@" is one character of the text; a trailing "!" fills
// from the left, otherwise the text is right-aligned. A longer text is kept
// whole.
inline const QString kFieldOf8 = QStringLiteral("@@@@@@@@");
inline const QString kFieldOf10 = QStringLiteral("@@@@@@@@@@");
inline const QString kFieldOf12 = QStringLiteral("@@@@@@@@@@@@!");
inline const QString kFieldOf24 = QStringLiteral("@@@@@@@@@@@@@@@@@@@@@@@@!");
inline const QString kSignedExponentTemplate = QStringLiteral("+.0000000e+00;-.0000000e+00");

QString FormatField(const QString& text, const QString& fieldTemplate);
QString FieldOf8(const QString& text);  // right-aligned
QString FieldOf10(const QString& text); // right-aligned
QString FieldOf12(const QString& text); // left-aligned
QString FieldOf24(const QString& text); // left-aligned

// Number templates of width 8 (0 to 7 decimals), 10 (0 to 9) and 12 (0 to
// 6): width - 1 - decimals "#", a point and the decimals as "0", for example
// "#.000000". A decimals count outside the width's range is clamped.
QString NumberTemplate8(int decimals);
QString NumberTemplate10(int decimals);
QString NumberTemplate12(int decimals);

// Renders a value with a number template ("#.000000", "#######."): rounded
// to the template's decimals with halves away from zero, no leading zero, a
// point always, a minus sign for a negative value (dropped when the value
// rounds to zero). A single-precision value is rounded from its shortest
// decimal form, so 1.005f with two decimals gives "1.01". A value that is not
// finite is an overflow failure.
QString FormatNumber(double value, const QString& numberTemplate);
QString FormatNumber(float value, const QString& numberTemplate);

// ---------------------------------------------------------------- the family

QString MiscAutoFormat(float value);                  // field of 8
QString MiscAutoFormatA(float value);                 // field of 8
QString MiscAutoFormatB(float value);                 // field of 8, few decimals
QString MiscAutoFormatC(float value);                 // field of 8, many decimals
QString MiscAutoFormatM(float value);                 // field of 10
QString MiscAutoFormatD(double value);                // field of 12, left-aligned
QString MiscAutoFormatI(short value);                 // field of 8
QString MiscAutoFormatN(float value, short decimals); // field of 8, 0 to 7 decimals

// The value rounded (halves upward) to a number of significant digits chosen
// from the magnitude of the scale value: 7 for 0.0001 or less down to 1 above 10.
float MiscAutoFormatZ(float scale, float value);
// The value rounded as MiscAutoFormatZ and shown with at least that many
// significant digits, in the field of 8; "   -   " when the scale or the
// threshold is 0, "n.d." when the threshold is above the value.
QString MiscAutoFormatQ(float scale, float threshold, float value);

// The value cut (not rounded) to `digits` significant digits, with at most
// the decimals MiscAutoFormatD shows.
double MiscSetSignificantDigits(short digits, double value);
