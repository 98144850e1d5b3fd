// The Log Window Font command.
#include "log/LogState.h"
#include "output/CodeIO.h"
#include "util/ErrorFlag.h"
#include "util/NumberConversion.h"
#include "util/PlatformParts.h"

void IOLogFont() {
    Procedure(QStringLiteral("IOLogFont"), [&] {
        platform::FontAttributes chosen = Log().font;
        if (!parts::Dialogs().fontDialog(chosen)) {
            SetError(); // a cancel is no failure to report
            return;
        }
        // The selection takes the choice at once (an empty name leaves its
        // family alone); the log font is then read back from it, so that all
        // later log text looks like what the user sees now.
        platform::LogWindow& window = parts::LogWindow();
        window.setSelectionFont(chosen);
        const platform::FontAttributes applied = window.selectionFont();
        auto& font = Log().font;
        if (!applied.name.isEmpty()) {
            font.name = applied.name;
        }
        font.size = CInt(applied.size);
        font.bold = applied.bold;
        font.italic = applied.italic;
        font.underline = applied.underline;
        font.strikethrough = applied.strikethrough;
    });
}
