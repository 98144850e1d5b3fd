/*
 * Walks the rows of one TableDef. next() goes through dataPages in order and ignores pages that
 * are not data pages of this table. It skips deleted rows and follows pointer rows to where the
 * row lies. crackRow then fills columnCount_, nullMask_ and varOffsets_, which value and
 * fieldBytes read until the next call to next(). Memo and OLE fields go through readLongValue. The
 * scanner holds references to the file and the definition, so both must outlive it.
 */
#include "platform/jet/TableScanner.h"

#include "platform/jet/TextCodec.h"

#include <bit>
#include <set>

namespace jet::detail {

namespace {

// The bytes a fixed column takes in a row (FORMAT.md §3.5).
std::size_t fixedSize(const ColumnDef& column) {
    // Booleans take no bytes because their value is the null-mask bit. Types not listed use the
    // length stored in their column block.
    switch (column.type) {
    case ColumnType::Boolean:
        return 0;
    case ColumnType::Byte:
        return 1;
    case ColumnType::Integer:
        return 2;
    case ColumnType::Long:
    case ColumnType::Single:
        return 4;
    case ColumnType::Currency:
    case ColumnType::Double:
    case ColumnType::DateTime:
        return 8;
    case ColumnType::Guid:
        return 16;
    case ColumnType::Numeric:
        return 17;
    default:
        return column.length;
    }
}

Value numberValue(ColumnType type, double number) {
    Value v;
    v.kind = Value::Kind::Number;
    v.type = type;
    v.number = number;
    return v;
}

} // namespace

TableScanner::TableScanner(PageFile& file, const TableDef& table) : file_(file), table_(table) {
    // varOffsets_ holds one offset per variable column plus the end of the variable data.
    varOffsets_.reserve(std::size_t(table.varColumnSlots) + 1);
}

// Clearing page_ makes next() load dataPages[0] afresh.
void TableScanner::rewind() {
    pageIndex_ = 0;
    slot_ = 0;
    page_.reset();
    rowPage_.reset();
    row_ = Bytes();
}

// page_ and slot_ persist between calls, so each call resumes just after the previous row.
// rowPage_ is cleared first so hasRow() is false once the rows run out.
bool TableScanner::next() {
    const Layout& layout = file_.layout();
    rowPage_.reset();
    while (pageIndex_ < table_.dataPages.size()) {
        if (!page_) {
            page_ = file_.page(table_.dataPages[pageIndex_]);
            const Bytes view = page_->view();
            // Listed pages that are not data pages, or that belong to another definition, are
            // passed over rather than reported.
            if (view.u8(kPageTypeOffset) != kDataPage ||
                view.u32(kDataPageOwner) != table_.definitionPage) { // FORMAT.md §2.2
                page_.reset();
                ++pageIndex_;
                continue;
            }
            slot_ = 0;
        }
        const Bytes view = page_->view();
        const unsigned rowCount = view.u16(layout.dataRowCountOffset);
        // The row table must fit in the page before any of its entries is read.
        if (layout.dataRowTableOffset + 2 * std::size_t(rowCount) > layout.pageSize)
            corrupt("row table larger than its page", page_->number);
        while (slot_ < rowCount) {
            const unsigned slot = slot_++;
            const std::uint16_t entry = view.u16(layout.dataRowTableOffset + 2 * slot);
            if (entry & kDeletedRow)
                continue;
            PageRef rowPage = page_;
            unsigned rowSlot = slot;
            std::uint16_t rowEntry = entry;
            // A pointer row holds a four-byte page-and-row pointer to where the row really is.
            // Chains longer than kMaxOverflowHops are treated as a loop.
            for (int hops = 0; rowEntry & kPointerRow; ++hops) { // FORMAT.md §4.3
                const std::uint32_t from = rowPage->number;
                if (hops >= kMaxOverflowHops)
                    corrupt("overflow row pointers loop", from);
                const std::uint32_t pointer = rowBytes(rowPage, layout, rowSlot).u32(0);
                rowPage = file_.page(pointerPage(pointer), from);
                if (rowPage->view().u8(kPageTypeOffset) != kDataPage)
                    corrupt("overflow row on a page that is not a data page", rowPage->number);
                rowSlot = pointerRow(pointer);
                // The target slot must lie within the target page's row table before its entry is
                // read.
                if (rowSlot >= rowPage->view().u16(layout.dataRowCountOffset))
                    corrupt("overflow row beyond the page's row table", from);
                rowEntry = rowPage->view().u16(layout.dataRowTableOffset + 2 * rowSlot);
            }
            row_ = rowBytes(rowPage, layout, rowSlot);
            // Holds the page that row_ views, which may be an overflow page rather than page_.
            rowPage_ = rowPage;
            crackRow();
            return true;
        }
        page_.reset();
        ++pageIndex_;
    }
    return false;
}

// FORMAT.md §5.
void TableScanner::crackRow() {
    const Layout& layout = file_.layout();
    const std::size_t length = row_.size();
    // The row starts with its column count and ends with its null mask of (count + 7) / 8 bytes.
    // For example, 10 columns give 2 bytes. Fixed data begins at firstFixedColumn.
    columnCount_ = row_.number(0, layout.rowNumberBytes);
    const std::size_t maskSize = (columnCount_ + 7) / 8;
    const std::size_t head = layout.firstFixedColumn();
    if (head + maskSize > length)
        corrupt("row shorter than its null mask", row_.page());
    nullMask_ = row_.sub(length - maskSize, maskSize);
    varOffsets_.clear();
    // With no variable columns, varOffsets_ stays empty and storedBytes returns none for any
    // variable column.
    if (table_.varColumnSlots == 0)
        return;
    if (layout.jet4()) { // §5.2
        // Jet 4 keeps a 16-bit count just before the null mask. Before the count come count + 1
        // offsets of 16 bits each.
        const std::size_t varCountAt = length - maskSize - 2;
        if (varCountAt < head)
            corrupt("row too short for its variable columns", row_.page());
        const std::size_t varCount = row_.u16(varCountAt);
        // Entries stand in reverse order before the count, the end of the
        // variable data last.
        if (2 * (varCount + 1) > varCountAt - head)
            corrupt("variable column table larger than its row", row_.page());
        const std::size_t tableStart = varCountAt - 2 * (varCount + 1);
        std::size_t previous = head;
        for (std::size_t k = 0; k <= varCount; ++k) {
            // Entry k lies at varCountAt − 2(k + 1). For example, with count 2 and varCountAt 50,
            // entries are at 48, 46 and 44, and tableStart is 44. Offsets must not decrease or
            // reach into the table.
            const std::size_t offset = row_.u16(varCountAt - 2 * (k + 1));
            if (offset < previous || offset > tableStart)
                corrupt("variable column offsets out of order", row_.page());
            varOffsets_.push_back(offset);
            previous = offset;
        }
        return;
    }
    // Jet 3 stores one byte per offset; a jump table gives the 256-byte
    // segment each offset lies in. Its size follows from the row length,
    // with at most one unused entry (§5.3).
    const std::size_t jumps = (length - 1) / kJumpSegment;
    if (crackVarTable(jumps) || (jumps > 0 && crackVarTable(jumps - 1)))
        return;
    corrupt("variable column offsets out of order", row_.page());
}

// Jet 3 layout, working back from the null mask: a one-byte count, then `jumps` jump bytes, then
// count + 1 one-byte offsets in reverse order. It returns false rather than reporting, so crackRow
// can try another jump count.
bool TableScanner::crackVarTable(std::size_t jumps) {
    const std::size_t length = row_.size();
    const std::size_t maskSize = nullMask_.size();
    varOffsets_.clear();
    // Ensures the subtractions below cannot wrap.
    if (length < maskSize + 2 + jumps)
        return false;
    const std::size_t varCountAt = length - maskSize - 1;
    const std::size_t varCount = row_.u8(varCountAt);
    const std::size_t jumpStart = varCountAt - jumps;
    // Byte 0 and the offset bytes must fit before the jump table.
    if (jumpStart < 1 + varCount + 1)
        return false;
    const std::size_t tableStart = jumpStart - (varCount + 1);
    std::size_t previous = 1;
    for (std::size_t k = 0; k <= varCount; ++k) {
        std::size_t segment = 0;
        // The segment of entry k is the number of jump bytes not above k. So a jump byte of 3
        // lifts entries 3 and onward by one segment. An offset byte of 10 in segment 1 gives 10 +
        // 256 = 266.
        for (std::size_t j = 0; j < jumps; ++j)
            if (row_.u8(jumpStart + j) <= k)
                ++segment;
        const std::size_t offset = row_.u8(jumpStart - 1 - k) + kJumpSegment * segment;
        if (offset < previous || offset > tableStart)
            return false;
        varOffsets_.push_back(offset);
        previous = offset;
    }
    return true;
}

// FORMAT.md §7.
std::vector<std::uint8_t> TableScanner::readLongValue(Bytes field) const {
    // The header's low bits give the length, and its flags choose the storage. Inline data follows
    // the header. A one-page value takes the first `length` bytes of the row pointed to. Otherwise
    // the value is a chain of rows, each starting with the pointer to the next part.
    std::vector<std::uint8_t> out;
    if (field.size() == 0)
        return out;
    const std::uint32_t header = field.u32(0);
    const std::uint32_t length = header & kLongValueLengthMask;
    if (length > kMaxLongValue)
        corrupt("long value too long", field.page());
    const Layout& layout = file_.layout();
    if (header & kLongValueInline) { // §7.2
        const Bytes inline_ = field.sub(kLongValueInlineData, length);
        out.assign(inline_.data(), inline_.data() + inline_.size());
        return out;
    }
    std::uint32_t pointer = field.u32(kLongValuePointer);
    if (header & kLongValueOnePage) { // §7.3
        const PageRef page = file_.page(pointerPage(pointer), field.page());
        if (page->view().u8(kPageTypeOffset) != kDataPage)
            corrupt("long value on a page that is not a data page", page->number);
        const Bytes data = rowBytes(page, layout, pointerRow(pointer)).sub(0, length);
        out.assign(data.data(), data.data() + data.size());
        return out;
    }
    std::set<std::uint32_t> seen; // §7.4
    out.reserve(length);
    for (std::uint32_t from = field.page(); out.size() < length;) {
        // A zero pointer before `length` bytes are gathered, or a part already visited, stops the
        // read as corrupt.
        if (pointer == 0 || !seen.insert(pointer).second)
            corrupt("long value chain broken or looping", from);
        const PageRef page = file_.page(pointerPage(pointer), from);
        if (page->view().u8(kPageTypeOffset) != kDataPage)
            corrupt("long value on a page that is not a data page", page->number);
        const Bytes row = rowBytes(page, layout, pointerRow(pointer));
        if (row.size() <= kLongValuePartData)
            corrupt("empty long value part", page->number);
        from = page->number;
        pointer = row.u32(0);
        const Bytes data = row.sub(kLongValuePartData, row.size() - kLongValuePartData);
        // Takes only what is still missing. For example, with length 5000 and parts of 4000 and
        // 2000 bytes, it takes 4000 and then 1000.
        const std::size_t take = std::min<std::size_t>(data.size(), length - out.size());
        out.insert(out.end(), data.data(), data.data() + take);
    }
    return out;
}

bool TableScanner::carries(const ColumnDef& column) const {
    if (!rowPage_)
        corrupt("no current row");
    // A column numbered at or above the row's own count is read as Null. This also keeps nullBit
    // within the mask.
    return column.number < columnCount_; // not a column added after the row was written
}

bool TableScanner::nullBit(const ColumnDef& column) const {
    // Bits run least significant first. Column 10 is bit 2 of mask byte 1.
    const unsigned maskByte = nullMask_.u8(column.number / 8u);
    return ((maskByte >> (column.number % 8u)) & 1u) != 0;
}

std::optional<Bytes> TableScanner::fieldBytes(std::size_t index) const {
    return storedBytes(table_.columns.at(index));
}

// Inlined: value() reads every field of every row through it.
[[gnu::always_inline]] inline std::optional<Bytes>
TableScanner::storedBytes(const ColumnDef& column) const {
    // None for a column the row lacks, for a Boolean, or for a clear null bit.
    if (!carries(column) || column.type == ColumnType::Boolean || !nullBit(column))
        return std::nullopt;
    if (column.fixed) {
        const std::size_t start =
            file_.layout().firstFixedColumn() + std::size_t(column.fixedOffset);
        return row_.sub(start, fixedSize(column));
    }
    // A varIndex with no following offset has no bounds in this row, so it reads as none.
    if (varOffsets_.empty() || column.varIndex + 1u >= varOffsets_.size())
        return std::nullopt;
    const std::size_t start = varOffsets_[column.varIndex];
    return row_.sub(start, varOffsets_[column.varIndex + 1u] - start);
}

// For a Null, the result is a Value with only its type set.
Value TableScanner::value(std::size_t index) const {
    const ColumnDef& column = table_.columns.at(index);
    Value null;
    null.type = column.type;
    if (column.type == ColumnType::Boolean)
        return carries(column) ? numberValue(column.type, nullBit(column) ? -1.0 : 0.0) : null;
    const std::optional<Bytes> field = storedBytes(column);
    if (!field)
        return null;
    const Bytes data = *field;

    switch (column.type) {
    case ColumnType::Byte:
        return numberValue(column.type, data.u8(0));
    case ColumnType::Integer:
        return numberValue(column.type, static_cast<std::int16_t>(data.u16(0)));
    case ColumnType::Long:
        return numberValue(column.type, static_cast<std::int32_t>(data.u32(0)));
    case ColumnType::Currency:
        // Currency is a signed 64-bit count of ten-thousandths. 123456 becomes 12.3456.
        return numberValue(column.type,
                           static_cast<double>(static_cast<std::int64_t>(data.u64(0))) / 10000.0);
    case ColumnType::Single:
        return numberValue(column.type, std::bit_cast<float>(data.u32(0)));
    case ColumnType::Double:
    case ColumnType::DateTime:
        // DateTime is returned as its stored double, without conversion.
        return numberValue(column.type, std::bit_cast<double>(data.u64(0)));
    case ColumnType::Text: {
        Value v;
        v.kind = Value::Kind::Text;
        v.type = column.type;
        v.text = decodeText(file_.layout().format, data);
        return v;
    }
    case ColumnType::Memo: {
        // data holds only the long-value header. The text itself is gathered by readLongValue
        // before decoding.
        const std::vector<std::uint8_t> bytes = readLongValue(data);
        Value v;
        v.kind = Value::Kind::Text;
        v.type = column.type;
        v.text = decodeText(file_.layout().format, Bytes(bytes.data(), bytes.size()));
        return v;
    }
    case ColumnType::Ole: {
        const std::vector<std::uint8_t> bytes = readLongValue(data);
        Value v;
        v.kind = Value::Kind::Bytes;
        v.type = column.type;
        v.bytes = QByteArray(reinterpret_cast<const char*>(bytes.data()),
                             static_cast<qsizetype>(bytes.size()));
        return v;
    }
    // Other types return their stored bytes unchanged.
    default: {
        Value v;
        v.kind = Value::Kind::Bytes;
        v.type = column.type;
        v.bytes = QByteArray(reinterpret_cast<const char*>(data.data()),
                             static_cast<qsizetype>(data.size()));
        return v;
    }
    }
}

} // namespace jet::detail
