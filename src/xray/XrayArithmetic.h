#pragma once
// Arithmetic under the suite's run-time rules: a division by zero or a result
// beyond single precision is a run-time failure of the procedure, never a
// wrong number. Subscripts are checked by util/Subscript.h.

#include "util/ErrorFlag.h"

#include <cmath>
#include <limits>

namespace xray {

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
