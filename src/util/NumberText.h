#pragma once
// The number text: how a number is written into a message, a query or a log
// line. Shortest plain decimal form, a leading blank when not negative, no
// zero before the point (15 gives " 15", 0.5 gives " .5", -2 gives "-2").

#include <QString>

QString NumberText(double value); // double precision: up to 15 significant digits
QString NumberText(float value);  // single precision: up to 7 significant digits
QString NumberText(int value);
QString NumberText(short value);
QString NumberText(long long value);
