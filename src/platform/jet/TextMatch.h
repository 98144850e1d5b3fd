// The engine's text comparisons: equality ignoring letter case for all of
// Unicode, and the LIKE operator (* ? # [abc] [!abc] [a-z]), also ignoring case.
#pragma once

#include "platform/jet/JetInternal.h"

#include <QString>

#include <vector>

namespace jet {

bool textEqualsIgnoringCase(QStringView a, QStringView b);

// True when `text` matches `pattern` as a whole. In a pattern, * stands for
// any characters, ? for one character, # for one digit, [...] for one of the
// listed characters or ranges ([!...] for one not listed); [] matches nothing
// (zero characters) and a [ without its ] stands for itself.
bool likeMatches(const QString& text, const QString& pattern);

// A LIKE pattern prepared once for testing many texts, with the same rules
// as likeMatches. A pattern with no star before its last characters (the
// search's "name begins with" is such a pattern) is compared character by
// character as the text is read and stops at the first difference, straight
// from the bytes stored in a row; any other pattern decodes the text and
// goes through likeMatches.
class LikePattern {
public:
    explicit LikePattern(const QString& pattern);

    bool matches(QStringView text) const;
    // A text as stored in a row of a database of this format.
    bool matchesStored(Format format, detail::Bytes bytes) const;

private:
    struct Member {
        char32_t low;  // a single character (case folded), or a range's first
        char32_t high; // a range's last
        bool range;
    };
    struct Step {
        enum class Kind : std::uint8_t { Char, Any, Digit, Group } kind;
        bool negate = false;     // [!...]
        char32_t folded = 0;     // Char
        std::uint32_t first = 0; // Group: its members in members_
        std::uint32_t end = 0;
    };

    template <class Units> bool matchesInOrder(Units units) const;
    bool accepts(const Step& step, char32_t c) const;

    QString pattern_;
    bool inOrder_ = true; // the pattern is steps_, then stars or nothing
    bool trailingStar_ = false;
    std::vector<Step> steps_;
    std::vector<Member> members_;
};

} // namespace jet
