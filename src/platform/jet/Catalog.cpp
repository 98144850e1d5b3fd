/*
 * Reads the system catalog through the ordinary table scanner and keeps, in row order, only table
 * objects that have a text name and a numeric id. Each kept row gives a name, a definition page
 * taken from the masked id, and a system flag from the flag bits. readCatalog runs the reading
 * inside inTable under the name MSysObjects.
 */
#include "platform/jet/Catalog.h"

#include "platform/jet/TableScanner.h"

namespace jet::detail {

// The catalog's rows and the columns read from them: FORMAT.md §8.

namespace {

// A catalog lacking one of these columns is reported as corrupt at the catalog page rather than
// read with a wrong index.
std::size_t requiredColumn(const TableDef& table, QStringView name) {
    const int index = table.columnIndex(name);
    if (index < 0)
        corrupt("system catalog without its columns", kCatalogPage);
    return static_cast<std::size_t>(index);
}

std::vector<CatalogEntry> readCatalogRows(PageFile& file) {
    const TableDef catalog = readTableDef(file, kCatalogPage);
    const std::size_t id = requiredColumn(catalog, u"Id");
    const std::size_t name = requiredColumn(catalog, u"Name");
    const std::size_t type = requiredColumn(catalog, u"Type");
    const std::size_t flags = requiredColumn(catalog, u"Flags");

    std::vector<CatalogEntry> entries;
    entries.reserve(32);
    TableScanner rows(file, catalog);
    // The count bounds the walk, so a looping or huge catalog ends in a corrupt error once
    // kMaxCatalogEntries rows have passed.
    for (int count = 0; rows.next(); ++count) {
        if (count >= kMaxCatalogEntries)
            corrupt("system catalog too large", kCatalogPage);
        const Value typeValue = rows.value(type);
        // Rows whose type is not a number, or whose masked type is not a table, are skipped.
        if (!typeValue.isNumber() ||
            (static_cast<int>(typeValue.number) & kObjectTypeMask) != kTableObject)
            continue;
        const Value nameValue = rows.value(name);
        const Value idValue = rows.value(id);
        if (!nameValue.isText() || !idValue.isNumber())
            continue;
        const Value flagsValue = rows.value(flags);
        // Missing or non-numeric flags count as none; going through int64 lets a negative number
        // wrap into its bit pattern instead of being converted out of range.
        const auto flagBits =
            flagsValue.isNumber()
                ? static_cast<std::uint32_t>(static_cast<std::int64_t>(flagsValue.number))
                : 0u;
        CatalogEntry entry;
        entry.name = nameValue.text;
        // Only the bits under kDefinitionPageMask are kept as the table's definition page.
        entry.definitionPage =
            static_cast<std::uint32_t>(static_cast<std::int64_t>(idValue.number)) &
            kDefinitionPageMask;
        entry.system = (flagBits & kSystemObjectFlags) != 0;
        entries.push_back(std::move(entry));
    }
    return entries;
}

} // namespace

std::vector<CatalogEntry> readCatalog(PageFile& file) {
    return inTable(QStringLiteral("MSysObjects"), [&] { return readCatalogRows(file); });
}

} // namespace jet::detail
