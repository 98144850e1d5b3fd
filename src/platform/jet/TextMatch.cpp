#include "platform/jet/TextMatch.h"

#include <QList>

namespace jet {

namespace {

char32_t fold(char32_t c) {
    return QChar::toCaseFolded(c);
}

// Whether c (already folded) lies in lo..hi, looking at its upper- and
// lower-case forms too so that [a-z] and [A-Z] both ignore case.
bool inRange(char32_t c, char32_t lo, char32_t hi) {
    const char32_t forms[3] = {c, QChar::toUpper(c), QChar::toLower(c)};
    for (char32_t f : forms)
        if (f >= lo && f <= hi)
            return true;
    return false;
}

// Matches one bracket group starting at pattern[p] == '['. Returns the index
// after the group, or -1 when the group is not closed. `matched` tells whether
// c matches; `empty` that the group is [] (matches zero characters).
qsizetype matchGroup(const QList<uint>& pattern, qsizetype p, char32_t c, bool& matched,
                     bool& empty) {
    qsizetype i = p + 1;
    bool negate = false;
    if (i < pattern.size() && pattern[i] == U'!') {
        negate = true;
        ++i;
    }
    const qsizetype first = i;
    while (i < pattern.size() && pattern[i] != U']')
        ++i;
    if (i >= pattern.size())
        return -1;
    empty = (i == first) && !negate;
    bool found = false;
    for (qsizetype k = first; k < i; ++k) {
        if (k + 2 < i && pattern[k + 1] == U'-') {
            if (inRange(c, pattern[k], pattern[k + 2]))
                found = true;
            k += 2;
        } else if (fold(pattern[k]) == c) {
            found = true;
        }
    }
    matched = negate ? !found : found;
    return i + 1;
}

bool isDigit(char32_t c) {
    return QChar::isDigit(c);
}

} // namespace

bool textEqualsIgnoringCase(QStringView a, QStringView b) {
    // Case folding maps each character to one of the same length, so texts
    // of different lengths never compare equal.
    if (a.size() != b.size())
        return false;
    // Names and criteria are mostly ASCII, compared here directly; from the
    // first other character on, Unicode case folding decides.
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80)
            return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive) == 0;
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

bool likeMatches(const QString& textIn, const QString& patternIn) {
    QList<uint> text = textIn.toUcs4();
    for (auto& c : text)
        c = fold(c);
    const QList<uint> pattern = patternIn.toUcs4();

    // Iterative matching with one back-tracking point: the last star seen.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    while (true) {
        if (p < pattern.size()) {
            const char32_t pc = pattern[p];
            if (pc == U'*') {
                starP = ++p;
                starT = t;
                continue;
            }
            if (pc == U'[') {
                bool matched = false;
                bool empty = false;
                const qsizetype after =
                    matchGroup(pattern, p, t < text.size() ? text[t] : 0, matched, empty);
                if (after >= 0 && empty) {
                    p = after;
                    continue;
                }
                if (after >= 0) {
                    if (t < text.size() && matched) {
                        ++t;
                        p = after;
                        continue;
                    }
                } else if (t < text.size() && text[t] == U'[') {
                    ++t;
                    ++p;
                    continue;
                }
            } else if (t < text.size()) {
                const bool ok = pc == U'?'   ? true
                                : pc == U'#' ? isDigit(text[t])
                                             : fold(pc) == text[t];
                if (ok) {
                    ++t;
                    ++p;
                    continue;
                }
            }
        } else if (t == text.size()) {
            return true;
        }
        // Mismatch: let the last star swallow one more character.
        if (starP < 0 || starT >= text.size())
            return false;
        t = ++starT;
        p = starP;
    }
}

} // namespace jet
