/*
 * Builds clipboard text from list boxes and grids, and blanks grids. Each copy collects its text
 * in the shared message text, ending lines with CR LF and cells with a tab. It then hands the text
 * to the platform clipboard, a step skipped when no clipboard exists. Blanking works through the
 * grid's own selection.
 */
#include "util/ListHelpers.h"

#include "platform/Boundary.h"
#include "util/ErrorFlag.h"
#include "util/MiscState.h"
#include "util/TextRules.h"

namespace {
const QString kLineEnd = QStringLiteral("\r\n");
const QChar kTab = QLatin1Char('\t');

bool IsBlank(const QString& text) {
    return TrimSpaces(text).isEmpty();
}

void PutOnClipboard(const QString& text) {
    if (auto* clipboard = platform::ui().clipboard) {
        clipboard->clear();
        clipboard->setText(text);
    }
}

// Restores the normal pointer however the work ends.
class Hourglass {
public:
    // Constructed at the start of the work and destroyed on any exit, whether an early return or
    // an exception, so the pointer is reset to default even when the work fails.
    Hourglass() {
        if (auto* pointer = platform::ui().pointer) {
            pointer->setHourglass();
        }
    }
    ~Hourglass() {
        if (auto* pointer = platform::ui().pointer) {
            pointer->setDefault();
        }
    }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};
} // namespace

void MiscCopyList(short mode, const platform::ListBox& list) {
    Procedure(QStringLiteral("MiscCopyList"), [&] {
        QString& text = Misc().messageText;
        text.clear();
        // Any mode other than 1 or 2 leaves the text empty, and the clipboard is still cleared and
        // set to that empty text.
        if (mode == 1 || mode == 2) {
            for (int i = 0; i < list.count(); ++i) {
                if (mode == 1 || list.isSelected(i)) {
                    text += list.item(i) + kLineEnd;
                }
            }
        }
        PutOnClipboard(text);
    });
}

void MiscCopyGrid(short mode, const platform::Grid& grid) {
    Procedure(QStringLiteral("MiscCopyGrid"), [&] {
        QString& text = Misc().messageText;
        text.clear();
        const int columns = grid.columnCount();
        // Only row 0 is taken as the header, and only its non-blank cells are copied.
        if (grid.rowCount() > 0) {
            for (int column = 0; column < columns; ++column) {
                const QString cell = grid.cellText(0, column);
                if (!IsBlank(cell)) {
                    text += cell + kTab;
                }
            }
        }
        text += kLineEnd;
        for (int row = grid.fixedRowCount(); row < grid.rowCount(); ++row) {
            if (IsBlank(grid.cellText(row, 0))) {
                continue;
            }
            for (int column = 0; column < columns; ++column) {
                const QString cell = grid.cellText(row, column);
                // Blank cells are dropped rather than kept as empty fields, so later cells shift
                // left: the cells Fe, blank, 3.2 give Fe tab 3.2 tab, then a line end.
                if (!IsBlank(cell) && (mode != 2 || grid.isCellSelected(row, column))) {
                    text += cell + kTab;
                }
            }
            text += kLineEnd;
        }
        PutOnClipboard(text);
    });
}

void MiscBlankGrid(platform::Grid& grid) {
    Procedure(QStringLiteral("MiscBlankGrid"), [&] {
        const Hourglass busy;
        const int rows = grid.rowCount();
        const int columns = grid.columnCount();
        if (rows <= 0 || columns <= 0) {
            return;
        }
        // Selecting every cell and then setting the selected text empties them all at once, fixed
        // cells included.
        grid.selectRange(0, 0, rows - 1, columns - 1);
        grid.setSelectedText(QString());
        const int row = grid.fixedRowCount();
        const int column = grid.fixedColumnCount();
        // A grid made of headers only has no data cell to select.
        if (row < rows && column < columns) {
            // Example: with one fixed row and one fixed column, the selection goes to cell (1,1).
            grid.selectRange(row, column, row, column);
        }
    });
}
