// Table layout (column numbers, fixed offsets, variable slots) and the
// encoding of one row into the bytes a data page stores.
#pragma once

#include "JetFormatInfo.h"
#include "jetwriter/JetWriter.h"

#include <optional>

namespace jetwriter::detail {

struct ColumnLayout {
    Column column;
    int number = 0;         // column number, also the null-mask bit
    bool fixed = true;      // stored in the fixed area (Boolean: in the null mask)
    int fixedOffset = 0;    // offset in the fixed area
    int varIndex = -1;      // slot in the variable-offset table
    int declaredLength = 0; // length written in the definition
};

struct TableSchema {
    QString name;
    bool system = false;
    std::vector<ColumnLayout> columns;
    int fixedSize = 0;
    int varCount = 0;
};

// Checks a definition and lays it out; nullopt with *error set when invalid.
std::optional<TableSchema> layoutTable(const FormatInfo& format, const QString& name,
                                       const std::vector<Column>& columns, bool system,
                                       QString* error);

// A Memo or OLE value that goes to long-value pages. Its 12-byte header in
// the row gets its kind and page pointer when the file is laid out.
struct LongValue {
    std::size_t row = 0;  // index in RowStore::rows
    int headerOffset = 0; // offset of the header within the row
    QByteArray payload;
};

struct StoredRow {
    qsizetype offset = 0; // in RowStore::data
    int length = 0;
    bool deleted = false;
    bool overflow = false; // stored away from its slot, reached by a pointer
};

struct RowStore {
    QByteArray data;
    std::vector<StoredRow> rows;
    std::vector<LongValue> longValues;
};

// Appends the encoded row to the store; false with *error set when a value
// does not fit its column or the row does not fit a page.
bool encodeRow(const FormatInfo& format, const TableSchema& schema, const WriteOptions& options,
               const Row& values, bool deleted, bool overflow, RowStore& store, QString* error);

} // namespace jetwriter::detail
