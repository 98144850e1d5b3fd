/*
 * Makes sorted copies of lists through a 1-based view of 0-based spans. Each public sort checks
 * its counts, copies the first count entries into the outputs and then runs one exchange sort over
 * those copies. The sort swaps each companion or order entry together with its key, so the pairs
 * stay together. SortByKeys serves both key-sorted variants, which differ only in the companion
 * type. The integer sort first numbers its entries, so the order list records where each sorted
 * entry came from.
 */
#include "util/Sorting.h"

#include "util/ErrorFlag.h"
#include "util/Subscript.h"

#include <utility>

namespace {

// Position 1 is element 0; the callers here pass only positions 1 to count.
std::size_t Index(int position) {
    return static_cast<std::size_t>(position - 1);
}

// Copies the first `count` entries of `from` into `to`.
template <class T> void CopyEntries(int count, std::span<const T> from, std::span<T> to) {
    for (int i = 1; i <= count; ++i) {
        to[Index(i)] = from[Index(i)];
    }
}

// The exchange sort: for every pair j < k, the entries at k and j trade
// places when `before(key k, key j)`.
template <class Key, class Companion, class Before>
void ExchangeSort(int count, std::span<Key> keys, std::span<Companion> companions,
                  Before&& before) {
    // After pass j, entry j holds a key that no later key comes before, so the last entry needs no
    // pass of its own. With before as "less than", 3 1 2 becomes 1 3 2 after pass 1 and 1 2 3
    // after pass 2.
    for (int j = 1; j <= count - 1; ++j) {
        for (int k = j + 1; k <= count; ++k) {
            if (before(keys[Index(k)], keys[Index(j)])) {
                std::swap(keys[Index(k)], keys[Index(j)]);
                std::swap(companions[Index(k)], companions[Index(j)]);
            }
        }
    }
}

template <class Companion>
void SortByKeys(const QString& title, short mode, int count, std::span<const Companion> companions,
                std::span<Companion> sortedCompanions, std::span<const float> keys,
                std::span<float> sortedKeys) {
    Procedure(title, [&] {
        if (count <= 0) {
            return;
        }
        CheckCount(count, companions.size());
        CheckCount(count, sortedCompanions.size());
        CheckCount(count, keys.size());
        CheckCount(count, sortedKeys.size());
        CopyEntries(count, companions, sortedCompanions);
        CopyEntries(count, keys, sortedKeys);
        if (mode == 1) {
            ExchangeSort(count, sortedKeys, sortedCompanions,
                         [](float k, float j) { return k < j; });
        } else if (mode == 2) {
            ExchangeSort(count, sortedKeys, sortedCompanions,
                         [](float k, float j) { return k > j; });
        }
    });
}
} // namespace

void MiscSortIntegerArray(int count, std::span<const short> input, std::span<short> output,
                          std::span<short> order) {
    Procedure(QStringLiteral("MiscSortIntegerArray"), [&] {
        if (count <= 0) {
            return;
        }
        CheckCount(count, input.size());
        CheckCount(count, output.size());
        CheckCount(count, order.size());
        // The order list holds positions as shorts, so a count above 32767 could not be numbered;
        // the size checks above have already run by this point.
        if (count > 32767) {
            Fail(errors::Overflow);
        }
        CopyEntries(count, input, output);
        // The order entries start as 1, 2, 3 … and are swapped along with their keys: input 3 1 2
        // gives output 1 2 3 and order 2 3 1.
        for (int i = 1; i <= count; ++i) {
            order[Index(i)] = static_cast<short>(i);
        }
        ExchangeSort(count, output, order, [](short k, short j) { return k < j; });
    });
}

void MiscSortRealArray(short mode, int count, std::span<const short> companions,
                       std::span<short> sortedCompanions, std::span<const float> keys,
                       std::span<float> sortedKeys) {
    SortByKeys(QStringLiteral("MiscSortRealArray"), mode, count, companions, sortedCompanions, keys,
               sortedKeys);
}

void MiscSortStringArray(short mode, int count, std::span<const QString> companions,
                         std::span<QString> sortedCompanions, std::span<const float> keys,
                         std::span<float> sortedKeys) {
    SortByKeys(QStringLiteral("MiscSortStringArray"), mode, count, companions, sortedCompanions,
               keys, sortedKeys);
}
