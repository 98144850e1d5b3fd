#pragma once
// Arithmetic under the suite's run-time rules: a subscript outside its list,
// a division by zero or a result beyond single precision is a run-time
// failure of the procedure, never a wrong number.

#include "util/ErrorFlag.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace xray {

// Entry `index` of an array whose every element may be addressed (index 0
// included).
template <class Array> auto& At(Array& array, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
        Fail(errors::SubscriptOutOfRange);
    }
    return array[static_cast<std::size_t>(index)];
}

// Entry `index` of a 1-based list (element 0 unused).
template <class Array> auto& At1(Array& array, int index) {
    if (index < 1) {
        Fail(errors::SubscriptOutOfRange);
    }
    return At(array, index);
}

inline double Divide(double numerator, double denominator) {
    if (denominator == 0) {
        Fail(numerator == 0 ? errors::Overflow : errors::DivisionByZero);
    }
    return numerator / denominator;
}

// A result stored in single precision.
inline float Single(double value) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        Fail(errors::Overflow);
    }
    return static_cast<float>(value);
}

} // namespace xray
