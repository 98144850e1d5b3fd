/*
 * Checks the helpers that copy list and grid contents to the clipboard and that blank a grid,
 * using fake list and grid controls. Each copy leaves the same text both on the clipboard and in
 * Misc().messageText, and no case may set the error flag.
 */
#include "util/ListHelpers.h"

#include "support/FakeListControls.h"
#include "support/FakePlatform.h"
#include "support/PrintQString.h"
#include "util/ErrorFlag.h"
#include "util/MiscState.h"

#include <gtest/gtest.h>

TEST(MiscCopyList, CopiesAllOrTheSelectedItemsEachWithALineEnd) {
    FakePlatform ui;
    FakeListBox list;
    list.items = {"Fe ka", "Si ka", "O ka"};
    list.selected = {false, true, true};
    struct Case {
        short mode;
        QString expected;
    };
    // Mode 1 copies every item, mode 2 only the selected ones, and mode 3 gives an empty text;
    // each copied item ends with CR LF, and the clipboard's "old" text is replaced even by an
    // empty result.
    const Case cases[] = {
        {1, "Fe ka\r\nSi ka\r\nO ka\r\n"},
        {2, "Si ka\r\nO ka\r\n"},
        {3, ""},
    };
    for (const Case& c : cases) {
        ui.clipboard.setText("old");
        MiscCopyList(c.mode, list);
        EXPECT_EQ(ui.clipboard.text(), c.expected) << "mode " << c.mode;
        EXPECT_EQ(Misc().messageText, c.expected);
        EXPECT_FALSE(ErrorIsSet());
    }
}

namespace {
// Header row and three data rows; the second data row has a blank first cell.
FakeGrid SampleGrid() {
    // The header's middle cell holds only spaces, and cell (3,1) is never set, so both are blank
    // cells.
    FakeGrid grid(4, 3);
    grid.setCell(0, 0, "Element");
    grid.setCell(0, 1, "  ");
    grid.setCell(0, 2, "Counts");
    grid.setCell(1, 0, "Fe");
    grid.setCell(1, 1, " 12 ");
    grid.setCell(1, 2, "300");
    grid.setCell(2, 0, " ");
    grid.setCell(2, 1, "lost");
    grid.setCell(2, 2, "lost");
    grid.setCell(3, 0, "Si");
    grid.setCell(3, 2, "40");
    return grid;
}
} // namespace

TEST(MiscCopyGrid, CopiesTabSeparatedRowsLeavingOutRowsWithABlankFirstCell) {
    FakePlatform ui;
    FakeGrid grid = SampleGrid();
    MiscCopyGrid(1, grid);
    // Blank cells are left out, kept cells keep their spaces (" 12 ") and each is followed by a
    // tab, and row 2 is dropped because its first cell is only a space.
    EXPECT_EQ(ui.clipboard.text(), "Element\tCounts\t\r\n"
                                   "Fe\t 12 \t300\t\r\n"
                                   "Si\t40\t\r\n");
    EXPECT_EQ(Misc().messageText, ui.clipboard.text());

    // Rows 1 to 3 and columns 1 to 2 are selected; the header is still copied whole, and row 2 is
    // still dropped even though column 0 is outside the selection.
    grid.selectRange(1, 1, 3, 2);
    MiscCopyGrid(2, grid);
    EXPECT_EQ(ui.clipboard.text(), "Element\tCounts\t\r\n"
                                   " 12 \t300\t\r\n"
                                   "40\t\r\n")
        << "mode 2 copies the selected cells of the data rows and every header cell";
}

// Every cell, the header row included, is emptied, and the selection collapses onto cell (1,1); a
// grid with a single row gets its cell emptied as well.
TEST(MiscBlankGrid, EmptiesEveryCellAndSelectsTheFirstDataCell) {
    FakePlatform ui;
    FakeGrid grid(4, 3, 1, 1);
    grid.setCell(0, 0, "h");
    grid.setCell(2, 2, "x");
    grid.setCell(3, 0, "y");
    MiscBlankGrid(grid);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_TRUE(grid.cellText(row, column).isEmpty()) << row << "," << column;
        }
    }
    EXPECT_EQ(grid.row1, 1);
    EXPECT_EQ(grid.column1, 1);
    EXPECT_EQ(grid.row2, 1);
    EXPECT_EQ(grid.column2, 1);
    EXPECT_FALSE(ui.pointer.hourglass);

    FakeGrid headersOnly(1, 2, 1, 0);
    headersOnly.setCell(0, 1, "h");
    MiscBlankGrid(headersOnly);
    EXPECT_TRUE(headersOnly.cellText(0, 1).isEmpty());
    EXPECT_FALSE(ErrorIsSet());
}
