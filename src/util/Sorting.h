#pragma once
// Sorted copies with the matching permutation. All three use the same
// exchange sort: equal keys are never exchanged with each other, yet the sort
// is not stable (keys 2, 2', 1 end as 1, 2', 2). The inputs stay unchanged.
//
// Lists are spans whose element 0 holds entry 1; `count` entries are used,
// and a count beyond any list is a run-time failure.

#include <QString>

#include <span>

// Ascending; order receives, for each output entry, its position before sorting.
void MiscSortIntegerArray(int count, std::span<const short> input, std::span<short> output,
                          std::span<short> order);

// Mode 1 ascending, 2 descending by the single-precision keys, carrying the
// companion entries along. Any other mode leaves the outputs as copies.
void MiscSortRealArray(short mode, int count, std::span<const short> companions,
                       std::span<short> sortedCompanions, std::span<const float> keys,
                       std::span<float> sortedKeys);
void MiscSortStringArray(short mode, int count, std::span<const QString> companions,
                         std::span<QString> sortedCompanions, std::span<const float> keys,
                         std::span<float> sortedKeys);
