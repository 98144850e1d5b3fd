#pragma once
// Relative comparison of two numbers.

// True when the difference of a and b relative to a (to b when a is 0) is
// strictly below the tolerance; two zeros are always close.
bool MiscDifferenceIsSmall(float a, float b, float tolerance);
