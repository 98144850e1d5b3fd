#pragma once
// Subscripts into the program's lists, checked as the suite checks its
// arrays: a subscript outside its list is the run-time failure "Subscript out
// of range" of the procedure, never a read past the list.
//
// Most instrument tables are 1-based: element 0 of the array is there but
// unused, and the entries run from 1 to size - 1 (At1). Other lists run from
// 0 (At).

#include "util/ErrorFlag.h"

#include <cstddef>

// The one check: fails unless first <= index <= last.
inline void CheckSubscript(long long index, long long first, long long last) {
    if (index < first || index > last) {
        Fail(errors::SubscriptOutOfRange);
    }
}

// Entry `index` of a list counted from 0.
template <class List> auto& At(List& list, int index) {
    CheckSubscript(index, 0, static_cast<long long>(list.size()) - 1);
    return list[static_cast<std::size_t>(index)];
}

// Entry `index` of a 1-based list (element 0 unused).
template <class List> auto& At1(List& list, int index) {
    CheckSubscript(index, 1, static_cast<long long>(list.size()) - 1);
    return list[static_cast<std::size_t>(index)];
}

// A count of entries 1..count handed over with a list of `size` entries: a
// count beyond the list is the caller's mistake, reported rather than read
// past; a count of 0 or less means no entries.
inline void CheckCount(int count, std::size_t size) {
    if (count > 0) {
        CheckSubscript(count, 1, static_cast<long long>(size));
    }
}
