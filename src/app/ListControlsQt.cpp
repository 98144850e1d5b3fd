/*
 * Adapts Qt's list and table widgets to the platform list box and grid interfaces that the shared
 * list helpers read and select through. Each widget is held by a QPointer, which becomes null once
 * the widget is destroyed, and every method then answers as an empty control would: zero counts,
 * empty text, nothing selected, no effect.
 */
#include "app/ListControlsQt.h"

#include <QListWidget>
#include <QTableWidget>

#include <algorithm>

int QtListBox::count() const {
    return list_ ? list_->count() : 0;
}

QString QtListBox::item(int index) const {
    // QListWidget::item returns null for an index outside the list, so a bad index yields empty
    // text and false rather than a failure.
    const QListWidgetItem* entry = list_ ? list_->item(index) : nullptr;
    return entry ? entry->text() : QString();
}

bool QtListBox::isSelected(int index) const {
    const QListWidgetItem* entry = list_ ? list_->item(index) : nullptr;
    return entry && entry->isSelected();
}

int QtGrid::rowCount() const {
    return table_ ? table_->rowCount() : 0;
}

int QtGrid::columnCount() const {
    return table_ ? table_->columnCount() : 0;
}

QString QtGrid::cellText(int row, int column) const {
    // A cell that was never filled has no item and reads as empty text, the same as a cell outside
    // the table.
    const QTableWidgetItem* cell = table_ ? table_->item(row, column) : nullptr;
    return cell ? cell->text() : QString();
}

bool QtGrid::isCellSelected(int row, int column) const {
    // Cells outside the table, and a table without a selection model, count as unselected.
    if (!table_ || row < 0 || column < 0 || row >= table_->rowCount() ||
        column >= table_->columnCount()) {
        return false;
    }
    const QModelIndex index = table_->model()->index(row, column);
    return table_->selectionModel() && table_->selectionModel()->isSelected(index);
}

void QtGrid::selectRange(int row1, int column1, int row2, int column2) {
    if (!table_ || table_->rowCount() == 0 || table_->columnCount() == 0) {
        return;
    }
    // Each corner is put in order and clamped into the table, so a range given backwards or past
    // the edges still selects something; rows 5 to 2 on a 4-row table select rows 2 to 3.
    const auto clampRow = [&](int r) { return std::clamp(r, 0, table_->rowCount() - 1); };
    const auto clampColumn = [&](int c) { return std::clamp(c, 0, table_->columnCount() - 1); };
    const QTableWidgetSelectionRange range(
        clampRow(std::min(row1, row2)), clampColumn(std::min(column1, column2)),
        clampRow(std::max(row1, row2)), clampColumn(std::max(column1, column2)));
    // Clearing first makes this range the whole selection; NoUpdate moves the current cell to its
    // top-left corner without changing the selection.
    table_->clearSelection();
    table_->setRangeSelected(range, true);
    table_->setCurrentCell(range.topRow(), range.leftColumn(), QItemSelectionModel::NoUpdate);
}

void QtGrid::setSelectedText(const QString& text) {
    if (!table_) {
        return;
    }
    for (const QTableWidgetSelectionRange& range : table_->selectedRanges()) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
                // Empty text into a cell with no item leaves it without one, so clearing never
                // creates items; other text creates the item, which the table then owns.
                if (QTableWidgetItem* cell = table_->item(row, column)) {
                    cell->setText(text);
                } else if (!text.isEmpty()) {
                    table_->setItem(row, column, new QTableWidgetItem(text));
                }
            }
        }
    }
}
