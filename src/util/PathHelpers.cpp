/*
 * Splits, rewrites and resolves path and name texts, and changes the working directory. Paths use
 * '/' only: the path part keeps its trailing separator, and the name part is whatever follows the
 * last one. Most public helpers run inside Procedure under their own title and report bad input
 * through WarnAndSetError or ReportFailure instead of a return value.
 */
#include "util/PathHelpers.h"

#include "platform/Boundary.h"
#include "util/ErrorFlag.h"
#include "util/TextRules.h"

#include <QDir>

#include <algorithm>

namespace {
constexpr QChar kSeparator{u'/'};

// With no separator, lastIndexOf gives -1 and the whole text is the name: "a/b.txt" and "b.txt"
// both give "b.txt".
QString FileNameOnly(const QString& path) {
    return path.mid(path.lastIndexOf(kSeparator) + 1);
}

// "a/b.txt" gives "a/", and a text with no separator gives an empty path.
QString PathOnly(const QString& path) {
    return path.left(path.lastIndexOf(kSeparator) + 1);
}

void ReplaceString(const QString& title, QString& text, const QString& find,
                   const QString& replacement) {
    // An empty find with a different replacement passes this test and is rejected by the length
    // check below.
    if (text.isEmpty() || find == replacement) {
        return;
    }
    // A length mismatch warns, sets the error and leaves text unchanged.
    if (find.size() != replacement.size()) {
        WarnAndSetError(title, QStringLiteral("Strings are different length"));
        return;
    }
    // A new occurrence can only overlap the characters just replaced, and
    // nothing before them matched, so the search goes on from just before
    // them: the same result as searching again from the start.
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(find, from);
        if (at < 0) {
            return;
        }
        text.replace(at, find.size(), replacement);
        // Replacing "ab" with "ba" in "aab": the first hit at 1 gives "aba", the search resumes at
        // 0 and finds "ab" again, and the result is "baa".
        from = std::max<qsizetype>(0, at - find.size() + 1);
    }
}
} // namespace

QString MiscGetFileNameOnly(const QString& path) {
    QString result;
    Procedure(QStringLiteral("MiscGetFileNameOnly"), [&] { result = FileNameOnly(path); });
    return result;
}

QString MiscGetPathOnly(const QString& path) {
    QString result;
    Procedure(QStringLiteral("MiscGetPathOnly"), [&] { result = PathOnly(path); });
    return result;
}

// "a/b.txt" gives "a", and "/b" gives an empty text.
QString MiscGetPathOnly2(const QString& path) {
    QString result;
    Procedure(QStringLiteral("MiscGetPathOnly2"), [&] {
        result = PathOnly(path);
        if (result.endsWith(kSeparator)) {
            result.chop(1);
        }
    });
    return result;
}

QString MiscGetFileNameNoExtension(const QString& name) {
    QString result;
    Procedure(QStringLiteral("MiscGetFileNameNoExtension"), [&] {
        // dot > 0 keeps ".profile" whole, and "a.tar.gz" gives "a.tar". The whole text is
        // searched, so "dir.d/file" gives "dir".
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        result = dot > 0 ? name.left(dot) : name;
    });
    return result;
}

// A path with no '/' has an empty directory part and changes nothing. Failing to change to a
// non-empty directory is a path-not-found failure.
void MiscChangePath(const QString& path) {
    Procedure(QStringLiteral("MiscChangePath"), [&] {
        if (TrimSpaces(path).isEmpty()) {
            return;
        }
        // Linux has no drives: the drive step of the suite has nothing to do.
        const QString directory = PathOnly(path);
        if (!directory.isEmpty() && !QDir::setCurrent(directory)) {
            Fail(errors::PathNotFound);
        }
    });
}

void MiscReplaceString(QString& text, const QString& find, const QString& replacement) {
    Procedure(QStringLiteral("MiscReplaceString"),
              [&] { ReplaceString(QStringLiteral("MiscReplaceString"), text, find, replacement); });
}

void MiscReplaceStringA(QString& text, const QString& find, const QString& replacement) {
    Procedure(QStringLiteral("MiscReplaceStringA"), [&] {
        ReplaceString(QStringLiteral("MiscReplaceStringA"), text, find, replacement);
    });
}

// Splits at the first blank only, not at tabs: "Foo bar" gives word "foo" and line " bar", which
// keeps its leading blank. One quote is stripped from each end of the word, and an empty line
// warns and leaves word empty.
void MiscParseStringToString(QString& line, QString& word) {
    Procedure(QStringLiteral("MiscParseStringToString"), [&] {
        line = TrimSpaces(line);
        word.clear();
        if (line.isEmpty()) {
            WarnAndSetError(QStringLiteral("MiscParseStringToString"),
                            QStringLiteral("Empty string"));
            return;
        }
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        if (space < 0) {
            word = line;
            line.clear();
        } else {
            word = line.left(space);
            line = line.mid(space);
        }
        word = TrimSpaces(word).toLower();
        if (word.startsWith(QLatin1Char('"'))) {
            word.remove(0, 1);
        }
        if (word.endsWith(QLatin1Char('"'))) {
            word.chop(1);
        }
    });
}

void MiscModifyStringToFilenameError(QString& text) {
    Procedure(QStringLiteral("MiscModifyStringToFilenameError"), [&] {
        // A blank text is reported as an invalid call and left unchanged.
        if (TrimSpaces(text).isEmpty()) {
            ReportFailure(QStringLiteral("MiscModifyStringToFilenameError"),
                          {errors::InvalidCall.number, QStringLiteral("String is blank")});
            return;
        }
        // Every pair is one character to one character, so MiscReplaceString's length check passes
        // for each.
        static const char* const kPairs[][2] = {{"\\", "_"}, {"/", "_"}, {"\"", "'"}, {":", ";"},
                                                {"&", "+"},  {"*", "-"}, {"|", "-"},  {">", "-"},
                                                {"<", "-"},  {"?", "!"}};
        for (const auto& pair : kPairs) {
            MiscReplaceString(text, QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
            // Stops at the first failed replacement, leaving the pairs after it unapplied.
            if (ErrorIsSet()) {
                return;
            }
        }
    });
}

void MiscAddCRToText(platform::LogWindow& box) {
    Procedure(QStringLiteral("MiscAddCRToText"), [&] {
        // The first selection puts the insertion point at the end. The event pump runs only if the
        // platform offers one, and the caret is then put after the new line break.
        box.setSelection(box.textLength(), 0);
        box.replaceSelection(QStringLiteral("\r\n"));
        box.focus();
        if (auto* events = platform::ui().events) {
            events->doEvents();
        }
        box.setSelection(box.textLength(), 0);
    });
}

// Returns only the first character, uppercased, followed by the last one: "abc" gives "Ac", "a"
// gives "A", and empty stays empty.
QString MiscAutoUcase(const QString& text) {
    QString result;
    Procedure(QStringLiteral("MiscAutoUcase"), [&] {
        if (text.size() == 1) {
            result = text.toUpper();
        } else if (!text.isEmpty()) {
            result = text.left(1).toUpper() + text.right(1);
        }
    });
    return result;
}

// An exact match wins; otherwise the first case-insensitive match in name order is returned, or
// empty if there is none. An empty directory means the current one.
QString FindEntryIgnoringCase(const QString& directory, const QString& name) {
    if (name.isEmpty() || name.contains(kSeparator)) {
        return {};
    }
    const QDir dir(directory.isEmpty() ? QStringLiteral(".") : directory);
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QString match;
    for (const QString& entry : entries) {
        if (entry == name) {
            return entry;
        }
        if (match.isEmpty() && entry.compare(name, Qt::CaseInsensitive) == 0) {
            match = entry;
        }
    }
    return match;
}

// Only the last component is resolved: "Data/FILE.TXT" becomes "Data/file.txt" when that entry
// exists, but a differently cased "Data" is not looked up.
QString ResolveFileNameCase(const QString& path) {
    const QString directory = PathOnly(path);
    const QString entry = FindEntryIgnoringCase(directory, FileNameOnly(path));
    return entry.isEmpty() ? path : directory + entry;
}
