#include "platform/jet/TextMatch.h"

#include "platform/jet/TextCodec.h"

#include <QList>

namespace jet {

namespace {

// Simple case folding: one character to one, for all of Unicode. ASCII
// characters fold among themselves; outside it two fold onto ASCII letters
// (the Kelvin sign onto k, the long s onto s), so those ask Unicode.
char32_t fold(char32_t c) {
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c + 32 : c;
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
    if (c < 0x80)
        return c >= U'0' && c <= U'9';
    return QChar::isDigit(c);
}

// The code units of a string, read as StoredTextUnits reads a stored text.
class ViewUnits {
public:
    explicit ViewUnits(QStringView text) : at_(text.utf16()), end_(at_ + text.size()) {}
    bool next(char16_t& unit) {
        if (at_ == end_)
            return false;
        unit = *at_++;
        return true;
    }

private:
    const char16_t* at_;
    const char16_t* end_;
};

// The case-folded characters of a text, one at a time, surrogate pairs
// joined as QString::toUcs4 joins them (a lone surrogate reads as U+FFFD).
template <class Units> class FoldedChars {
public:
    explicit FoldedChars(Units units) : units_(units) {}

    bool next(char32_t& c) {
        char16_t unit = 0;
        if (hasPending_) {
            unit = pending_;
            hasPending_ = false;
        } else if (!units_.next(unit)) {
            return false;
        }
        if (!QChar::isSurrogate(unit)) {
            c = fold(unit);
            return true;
        }
        c = QChar::ReplacementCharacter;
        char16_t low = 0;
        if (QChar::isHighSurrogate(unit) && units_.next(low)) {
            if (QChar::isLowSurrogate(low))
                c = fold(QChar::surrogateToUcs4(unit, low));
            else
                pending_ = low, hasPending_ = true;
        }
        return true;
    }

private:
    Units units_;
    char16_t pending_ = 0;
    bool hasPending_ = false;
};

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

LikePattern::LikePattern(const QString& pattern) : pattern_(pattern) {
    const QList<uint> p = pattern.toUcs4();
    for (qsizetype i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (c == U'*') {
            trailingStar_ = true;
            continue;
        }
        if (trailingStar_) {
            // A character after a star: the text must be searched for the
            // rest, which likeMatches does.
            inOrder_ = false;
            steps_.clear();
            members_.clear();
            return;
        }
        Step step;
        if (c == U'[') {
            qsizetype k = i + 1;
            const bool negate = k < p.size() && p[k] == U'!';
            if (negate)
                ++k;
            const qsizetype first = k;
            while (k < p.size() && p[k] != U']')
                ++k;
            if (k < p.size()) {
                i = k;
                if (k == first && !negate)
                    continue; // [] matches zero characters
                step.kind = Step::Kind::Group;
                step.negate = negate;
                step.first = static_cast<std::uint32_t>(members_.size());
                for (qsizetype m = first; m < k; ++m) {
                    if (m + 2 < k && p[m + 1] == U'-') {
                        members_.push_back({p[m], p[m + 2], true});
                        m += 2;
                    } else {
                        members_.push_back({fold(p[m]), 0, false});
                    }
                }
                step.end = static_cast<std::uint32_t>(members_.size());
                steps_.push_back(step);
                continue;
            }
            // Without its ] a [ stands for itself.
        }
        step.kind = c == U'?' ? Step::Kind::Any : c == U'#' ? Step::Kind::Digit : Step::Kind::Char;
        step.folded = fold(c);
        steps_.push_back(step);
    }
}

bool LikePattern::accepts(const Step& step, char32_t c) const {
    switch (step.kind) {
    case Step::Kind::Char:
        return c == step.folded;
    case Step::Kind::Any:
        return true;
    case Step::Kind::Digit:
        return isDigit(c);
    case Step::Kind::Group:
        break;
    }
    bool found = false;
    for (std::uint32_t m = step.first; m < step.end && !found; ++m) {
        const Member& member = members_[m];
        found = member.range ? inRange(c, member.low, member.high) : member.low == c;
    }
    return found != step.negate;
}

template <class Units> bool LikePattern::matchesInOrder(Units units) const {
    FoldedChars<Units> chars(units);
    char32_t c = 0;
    for (const Step& step : steps_) {
        if (!chars.next(c))
            return false;
        // Plain characters, the usual steps, without a call.
        if (step.kind == Step::Kind::Char ? c != step.folded : !accepts(step, c))
            return false;
    }
    return trailingStar_ || !chars.next(c);
}

bool LikePattern::matches(QStringView text) const {
    if (inOrder_)
        return matchesInOrder(ViewUnits(text));
    return likeMatches(text.toString(), pattern_);
}

bool LikePattern::matchesStored(Format format, detail::Bytes bytes) const {
    if (inOrder_)
        return matchesInOrder(detail::StoredTextUnits(format, bytes));
    return likeMatches(detail::decodeText(format, bytes), pattern_);
}

} // namespace jet
