#pragma once
// The list controls that the shared list helpers work on: a list box, a grid
// of text cells and the suite's small message window. The application
// implements them over Qt widgets; the tests over plain containers.

#include <QString>

namespace platform {

// A list box. Items are numbered from 0.
class ListBox {
public:
    virtual ~ListBox() = default;
    virtual int count() const = 0;
    virtual QString item(int index) const = 0;
    virtual bool isSelected(int index) const = 0;
};

// A grid of text cells. Rows and columns are numbered from 0; the first
// fixedRows() rows and fixedColumns() columns are its fixed headers.
// Coordinates outside the grid are ignored by the setters and read as an
// empty, unselected cell.
class Grid {
public:
    virtual ~Grid() = default;
    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    virtual int fixedRowCount() const = 0;
    virtual int fixedColumnCount() const = 0;
    virtual QString cellText(int row, int column) const = 0;
    virtual bool isCellSelected(int row, int column) const = 0;
    // Selects the cells from (row1, column1) to (row2, column2), both included.
    virtual void selectRange(int row1, int column1, int row2, int column2) = 0;
    // Sets the text of every cell of the selected range at once.
    virtual void setSelectedText(const QString& text) = 0;
};

// The suite's message window: a caption, a label `Label1` with the message
// and a timer `Timer1`. How its timer and buttons end it, and the result it
// leaves in the program-wide message-window result, is the window's own
// business.
class MessageWindow {
public:
    virtual ~MessageWindow() = default;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setLabel1Caption(const QString& text) = 0;
    virtual void setTimer1Interval(int milliseconds) = 0;
    virtual void setTimer1Enabled(bool enabled) = 0;
    // Shows the window modally; returns when it has closed.
    virtual void showModal() = 0;
};

} // namespace platform
