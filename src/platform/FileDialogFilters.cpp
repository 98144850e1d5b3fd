/*
 * Turns the suite's filter string of "description|pattern|" pairs into the toolkit's list of name
 * filters, one per pair. The patterns are normalised first, and a description whose trailing
 * parentheses already hold the same patterns is reused unchanged.
 */
#include "platform/FileDialogFilters.h"

namespace platform {

namespace {
// Turns "*.OUT;*.DAT" into "*.OUT *.DAT"; simplified() also trims and collapses runs of blanks.
QString PatternList(QString patterns) {
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return patterns.simplified();
}

// The patterns in the description's closing parentheses, or nothing.
QString TrailingPatterns(const QString& description) {
    const QString text = description.trimmed();
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    if (open < 0 || !text.endsWith(QLatin1Char(')'))) {
        return {};
    }
    // For "Files (*.OUT)", open is 6 and size 13, so mid(7, 5) yields "*.OUT".
    return PatternList(text.mid(open + 1, text.size() - open - 2));
}
} // namespace

QStringList DialogNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // A description without a following pattern, such as the empty part after the last '|', is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = PatternList(parts[i + 1]);
        if (TrailingPatterns(description).compare(patterns, Qt::CaseInsensitive) == 0) {
            filters << description.trimmed();
        } else {
            filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
        }
    }
    return filters;
}

} // namespace platform
