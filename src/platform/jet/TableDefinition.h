// A table's definition page(s): its columns and the pages it owns.
#pragma once

#include "platform/jet/PageFile.h"

#include <QString>

#include <vector>

namespace jet::detail {

struct ColumnDef {
    qsizetype nameStart = 0; // the name's place in TableDef::columnNames
    qsizetype nameLength = 0;
    ColumnType type = ColumnType::Long;
    int typeCode = 0;           // the stored type byte, for types not in ColumnType
    std::uint16_t number = 0;   // position in the row's null mask
    std::uint16_t varIndex = 0; // slot in the variable-column table
    std::uint16_t fixedOffset = 0;
    std::uint16_t length = 0;
    bool fixed = false;
};

struct TableDef {
    std::uint32_t definitionPage = 0;
    bool systemTable = false;
    std::uint16_t varColumnSlots = 0;     // variable columns a row may carry
    std::vector<ColumnDef> columns;       // in column-number order
    QString columnNames;                  // every column's name, one after another
    std::vector<std::uint32_t> dataPages; // owned pages, ascending

    QStringView columnName(std::size_t index) const {
        const ColumnDef& column = columns[index];
        return QStringView(columnNames).mid(column.nameStart, column.nameLength);
    }
    // Index of the column named `name` (ignoring case), or -1.
    int columnIndex(QStringView name) const;
};

// Reads the definition at `page`; CorruptData when it is not a valid one.
TableDef readTableDef(PageFile& file, std::uint32_t page);

// The bytes of row `row` of page `page` (no flags applied), checked against
// the page. Used for the usage maps and long values.
Bytes rowBytes(const PageRef& page, const Layout& layout, unsigned row);

} // namespace jet::detail
