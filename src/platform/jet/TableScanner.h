// Walks the rows of one table in storage order (owned pages ascending, rows
// in each page's row table order), skipping deleted rows and following
// overflow pointers, and decodes the field values of the current row.
#pragma once

#include "platform/jet/TableDefinition.h"

#include <optional>

namespace jet::detail {

class TableScanner {
public:
    TableScanner(PageFile& file, const TableDef& table);

    // Moves to the next live row; false (and no current row) at the end.
    bool next();
    bool hasRow() const { return static_cast<bool>(rowPage_); }
    // Back to before the first row.
    void rewind();

    // Value of column `index` of the table definition in the current row.
    Value value(std::size_t index) const;
    // The bytes column `index` stores in the current row, undecoded (for a
    // Memo or OLE column, its long-value header); none when the field is
    // Null or a Boolean, whose value lies in the null mask.
    std::optional<Bytes> fieldBytes(std::size_t index) const;

private:
    // Whether the current row has the column; CorruptData without a row.
    bool carries(const ColumnDef& column) const;
    // The row's null-mask bit of a column it carries: set for a value that
    // is there (a Boolean's value itself).
    bool nullBit(const ColumnDef& column) const;
    std::optional<Bytes> storedBytes(const ColumnDef& column) const;
    void crackRow();
    bool crackVarTable(std::size_t jumps);
    std::vector<std::uint8_t> readLongValue(Bytes field) const;

    PageFile& file_;
    const TableDef& table_;
    std::size_t pageIndex_ = 0;
    unsigned slot_ = 0;
    PageRef page_;    // page being walked
    PageRef rowPage_; // page holding the current row (after overflow)
    Bytes row_;
    // Current row's layout.
    std::size_t columnCount_ = 0;
    Bytes nullMask_;
    std::vector<std::size_t> varOffsets_; // one per variable column, then the end
};

} // namespace jet::detail
