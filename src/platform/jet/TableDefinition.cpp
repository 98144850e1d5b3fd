/*
 * Turns a table's definition into a TableDef. DefinitionBytes gathers the definition's bytes from
 * one page or a chain of definition pages. readTableDef then reads the header, the fixed-size
 * column blocks and the length-prefixed names after them. Last, it follows the usage-map pointer
 * to a row, and addUsedPages expands that map into the list of pages the table owns. Bad input is
 * reported through corrupt rather than returned.
 */
#include "platform/jet/TableDefinition.h"

#include "platform/jet/TextCodec.h"
#include "platform/jet/TextMatch.h"

#include <algorithm>
#include <array>

namespace jet::detail {

namespace {

// A table definition's bytes: a one-page definition is read in place, a
// longer one joined (the first page whole, the others without their page
// header; FORMAT.md §3.1).
class DefinitionBytes {
public:
    // Keeps the first page in first_ so that a one-page definition can be viewed in place. A
    // longer chain is copied into joined_.
    DefinitionBytes(PageFile& file, std::uint32_t first) {
        first_ = definitionPage(file, first, kNoPage);
        const std::uint32_t next = first_->view().u32(kNextDefinitionPage);
        if (next == 0) {
            bytes_ = first_->view();
            return;
        }
        // The first page is copied whole, header included, so header offsets read the same whether
        // the definition spans one page or several.
        joined_.assign(first_->data, first_->data + first_->size);
        // seen holds the pages visited so far. A page that comes back, or a chain longer than
        // kMaxDefinitionPages, is rejected. For example, first→A→first fails when first is found
        // again.
        std::array<std::uint32_t, kMaxDefinitionPages> seen{first};
        std::size_t count = 1;
        for (std::uint32_t number = next, from = first; number != 0;) {
            // The size check comes before seen[count] is written, which keeps the index inside the
            // array.
            if (count >= seen.size() ||
                std::find(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(count),
                          number) != seen.begin() + static_cast<std::ptrdiff_t>(count))
                corrupt("table definition chain too long or looping", from);
            seen[count++] = number;
            const PageRef page = definitionPage(file, number, from);
            // Continuation pages give up their first kContinuationHeaderBytes, so their data joins
            // straight onto the previous page's data.
            joined_.insert(joined_.end(), page->data + kContinuationHeaderBytes,
                           page->data + page->size);
            from = number;
            number = page->view().u32(kNextDefinitionPage);
        }
        // The joined view is tagged with the first page, so a corrupt report raised while reading
        // it names where the definition starts.
        bytes_ = Bytes(joined_.data(), joined_.size(), first);
    }
    Bytes bytes() const { return bytes_; }

private:
    // Every page of the chain, first or not, must carry the definition page type.
    static PageRef definitionPage(PageFile& file, std::uint32_t number, std::uint32_t from) {
        PageRef page = file.page(number, from);
        if (page->view().u8(kPageTypeOffset) != kDefinitionPage)
            corrupt("not a table definition page", number);
        return page;
    }

    // bytes_ points into first_'s data or into joined_, so it is valid only while this object
    // lives.
    PageRef first_;
    std::vector<std::uint8_t> joined_;
    Bytes bytes_;
};

// Adds the pages set in `bitmap`, whose bit 0 stands for page `first`, to
// `pages`, leaving out those beyond the end of the file.
void addBitmapPages(Bytes bitmap, std::uint64_t first, std::uint32_t pageCount,
                    std::vector<std::uint32_t>& pages) {
    // Bit b of byte n stands for page first + 8n + b. For example, first 100, byte 2, bit 3 gives
    // page 119. Pages come out in increasing order for one bitmap, and the 64-bit sum cannot
    // overflow before the pageCount check.
    for (std::size_t byte = 0; byte < bitmap.size(); ++byte) {
        const std::uint8_t bits = bitmap.u8(byte);
        for (unsigned bit = 0; bit < 8 && bits != 0; ++bit) {
            if ((bits & (1u << bit)) == 0)
                continue;
            const std::uint64_t number = first + byte * 8 + bit;
            if (number < pageCount)
                pages.push_back(static_cast<std::uint32_t>(number));
        }
    }
}

// The pages of a usage map (FORMAT.md §6), in ascending order.
void addUsedPages(PageFile& file, Bytes map, std::vector<std::uint32_t>& pages) {
    // Byte 0 of the map row picks its kind. An inline map holds a start page and a bitmap running
    // to the end of the row. A reference map lists usage-map pages, and the k-th one covers pages
    // from k × pagesPerMapPage.
    const std::uint32_t pageCount = file.pageCount();
    const std::uint8_t mapType = map.u8(0);
    if (mapType == kInlineMap) {
        const std::uint32_t first = map.u32(kInlineMapStart); // the bitmap follows it
        addBitmapPages(map.sub(kInlineMapBitmap, map.size() - kInlineMapBitmap), first, pageCount,
                       pages);
    } else if (mapType == kReferenceMap) {
        const Layout& layout = file.layout();
        // Reads four-byte page numbers for as long as a whole entry fits in the row.
        for (std::size_t k = 0; kReferenceMapPages + 4 * k + 4 <= map.size(); ++k) {
            const std::uint32_t mapPage = map.u32(kReferenceMapPages + 4 * k);
            // A zero entry means no map page for that stretch of pages.
            if (mapPage == 0)
                continue;
            const std::uint64_t base = k * layout.pagesPerMapPage();
            // Later entries start at even higher pages, so none of them can name a page inside the
            // file.
            if (base >= pageCount)
                break;
            const PageRef page = file.page(mapPage, map.page());
            const Bytes view = page->view();
            if (view.u8(kPageTypeOffset) != kUsageMapPage)
                corrupt("not a usage map page", mapPage);
            addBitmapPages(view.sub(kUsageMapPageBitmap, layout.pageSize - kUsageMapPageBitmap),
                           base, pageCount, pages);
        }
    } else {
        corrupt("unknown usage map type", map.page());
    }
}

} // namespace

// Linear scan. When names repeat, the first matching column wins.
int TableDef::columnIndex(QStringView name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (textEqualsIgnoringCase(columnName(i), name))
            return static_cast<int>(i);
    return -1;
}

// Row table entries are 16-bit offsets, with flag bits removed by kRowOffsetMask. Rows are stacked
// from the page end downward, so row n ends where row n−1 starts, and row 0 ends at the page end.
// For example, with a 4096-byte page and row 0 at 4000, row 0 spans 4000..4096. If row 1 starts at
// 3950, it spans 3950..4000.
Bytes rowBytes(const PageRef& page, const Layout& layout, unsigned row) {
    // FORMAT.md §4.1, §4.2
    const Bytes view = page->view();
    const unsigned rowCount = view.u16(layout.dataRowCountOffset);
    if (row >= rowCount)
        corrupt("row number beyond the page's row table", page->number);
    const std::size_t tableEnd = layout.dataRowTableOffset + 2 * std::size_t(rowCount);
    const std::size_t start = view.u16(layout.dataRowTableOffset + 2 * row) & kRowOffsetMask;
    const std::size_t end =
        row == 0 ? layout.pageSize
                 : (view.u16(layout.dataRowTableOffset + 2 * (row - 1)) & kRowOffsetMask);
    // A row must start after the row table and before its end, and must not run past the page.
    if (start < tableEnd || start >= end || end > layout.pageSize)
        corrupt("row outside its page", page->number);
    return view.sub(start, end - start);
}

TableDef readTableDef(PageFile& file, std::uint32_t page) {
    const Layout& layout = file.layout();
    const DefinitionBytes definition(file, page);
    const Bytes def = definition.bytes();

    // The definition header, FORMAT.md §3.2.
    TableDef table;
    table.definitionPage = page;
    table.systemTable = def.u8(layout.tableType) == kSystemTableType;
    table.varColumnSlots = def.u16(layout.varColumnCount);
    const std::uint32_t columnCount = def.u16(layout.columnCount);
    // Index blocks sit between the header and the column blocks. The 64-bit product keeps a large
    // stored count from wrapping before the bounds check.
    const std::uint64_t realIndexCount = def.u32(layout.realIndexCount);
    if (columnCount > kMaxColumns)
        corrupt("too many columns", page);
    const std::uint64_t columnsStart =
        layout.firstRealIndex + realIndexCount * layout.realIndexSize;
    if (columnsStart + std::uint64_t(columnCount) * layout.columnSize > def.size())
        corrupt("column blocks beyond the definition", page);

    // The column blocks, §3.3.
    std::size_t offset = static_cast<std::size_t>(columnsStart);
    table.columns.reserve(columnCount);
    for (std::uint32_t i = 0; i < columnCount; ++i, offset += layout.columnSize) {
        ColumnDef column;
        column.typeCode = def.u8(offset + layout.colType);
        // typeCode keeps the raw byte, so types outside ColumnType stay visible.
        column.type = static_cast<ColumnType>(column.typeCode);
        column.number = def.u16(offset + layout.colNumber);
        column.varIndex = def.u16(offset + layout.colVarIndex);
        column.fixed = (def.u8(offset + layout.colFlags) & kFixedColumnFlag) != 0;
        column.fixedOffset = def.u16(offset + layout.colFixedOffset);
        column.length = def.u16(offset + layout.colLength);
        table.columns.push_back(column);
    }
    // The names follow the column blocks, each after its length (§3.4); a
    // text never decodes to more characters than it has bytes.
    std::size_t nameBytes = 0;
    // First pass: sums the name lengths only to size the reservation. The sum is capped at the
    // definition size because stored lengths may claim more than there is.
    for (std::size_t at = offset, i = 0; i < columnCount; ++i) {
        const std::size_t length = def.number(at, layout.nameLengthBytes);
        nameBytes += length;
        at += layout.nameLengthBytes + length;
    }
    table.columnNames.reserve(static_cast<qsizetype>(std::min<std::size_t>(nameBytes, def.size())));
    // Second pass: nameStart and nameLength are measured in UTF-16 units of columnNames after
    // decoding, not in stored bytes.
    for (auto& column : table.columns) {
        const std::size_t length = def.number(offset, layout.nameLengthBytes);
        offset += layout.nameLengthBytes;
        column.nameStart = table.columnNames.size();
        appendText(table.columnNames, layout.format, def.sub(offset, length));
        column.nameLength = table.columnNames.size() - column.nameStart;
        offset += length;
    }

    // The usage map, §6.1.
    const std::uint32_t usedPages = def.u32(layout.usedPages);
    // usedPages is a row pointer. pointerPage gives the page, pointerRow the row on it, and that
    // row is the usage map.
    const PageRef mapPage = file.page(pointerPage(usedPages), page);
    addUsedPages(file, rowBytes(mapPage, layout, pointerRow(usedPages)), table.dataPages);
    return table;
}

} // namespace jet::detail
