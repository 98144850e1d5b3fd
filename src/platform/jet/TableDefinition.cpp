#include "platform/jet/TableDefinition.h"

#include "platform/jet/TextCodec.h"
#include "platform/jet/TextMatch.h"

#include <algorithm>
#include <array>

namespace jet::detail {

namespace {

constexpr std::uint8_t kDefinitionPage = 0x02;
constexpr std::uint8_t kUsageMapPage = 0x05;
constexpr std::uint8_t kSystemTable = 0x53;

// Offsets of the definition block that differ between the formats.
struct DefinitionLayout {
    std::size_t tableType, varColumns, columnCount, indexCount, realIndexCount, usedPages,
        firstRealIndex, realIndexSize, columnSize;
    std::size_t colType, colNumber, colVarIndex, colFlags, colFixedOffset, colLength;
};

constexpr DefinitionLayout kJet3{0x14, 0x17, 0x19, 0x1B, 0x1F, 0x23, 0x2B, 8,
                                 18,   0,    1,    3,    13,   14,   16};
constexpr DefinitionLayout kJet4{0x28, 0x2B, 0x2D, 0x2F, 0x33, 0x37, 0x3F, 12,
                                 25,   0,    5,    7,    15,   21,   23};

// A table definition's bytes: a one-page definition is read in place, a
// longer one joined (the first page whole, the others without their 8-byte
// page header).
class DefinitionBytes {
public:
    DefinitionBytes(PageFile& file, std::uint32_t first) {
        first_ = definitionPage(file, first, kNoPage);
        const std::uint32_t next = first_->view().u32(4);
        if (next == 0) {
            bytes_ = first_->view();
            return;
        }
        joined_.assign(first_->data, first_->data + first_->size);
        std::array<std::uint32_t, kMaxDefinitionPages> seen{first};
        std::size_t count = 1;
        for (std::uint32_t number = next, from = first; number != 0;) {
            if (count >= seen.size() ||
                std::find(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(count),
                          number) != seen.begin() + static_cast<std::ptrdiff_t>(count))
                corrupt("table definition chain too long or looping", from);
            seen[count++] = number;
            const PageRef page = definitionPage(file, number, from);
            joined_.insert(joined_.end(), page->data + 8, page->data + page->size);
            from = number;
            number = page->view().u32(4);
        }
        bytes_ = Bytes(joined_.data(), joined_.size(), first);
    }
    Bytes bytes() const { return bytes_; }

private:
    static PageRef definitionPage(PageFile& file, std::uint32_t number, std::uint32_t from) {
        PageRef page = file.page(number, from);
        if (page->view().u8(0) != kDefinitionPage)
            corrupt("not a table definition page", number);
        return page;
    }

    PageRef first_;
    std::vector<std::uint8_t> joined_;
    Bytes bytes_;
};

void addUsedPages(PageFile& file, Bytes map, std::vector<std::uint32_t>& pages) {
    const std::uint32_t pageCount = file.pageCount();
    const std::uint8_t mapType = map.u8(0);
    if (mapType == 0) {
        const std::uint32_t start = map.u32(1);
        for (std::size_t byte = 5; byte < map.size(); ++byte) {
            const std::uint8_t bits = map.u8(byte);
            for (unsigned bit = 0; bit < 8 && bits != 0; ++bit) {
                if ((bits & (1u << bit)) == 0)
                    continue;
                const std::uint64_t number = std::uint64_t(start) + (byte - 5) * 8 + bit;
                if (number < pageCount)
                    pages.push_back(static_cast<std::uint32_t>(number));
            }
        }
    } else if (mapType == 1) {
        const std::uint32_t pageSize = file.layout().pageSize;
        const std::uint64_t pagesPerMap = std::uint64_t(pageSize - 4) * 8;
        for (std::size_t k = 0; 1 + 4 * k + 4 <= map.size(); ++k) {
            const std::uint32_t mapPage = map.u32(1 + 4 * k);
            if (mapPage == 0)
                continue;
            const std::uint64_t base = k * pagesPerMap;
            if (base >= pageCount)
                break;
            const PageRef page = file.page(mapPage, map.page());
            const Bytes view = page->view();
            if (view.u8(0) != kUsageMapPage)
                corrupt("not a usage map page", mapPage);
            for (std::size_t byte = 4; byte < pageSize; ++byte) {
                const std::uint8_t bits = view.u8(byte);
                for (unsigned bit = 0; bit < 8 && bits != 0; ++bit) {
                    if ((bits & (1u << bit)) == 0)
                        continue;
                    const std::uint64_t number = base + (byte - 4) * 8 + bit;
                    if (number < pageCount)
                        pages.push_back(static_cast<std::uint32_t>(number));
                }
            }
        }
    } else {
        corrupt("unknown usage map type", map.page());
    }
}

} // namespace

int TableDef::columnIndex(QStringView name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (textEqualsIgnoringCase(columnName(i), name))
            return static_cast<int>(i);
    return -1;
}

Bytes rowBytes(const PageRef& page, const Layout& layout, unsigned row) {
    const Bytes view = page->view();
    const unsigned rowCount = view.u16(layout.dataRowCountOffset);
    if (row >= rowCount)
        corrupt("row number beyond the page's row table", page->number);
    const std::size_t tableEnd = layout.dataRowTableOffset + 2 * std::size_t(rowCount);
    const std::size_t start = view.u16(layout.dataRowTableOffset + 2 * row) & 0x1FFFu;
    const std::size_t end = row == 0
                                ? layout.pageSize
                                : (view.u16(layout.dataRowTableOffset + 2 * (row - 1)) & 0x1FFFu);
    if (start < tableEnd || start >= end || end > layout.pageSize)
        corrupt("row outside its page", page->number);
    return view.sub(start, end - start);
}

TableDef readTableDef(PageFile& file, std::uint32_t page) {
    const Layout& layout = file.layout();
    const DefinitionLayout& d = layout.jet4() ? kJet4 : kJet3;
    const DefinitionBytes definition(file, page);
    const Bytes def = definition.bytes();

    TableDef table;
    table.definitionPage = page;
    table.systemTable = def.u8(d.tableType) == kSystemTable;
    table.varColumnSlots = def.u16(d.varColumns);
    const std::uint32_t columnCount = def.u16(d.columnCount);
    const std::uint64_t realIndexCount = def.u32(d.realIndexCount);
    if (columnCount > kMaxColumns)
        corrupt("too many columns", page);
    const std::uint64_t columnsStart = d.firstRealIndex + realIndexCount * d.realIndexSize;
    if (columnsStart + std::uint64_t(columnCount) * d.columnSize > def.size())
        corrupt("column blocks beyond the definition", page);

    std::size_t offset = static_cast<std::size_t>(columnsStart);
    table.columns.reserve(columnCount);
    for (std::uint32_t i = 0; i < columnCount; ++i, offset += d.columnSize) {
        ColumnDef column;
        column.typeCode = def.u8(offset + d.colType);
        column.type = static_cast<ColumnType>(column.typeCode);
        column.number = def.u16(offset + d.colNumber);
        column.varIndex = def.u16(offset + d.colVarIndex);
        column.fixed = (def.u8(offset + d.colFlags) & 0x01) != 0;
        column.fixedOffset = def.u16(offset + d.colFixedOffset);
        column.length = def.u16(offset + d.colLength);
        table.columns.push_back(column);
    }
    // The names follow the column blocks, each after its length (two bytes
    // in Jet 4, one in Jet 3); a text never decodes to more characters than
    // it has bytes.
    const std::size_t lengthBytes = layout.jet4() ? 2 : 1;
    std::size_t nameBytes = 0;
    for (std::size_t at = offset, i = 0; i < columnCount; ++i) {
        const std::size_t length = layout.jet4() ? def.u16(at) : def.u8(at);
        nameBytes += length;
        at += lengthBytes + length;
    }
    table.columnNames.reserve(static_cast<qsizetype>(std::min<std::size_t>(nameBytes, def.size())));
    for (auto& column : table.columns) {
        const std::size_t length = layout.jet4() ? def.u16(offset) : def.u8(offset);
        offset += lengthBytes;
        column.nameStart = table.columnNames.size();
        appendText(table.columnNames, layout.format, def.sub(offset, length));
        column.nameLength = table.columnNames.size() - column.nameStart;
        offset += length;
    }

    const std::uint32_t usedPages = def.u32(d.usedPages);
    const PageRef mapPage = file.page(usedPages >> 8, page);
    addUsedPages(file, rowBytes(mapPage, layout, usedPages & 0xFFu), table.dataPages);
    return table;
}

} // namespace jet::detail
