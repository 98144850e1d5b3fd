#pragma once
// Waits that keep the windows responsive: pending window events run while
// they wait, and the delay stop flag (MiscState) ends them early with the
// error flag set.

// The present local date and time in days since 30 December 1899, the
// suite's date-time numbers.
double MiscNowInDays();

// Waits until `seconds` after `start` (a date-time in days). Returns at once
// for 0 seconds or less.
void MiscDelay(double seconds, double start);

// Lets pending window events run `count` times.
void MiscDelay2(int count);
