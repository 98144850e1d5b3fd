// The suite's filter texts as the toolkit's file dialog gets them.
#include "platform/FileDialogFilters.h"
#include "support/PrintQString.h"

#include <gtest/gtest.h>

// Each "description|patterns|" pair becomes one toolkit filter. A description that already shows
// the pattern in parentheses, in any case, stays as it is. Otherwise the patterns are appended in
// parentheses with ";" turned into a space, as in "Logs (*.OUT *.LOG)". "Logs (old)" gains
// "(*.OUT)" because its parentheses hold no pattern. An empty or unpaired text gives no filters.
TEST(DialogNameFilters, ShowEachPatternOnceAndAddThoseADescriptionLacks) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    const Case cases[] = {
        {"Probe Output Files (*.OUT)|*.OUT|All Files (*.*)|*.*|",
         {"Probe Output Files (*.OUT)", "All Files (*.*)"}},
        {"*.MDB (*.MDB)|*.MDB|All Files (*.*)|*.*|", {"*.MDB (*.MDB)", "All Files (*.*)"}},
        {"Data (*.dat)|*.DAT|", {"Data (*.dat)"}}, // the same pattern in another case
        {"Logs|*.OUT;*.LOG|", {"Logs (*.OUT *.LOG)"}},
        {"Logs (*.OUT;*.LOG)|*.OUT;*.LOG|", {"Logs (*.OUT;*.LOG)"}},
        {"Logs (old)|*.OUT|", {"Logs (old) (*.OUT)"}},
        {"Text (*.TXT)|*.DAT|", {"Text (*.TXT) (*.DAT)"}},
        {"", {}},
        {"Unpaired", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(platform::DialogNameFilters(QString::fromLatin1(c.filter)), c.expected);
    }
}
