#pragma once
// The number conversion applied to configuration values and multi-value
// texts: the value of the longest leading part of the text that reads as a
// number.
//
// - Blanks, tabs and line feeds anywhere in the text are ignored ("1 5" is 15).
// - A decimal number: optional sign, digits, optional point and fraction
//   digits, optional exponent letter E or D (either case) with optional sign
//   and digits. The point is the decimal separator whatever the locale.
// - "&H" or "&O" (either case) starts a hexadecimal or octal integer; up to
//   FFFF (177777) it is a 16-bit, up to FFFFFFFF a 32-bit two's-complement
//   value, so "&HFFFF" is -1 and "&H10000" is 65536.
// - Text that holds no number gives 0 ("15 kV" gives 15, "kV" gives 0).
// A value too large for double precision (or a radix integer above 32 bits)
// is an overflow failure, raised with Fail(); a value too small gives 0.

#include <QString>

double Val(const QString& text);

// Conversion to single precision; a value beyond its range is an overflow
// failure.
float CSng(double value);

// Rounding of the suite's 16- and 32-bit integer conversions: nearest integer,
// a half to the even neighbour; a result out of range is an overflow failure.
short CInt(double value);
int CLng(double value);
