// Walks the rows of one table in storage order (owned pages ascending, rows
// in each page's row table order), skipping deleted rows and following
// overflow pointers, and decodes the field values of the current row.
#pragma once

#include "platform/jet/TableDefinition.h"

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

private:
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
