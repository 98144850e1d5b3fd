/*
 * Tests the Qt wrappers for list and grid widgets and the message window through the Misc helpers,
 * each against a FakePlatform whose clipboard records what was copied. A QListWidget and a
 * QTableWidget are wrapped in QtListBox and QtGrid, and MiscCopyList and MiscCopyGrid write them
 * out with CRLF line ends. MiscBlankGrid then empties the grid. FormMSGBOX is driven through
 * MiscMsgBoxTim, which closes on its timer, and MiscMsgBoxAll, which waits for OK.
 */
#include "app/ListControlsQt.h"
#include "app/FormMSGBOX.h"

#include "support/FakePlatform.h"
#include "util/ErrorFlag.h"
#include "util/ListHelpers.h"
#include "util/MessageWindowHelpers.h"
#include "util/MiscState.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// Fills the table row by row: string i goes to row i / columnCount and column i % columnCount, so
// with 2 columns the 6 strings fill rows 0 to 2.
void Fill(QTableWidget& table, const QStringList& cells) {
    for (int i = 0; i < cells.size(); ++i) {
        table.setItem(i / table.columnCount(), i % table.columnCount(),
                      new QTableWidgetItem(cells[i]));
    }
}
} // namespace

TEST(QtListBox, CopiesTheSelectedItemsOfAListWidget) {
    FakePlatform ui;
    QListWidget widget;
    widget.setSelectionMode(QAbstractItemView::MultiSelection);
    widget.addItems({"one", "two", "three"});
    widget.item(0)->setSelected(true);
    widget.item(2)->setSelected(true);
    QtListBox list(&widget);
    // By the expectations, mode 2 copies only the selected items, "one" and "three", each ending
    // in CRLF, while mode 1 copies every item.
    MiscCopyList(2, list);
    EXPECT_EQ(ui.clipboard.text(), QStringLiteral("one\r\nthree\r\n"));
    MiscCopyList(1, list);
    EXPECT_EQ(ui.clipboard.text(), QStringLiteral("one\r\ntwo\r\nthree\r\n"));
}

TEST(QtGrid, CopiesTheSelectedCellsAndBlanksATableWidget) {
    FakePlatform ui;
    QTableWidget widget(3, 2);
    widget.setSelectionMode(QAbstractItemView::ExtendedSelection);
    Fill(widget, {"Sym", "Counts", "Fe", "300", "Si", "40"});
    QtGrid grid(&widget);
    // Selects both columns of row 2, which the next two checks confirm while row 1 stays
    // unselected.
    grid.selectRange(2, 0, 2, 1);
    EXPECT_FALSE(grid.isCellSelected(1, 1));
    EXPECT_TRUE(grid.isCellSelected(2, 1));
    MiscCopyGrid(2, grid);
    // Each cell is followed by a tab and each row by CRLF; row 0 is copied in full and the
    // unselected row 1 comes out as an empty line.
    EXPECT_EQ(ui.clipboard.text(), QStringLiteral("Sym\tCounts\t\r\n\r\nSi\t40\t\r\n"));

    MiscBlankGrid(grid);
    EXPECT_FALSE(ErrorIsSet());
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 2; ++column) {
            EXPECT_TRUE(grid.cellText(row, column).isEmpty());
        }
    }
    // After blanking, a single range is selected and the current cell is row 1, column 0,
    // replacing the earlier row 2 selection.
    EXPECT_EQ(widget.selectedRanges().size(), 1);
    EXPECT_EQ(widget.currentRow(), 1);
    EXPECT_EQ(widget.currentColumn(), 0);
    EXPECT_TRUE(grid.isCellSelected(1, 0));
    EXPECT_FALSE(grid.isCellSelected(2, 1));
}

TEST(FormMSGBOX, ItsTimerClosesTheWindowAndOkLeavesOne) {
    FakePlatform ui;
    FormMSGBOX window;
    // 0.01 seconds is expected to become the 10 ms timer interval checked below.
    float seconds = 0.01f;
    MiscMsgBoxTim(window, "Wait", "Moving the stage", seconds);
    // The call returns with the window hidden and its timer stopped, so the timer has already
    // closed it.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Wait"));
    EXPECT_EQ(window.findChild<QLabel*>("Label1")->text(), QStringLiteral("Moving the stage"));
    EXPECT_EQ(window.timer1()->interval(), 10);
    EXPECT_FALSE(window.timer1()->isActive());
    EXPECT_EQ(Misc().messageWindowResult, 0);

    // The zero-delay shot runs only once MiscMsgBoxAll's modal loop is spinning, and clicks
    // Command1 so that the call returns 1.
    QTimer::singleShot(0, &window, [&] {
        QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    EXPECT_EQ(MiscMsgBoxAll(window, "Question", "Go on?"), 1);
    EXPECT_FALSE(window.isVisible());
}
