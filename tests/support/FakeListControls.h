/*
 * Tests set the public fields before handing a fake to the code under test and read them
 * afterwards. Reads outside the stored data return an empty string or false instead of failing.
 * The message window runs an optional callback in place of a modal loop.
 */
#pragma once
// Fakes of the list box, the grid and the suite's message window: plain
// containers that record what the shared helpers do to them.

#include "platform/ListControls.h"

#include <QStringList>

#include <functional>
#include <vector>

class FakeListBox final : public platform::ListBox {
public:
    int count() const override { return static_cast<int>(items.size()); }
    // QStringList::value returns an empty string for an index outside the list.
    QString item(int index) const override { return items.value(index); }
    bool isSelected(int index) const override {
        return index >= 0 && index < static_cast<int>(selected.size()) &&
               selected[static_cast<std::size_t>(index)];
    }

    QStringList items;
    std::vector<bool> selected; // by item; missing entries are unselected
};

class FakeGrid final : public platform::Grid {
public:
    // Cells are stored row-major in one vector of rows times columns. By default the first row is
    // fixed and no column is.
    FakeGrid(int rows, int columns, int fixedRows = 1, int fixedColumns = 0)
        : rows_(rows), columns_(columns), fixedRows_(fixedRows), fixedColumns_(fixedColumns),
          cells_(static_cast<std::size_t>(rows * columns)) {}

    int rowCount() const override { return rows_; }
    int columnCount() const override { return columns_; }
    int fixedRowCount() const override { return fixedRows_; }
    int fixedColumnCount() const override { return fixedColumns_; }
    QString cellText(int row, int column) const override {
        return inside(row, column) ? cells_[at(row, column)] : QString();
    }
    // A cell must lie inside the grid and inside the row1..row2 by column1..column2 rectangle.
    // With the initial -1 corners only cell (-1, -1) would match, which inside excludes, so
    // nothing starts out selected.
    bool isCellSelected(int row, int column) const override {
        return inside(row, column) && row >= row1 && row <= row2 && column >= column1 &&
               column <= column2;
    }
    // Corners are stored as given, not reordered, so r1 greater than r2 selects no cell;
    // selections counts the calls.
    void selectRange(int r1, int c1, int r2, int c2) override {
        row1 = r1;
        column1 = c1;
        row2 = r2;
        column2 = c2;
        ++selections;
    }
    // Writes the same text into every selected cell, skipping any part of the rectangle outside
    // the grid.
    void setSelectedText(const QString& text) override {
        for (int row = row1; row <= row2; ++row) {
            for (int column = column1; column <= column2; ++column) {
                if (inside(row, column)) {
                    cells_[at(row, column)] = text;
                }
            }
        }
    }

    void setCell(int row, int column, const QString& text) { cells_[at(row, column)] = text; }

    int row1 = -1;
    int column1 = -1;
    int row2 = -1;
    int column2 = -1;
    int selections = 0;

private:
    bool inside(int row, int column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }
    // In a 3-column grid, row 2 column 1 maps to index 2*3+1 = 7.
    std::size_t at(int row, int column) const {
        return static_cast<std::size_t>(row * columns_ + column);
    }
    int rows_;
    int columns_;
    int fixedRows_;
    int fixedColumns_;
    std::vector<QString> cells_;
};

class FakeMessageWindow final : public platform::MessageWindow {
public:
    void setCaption(const QString& text) override { caption = text; }
    void setLabel1Caption(const QString& text) override { label1 = text; }
    void setTimer1Interval(int milliseconds) override { timer1Interval = milliseconds; }
    void setTimer1Enabled(bool enabled) override { timer1Enabled = enabled; }
    // Counts the call, then runs onShow in place of the modal loop, so a test can act while the
    // window is open. The call returns when onShow does.
    void showModal() override {
        ++shownModal;
        if (onShow) {
            onShow();
        }
    }

    QString caption;
    QString label1;
    int timer1Interval = 0;
    bool timer1Enabled = false;
    int shownModal = 0;
    std::function<void()> onShow; // what the window does while it is open
};
