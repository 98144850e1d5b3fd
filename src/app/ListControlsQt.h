#pragma once
// The shared list helpers' list box and grid over Qt's list and table widgets.

#include "platform/ListControls.h"

#include <QPointer>

class QListWidget;
class QTableWidget;

class QtListBox final : public platform::ListBox {
public:
    explicit QtListBox(QListWidget* list) : list_(list) {}
    int count() const override;
    QString item(int index) const override;
    bool isSelected(int index) const override;

private:
    QPointer<QListWidget> list_;
};

// The table's first `fixedRows` rows and `fixedColumns` columns play the
// grid's fixed headers; they are ordinary cells of the table.
class QtGrid final : public platform::Grid {
public:
    explicit QtGrid(QTableWidget* table, int fixedRows = 1, int fixedColumns = 0)
        : table_(table), fixedRows_(fixedRows), fixedColumns_(fixedColumns) {}
    int rowCount() const override;
    int columnCount() const override;
    int fixedRowCount() const override { return fixedRows_; }
    int fixedColumnCount() const override { return fixedColumns_; }
    QString cellText(int row, int column) const override;
    bool isCellSelected(int row, int column) const override;
    void selectRange(int row1, int column1, int row2, int column2) override;
    void setSelectedText(const QString& text) override;

private:
    QPointer<QTableWidget> table_;
    int fixedRows_;
    int fixedColumns_;
};
