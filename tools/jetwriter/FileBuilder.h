// Lays out a whole database file: header page, global usage map, table
// definitions, usage maps, data pages, long-value pages and the system
// catalog that names the tables.
#pragma once

#include "RowEncoder.h"

namespace jetwriter::detail {

struct UserTable {
    const TableSchema* schema = nullptr;
    const RowStore* rows = nullptr;
};

// The file's bytes; empty with *error set when the layout is impossible.
QByteArray buildFile(const FormatInfo& format, const WriteOptions& options,
                     const std::vector<UserTable>& tables, QString* error);

} // namespace jetwriter::detail
