/*
 * Finds 1-based positions in caller-given lists through FirstMatch, which runs under Procedure and
 * scans the first count entries with a given match. Each IPOS function only builds that match.
 * IPOS1 and IPOS4 trim and lowercase both sides, while IPOS2 and IPOS3 compare with ==.
 */
#include "util/Lookups.h"

#include "util/ErrorFlag.h"
#include "util/Subscript.h"
#include "util/TextRules.h"

namespace {

template <class T, class Match>
short FirstMatch(const QString& title, int count, std::span<const T> list, Match&& match) {
    short position = 0;
    Procedure(title, [&] {
        // A count of zero or less gives 0 without looking at the list.
        if (count <= 0) {
            return;
        }
        // CheckCount gets the count and the span's size before any element is read. If it raises a
        // failure, the procedure reports it and the result stays 0.
        CheckCount(count, list.size());
        for (int i = 1; i <= count; ++i) {
            if (match(list[static_cast<std::size_t>(i - 1)])) {
                position = static_cast<short>(i);
                return;
            }
        }
    });
    return position;
}
} // namespace

short IPOS1(int count, const QString& text, std::span<const QString> list) {
    const QString wanted = TrimSpaces(text).toLower();
    return FirstMatch(QStringLiteral("IPOS1"), count, list,
                      [&](const QString& entry) { return TrimSpaces(entry).toLower() == wanted; });
}

short IPOS2(int count, short value, std::span<const short> list) {
    return FirstMatch(QStringLiteral("IPOS2"), count, list,
                      [&](short entry) { return entry == value; });
}

short IPOS3(int count, float value, std::span<const float> list) {
    return FirstMatch(QStringLiteral("IPOS3"), count, list,
                      [&](float entry) { return entry == value; });
}

short IPOS4(int count, const QString& text, std::span<const QString> list) {
    // Example: with the list Si, Sn and the text " sulfur", the key is s and the result is 1.
    const QString wanted = TrimSpaces(text).toLower().left(1);
    return FirstMatch(QStringLiteral("IPOS4"), count, list, [&](const QString& entry) {
        return TrimSpaces(entry).toLower().left(1) == wanted;
    });
}

bool MiscStringsAreSame(const QString& a, const QString& b) {
    bool same = false;
    Procedure(QStringLiteral("MiscStringsAreSame"),
              [&] { same = TrimSpaces(a).toUpper() == TrimSpaces(b).toUpper(); });
    return same;
}
