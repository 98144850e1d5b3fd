/*
 * Compares two floats relative to the first nonzero one, computing in double. A ratio beyond float
 * range, or NaN, fails with Overflow, and the result stays false.
 */
#include "util/Comparisons.h"

#include "util/ErrorFlag.h"

#include <cmath>
#include <limits>

bool MiscDifferenceIsSmall(float a, float b, float tolerance) {
    bool small = false;
    Procedure(QStringLiteral("MiscDifferenceIsSmall"), [&] {
        if (a == 0 && b == 0) {
            small = true;
            return;
        }
        const double base = a == 0 ? static_cast<double>(b) : static_cast<double>(a);
        // Example: a=100 and b=101 give 0.01, which is small for a tolerance of 0.02 but not for
        // 0.01, since the test is strict.
        const double relative = std::fabs((static_cast<double>(a) - static_cast<double>(b)) / base);
        if (!(relative <= static_cast<double>(std::numeric_limits<float>::max()))) {
            Fail(errors::Overflow);
        }
        small = tolerance > static_cast<float>(relative);
    });
    return small;
}
