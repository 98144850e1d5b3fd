#pragma once
// Names turned into 1-based positions in the program's lists, and the one
// rule by which two texts count as the same.
//
// Lists are handed over as spans whose element 0 holds entry 1; a result of 0
// means "not found". Only the texts' surrounding space characters are
// ignored (a tab is part of the text), and letters are compared without
// regard to case.

#include <QString>

#include <span>

// Generic lookups over a list the caller hands over. The first match wins.
short IPOS1(int count, const QString& text, std::span<const QString> list);
short IPOS2(int count, short value, std::span<const short> list);
short IPOS3(int count, float value, std::span<const float> list);           // exact, no tolerance
short IPOS4(int count, const QString& text, std::span<const QString> list); // first letter only

bool MiscStringsAreSame(const QString& a, const QString& b);
