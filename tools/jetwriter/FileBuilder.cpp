/*
 * Lays out a complete Jet file in memory from the user tables' encoded rows, planning every page
 * before writing any. buildFile adds four system tables in front of the user tables, numbers the
 * definition pages from page 2 and then the pages holding two usage-map rows per table, and
 * encodes the catalog rows, which need those numbers. A Packer then hands out the remaining page
 * numbers in order; for each table it packs data pages, overflow targets, long-value pages and any
 * indirect map pages. Only once the page count is known is the buffer allocated. Each page is then
 * filled from the plan, long-value headers are patched into row bytes already copied, and pages
 * are masked with RC4 when a database key is set.
 */
#include "FileBuilder.h"

#include "TextCodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace jetwriter::detail {

namespace {

// Catalog ids of the fixed entries: the root is parent of the three containers, and MSysDb sits
// under Databases.
constexpr std::uint32_t kTablesContainer = 0x0F000001;
constexpr std::uint32_t kDatabasesContainer = 0x0F000002;
constexpr std::uint32_t kRelationshipsContainer = 0x0F000003;
constexpr std::uint32_t kRootContainer = 0x0F000000;
constexpr std::int64_t kSystemFlags = -2147483647 - 1; // 0x80000000
constexpr int kMaxRowsPerPage = 255; // a row pointer keeps the row number in one byte
// Flags or'ed into a row's entry in a page's offset table (see PageFiller::add).
constexpr unsigned kDeletedFlag = 0x8000;
constexpr unsigned kPointerFlag = 0x4000;
// Set in a long-value header's length when the whole value is one piece on one page; chained
// values leave it clear.
constexpr std::uint32_t kLongValueOnePage = 0x40000000u;

// ---------------------------------------------------------------------------
// System tables.

Column col(const char* name, ColumnType type, int length = 0) {
    Column c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.length = length;
    // System-table columns are never marked compressed.
    c.compressed = false;
    return c;
}

std::vector<Column> catalogColumns() {
    // catalogRows fills Id, ParentId, Name, Type, both dates and Flags, and leaves every other
    // column Null, so its row literal follows this column order.
    return {col("Id", ColumnType::Long),
            col("ParentId", ColumnType::Long),
            col("Name", ColumnType::Text, 255),
            col("Type", ColumnType::Integer),
            col("DateCreate", ColumnType::DateTime),
            col("DateUpdate", ColumnType::DateTime),
            col("Owner", ColumnType::Binary, 255),
            col("Flags", ColumnType::Long),
            col("Database", ColumnType::Memo),
            col("Connect", ColumnType::Memo),
            col("ForeignName", ColumnType::Text, 255),
            col("RmtInfoShort", ColumnType::Binary, 255),
            col("RmtInfoLong", ColumnType::Ole),
            col("Lv", ColumnType::Ole),
            col("LvProp", ColumnType::Ole),
            col("LvModule", ColumnType::Ole),
            col("LvExtra", ColumnType::Ole)};
}

// MSysACEs, MSysQueries and MSysRelationships get these columns but no rows, because catalogRows
// fills only the catalog's own store.
std::vector<Column> acesColumns() {
    return {col("ACM", ColumnType::Long), col("FInheritable", ColumnType::Boolean),
            col("ObjectId", ColumnType::Long), col("SID", ColumnType::Binary, 255)};
}

std::vector<Column> queriesColumns() {
    return {col("Attribute", ColumnType::Byte), col("Expression", ColumnType::Memo),
            col("Flag", ColumnType::Integer),   col("LvExtra", ColumnType::Ole),
            col("Name1", ColumnType::Memo),     col("Name2", ColumnType::Memo),
            col("ObjectId", ColumnType::Long),  col("Order", ColumnType::Binary, 255)};
}

std::vector<Column> relationshipsColumns() {
    return {col("ccolumn", ColumnType::Long),
            col("grbit", ColumnType::Long),
            col("icolumn", ColumnType::Long),
            col("szColumn", ColumnType::Text, 255),
            col("szObject", ColumnType::Text, 255),
            col("szReferencedColumn", ColumnType::Text, 255),
            col("szReferencedObject", ColumnType::Text, 255),
            col("szRelationship", ColumnType::Text, 255)};
}

// ---------------------------------------------------------------------------
// The plan: which page holds what.

struct Slot {
    // Row holds a row's bytes, Pointer holds a 4-byte pointer to bytes moved elsewhere, and Target
    // holds those moved bytes.
    enum class Kind { Row, Pointer, Target };
    Kind kind = Kind::Row;
    std::size_t row = 0;
};

struct DataPage {
    std::uint32_t page = 0;
    std::vector<Slot> entries;
};

// A byte range of one long value; a chained piece fills a page of its own, and next points to the
// page holding the following piece.
struct LongPiece {
    std::size_t longValue = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    bool chained = false;
    std::uint32_t next = 0; // pointer to the next piece of a chain, 0 at its end
};

struct LongPage {
    std::uint32_t page = 0;
    std::vector<LongPiece> pieces;
};

// A row's page and its index in that page's offset table.
struct Place {
    std::uint32_t page = 0;
    int slot = 0;
};

// What buildFile decides about one table before writing; store points at the user's rows, or, for
// system tables, at ownRows.
struct TablePlan {
    TableSchema schema;
    const RowStore* store = nullptr;
    RowStore ownRows; // the catalog's rows, made here
    // The pages of the definition, in order; the first one is also the table's catalog id and the
    // page its data pages name.
    std::vector<std::uint32_t> tdefPages;
    QByteArray tdef; // definition from offset 8 of its first page
    std::uint32_t usedMap = 0;
    std::uint32_t freeMap = 0;
    std::vector<DataPage> dataPages;
    std::vector<LongPage> longPages;
    std::vector<Place> rowPlaces;     // where each row's bytes are
    std::vector<Place> pointerPlaces; // for overflow rows: where the pointer slot is
    // Per long value: the pointer to its first piece (0 when it was skipped with a deleted row)
    // and whether it spans a chain of pages.
    std::vector<std::uint32_t> longHeads;
    std::vector<bool> longChained;
    bool indirect = false;
    // The first page covered by a direct map; mapPages is used instead when indirect is set.
    std::uint32_t mapStart = 0;
    std::map<int, std::uint32_t> mapPages; // map-page range index -> page
    // The table's data pages only, not its long-value pages; these are the pages recorded in its
    // usage map.
    std::vector<std::uint32_t> owned;
};

int rowsPerMapPage(const FormatInfo& f) {
    // Each map row costs its bytes plus a 2-byte offset entry, and the count is capped at 255
    // because a row pointer keeps the slot in one byte.
    return std::min(kMaxRowsPerPage, (f.pageSize - f.dataHeaderSize) / (f.usageMapRowSize + 2));
}

// ---------------------------------------------------------------------------
// Table definitions.

QByteArray encodeName(const FormatInfo& f, const QString& name) {
    QByteArray out;
    // Jet4 names are UCS-2 with a 16-bit byte count in front; Jet3 names are code page 1252 with
    // an 8-bit count.
    if (f.jet4()) {
        const QByteArray bytes = encodeUcs2(name, false);
        append16(out, static_cast<unsigned>(bytes.size()));
        out.append(bytes);
    } else {
        const QByteArray bytes = encodeCodePage1252(name);
        append8(out, static_cast<unsigned>(bytes.size()));
        out.append(bytes);
    }
    return out;
}

// The buffer starts at page offset 0, so every put uses the on-page offset; the byte count written
// at offset 8 covers everything from offset 8 on, and mid(8) returns exactly that part. Only rows
// that are not deleted are counted.
QByteArray buildTdef(const FormatInfo& f, const WriteOptions& options, const TablePlan& t) {
    const TableSchema& s = t.schema;
    qint64 liveRows = 0;
    for (const StoredRow& r : t.store->rows)
        liveRows += r.deleted ? 0 : 1;
    const auto numCols = static_cast<unsigned>(s.columns.size());

    QByteArray d(f.tdefColumnsStart, '\0'); // page offsets; the first 8 bytes are the page header
    char* p = d.data();
    if (f.jet4()) {
        put32(p + 12, 1625);
        put32(p + 16, static_cast<std::uint32_t>(liveRows));
        put8(p + 40, s.system ? 0x53 : 0x4E);
        put16(p + 41, numCols);
        put16(p + 43, static_cast<unsigned>(s.varCount));
        put16(p + 45, numCols);
        put32(p + 55, t.usedMap);
        put32(p + 59, t.freeMap);
    } else {
        put32(p + 12, static_cast<std::uint32_t>(liveRows));
        put8(p + 20, s.system ? 0x53 : 0x4E);
        put16(p + 21, numCols);
        put16(p + 23, static_cast<unsigned>(s.varCount));
        put16(p + 25, numCols);
        put32(p + 35, t.usedMap);
        put32(p + 39, t.freeMap);
    }

    std::vector<const ColumnLayout*> order;
    for (const ColumnLayout& c : s.columns)
        order.push_back(&c);
    // Definitions go in column order, or sorted by name when columnDefinitionsByName is set;
    // stable_sort keeps equal names in column order, and the names are written afterwards in the
    // same order.
    if (options.columnDefinitionsByName)
        std::stable_sort(order.begin(), order.end(),
                         [](const ColumnLayout* a, const ColumnLayout* b) {
                             return a->column.name < b->column.name;
                         });

    for (const ColumnLayout* c : order) {
        QByteArray b(f.tdefColumnSize, '\0');
        char* q = b.data();
        const bool textual =
            c->column.type == ColumnType::Text || c->column.type == ColumnType::Memo;
        unsigned flags = c->fixed ? 0x03u : 0x02u;
        if (s.system)
            flags |= 0x10u;
        const auto number = static_cast<unsigned>(c->number);
        // Fixed columns have a negative varIndex and store 0 as their variable slot.
        const auto varSlot = static_cast<unsigned>(c->varIndex < 0 ? 0 : c->varIndex);
        put8(q, static_cast<unsigned>(c->column.type));
        if (f.jet4()) {
            put32(q + 1, 1625);
            put16(q + 5, number);
            put16(q + 7, varSlot);
            put16(q + 9, number);
            put16(q + 11, 0x0409);
            put8(q + 15, flags);
            put8(q + 16, textual && c->column.compressed ? 0x01 : 0x00);
            put16(q + 21, static_cast<unsigned>(c->fixedOffset));
            put16(q + 23, static_cast<unsigned>(c->declaredLength));
        } else {
            put16(q + 1, number);
            put16(q + 3, varSlot);
            put16(q + 5, number);
            put16(q + 7, 1);
            put16(q + 9, 0x0409);
            put16(q + 11, 1252);
            put8(q + 13, flags);
            put16(q + 14, static_cast<unsigned>(c->fixedOffset));
            put16(q + 16, static_cast<unsigned>(c->declaredLength));
        }
        d.append(b);
    }
    for (const ColumnLayout* c : order)
        d.append(encodeName(f, c->column.name));
    append16(d, 0xFFFF); // no long-value column usage lists
    put32(d.data() + 8, static_cast<std::uint32_t>(d.size() - 8));
    return d.mid(8);
}

// A ceiling over the pageSize − 8 bytes each page holds after its header: with 4096-byte pages a
// 5000-byte body needs (5000 + 4087) / 4088 = 2 pages.
int tdefPageCount(const FormatInfo& f, qsizetype bodySize) {
    const qsizetype perPage = f.pageSize - 8;
    return static_cast<int>((bodySize + perPage - 1) / perPage);
}

// ---------------------------------------------------------------------------
// Page packing.

class Packer {
public:
    // Hands out page numbers one after another from firstFree; every page past the map pages is
    // allocated here, so next() at the end is the file's page count.
    Packer(const FormatInfo& f, std::uint32_t firstFree, bool keepDeleted)
        : f_(f), next_(firstFree), keepDeleted_(keepDeleted) {}
    std::uint32_t allocate() { return next_++; }
    std::uint32_t next() const { return next_; }

    // Places every row in store order. An ordinary row takes a slot holding its bytes, while an
    // overflow row takes a 4-byte Pointer slot in its turn, and its bytes go to Target slots on
    // pages packed after all the table's other rows.
    void packRows(TablePlan& t) {
        const RowStore& store = *t.store;
        t.rowPlaces.assign(store.rows.size(), Place{});
        t.pointerPlaces.assign(store.rows.size(), Place{});
        std::vector<std::size_t> overflowRows;
        DataPage page;
        int used = f_.dataHeaderSize;
        const auto flush = [&]() {
            if (!page.entries.empty()) {
                t.owned.push_back(page.page);
                t.dataPages.push_back(std::move(page));
            }
            page = DataPage{};
            used = f_.dataHeaderSize;
        };
        const auto place = [&](Slot slot, int length) {
            // A new page starts when the current one has no entries yet, when the row plus its
            // 2-byte offset entry would pass the page end, or when 255 slots are used: on a
            // 4096-byte page, 4000 bytes used plus 100 plus 2 makes 4102, so a new page is begun.
            if (page.entries.empty() || used + length + 2 > f_.pageSize ||
                static_cast<int>(page.entries.size()) >= kMaxRowsPerPage) {
                flush();
                page.page = allocate();
            }
            const Place where{page.page, static_cast<int>(page.entries.size())};
            page.entries.push_back(slot);
            used += length + 2;
            return where;
        };
        for (std::size_t i = 0; i < store.rows.size(); ++i) {
            if (store.rows[i].overflow) {
                t.pointerPlaces[i] = place(Slot{Slot::Kind::Pointer, i}, 4);
                overflowRows.push_back(i);
            } else {
                // A deleted row that is not kept still takes a slot, but with no bytes.
                const bool dropped = store.rows[i].deleted && !keepDeleted_;
                t.rowPlaces[i] =
                    place(Slot{Slot::Kind::Row, i}, dropped ? 0 : store.rows[i].length);
            }
        }
        flush();
        // Rows moved away from their slot sit on pages after the table's others.
        for (std::size_t i : overflowRows)
            t.rowPlaces[i] = place(Slot{Slot::Kind::Target, i}, store.rows[i].length);
        flush();
    }

    // Long values of kept rows either share pages, when one fits in maxRowSize bytes, or get a
    // chain of whole pages. Each chained piece holds at most maxRowSize − 4 bytes, since 4 bytes
    // carry the next pointer: with a chunk of 4000, a 10000-byte value becomes pieces of 4000,
    // 4000 and 2000.
    void packLongValues(TablePlan& t) {
        const RowStore& store = *t.store;
        t.longHeads.assign(store.longValues.size(), 0);
        t.longChained.assign(store.longValues.size(), false);
        const int onePage = f_.maxRowSize();
        const int chunk = onePage - 4;
        LongPage page;
        int used = f_.dataHeaderSize;
        const auto flush = [&]() {
            if (!page.pieces.empty())
                t.longPages.push_back(std::move(page));
            page = LongPage{};
            used = f_.dataHeaderSize;
        };
        for (std::size_t i = 0; i < store.longValues.size(); ++i) {
            // A long value of a dropped deleted row gets no page, and its longHeads entry stays 0.
            if (store.rows[store.longValues[i].row].deleted && !keepDeleted_)
                continue; // its row's bytes are not written
            const qsizetype size = store.longValues[i].payload.size();
            if (size <= onePage) {
                if (page.pieces.empty() || used + size + 2 > f_.pageSize ||
                    static_cast<int>(page.pieces.size()) >= kMaxRowsPerPage) {
                    flush();
                    page.page = allocate();
                }
                t.longHeads[i] = rowPointer(page.page, static_cast<unsigned>(page.pieces.size()));
                page.pieces.push_back(LongPiece{i, 0, size, false, 0});
                used += static_cast<int>(size) + 2;
                continue;
            }
            // A chain of whole pages, one piece each, each naming the next.
            flush();
            // The shared page in progress is closed first, so the next small value after the chain
            // starts on a new page.
            t.longChained[i] = true;
            const qsizetype pieces = (size + chunk - 1) / chunk;
            // The chain's pages are allocated back to back, so piece k + 1 is always on whole.page
            // + 1, and its pointer can be made before that page is allocated.
            const std::uint32_t first = next_;
            t.longHeads[i] = rowPointer(first, 0);
            for (qsizetype k = 0; k < pieces; ++k) {
                LongPage whole;
                whole.page = allocate();
                const qsizetype start = k * chunk;
                const std::uint32_t nextPointer =
                    k + 1 < pieces ? rowPointer(whole.page + 1, 0) : 0;
                whole.pieces.push_back(LongPiece{i, start, std::min<qsizetype>(chunk, size - start),
                                                 true, nextPointer});
                t.longPages.push_back(std::move(whole));
            }
        }
        flush();
    }

    // A table gets a direct map when all its data pages are below pagesPerDirectMap (mapStart 0)
    // or fit in one window starting at its lowest page. Otherwise, or when forced, it gets an
    // indirect map with one map page for each range of pagesPerMapPage pages that holds any of its
    // data pages. If the window were 3000 pages, pages 5000 and 5100 would take the second branch
    // with mapStart 5000. A table without data pages just records the forced flag.
    void planUsageMap(TablePlan& t, bool forceIndirect) {
        if (t.owned.empty()) {
            t.indirect = forceIndirect;
            return;
        }
        const auto [lo, hi] = std::minmax_element(t.owned.begin(), t.owned.end());
        const auto direct = static_cast<std::uint32_t>(f_.pagesPerDirectMap());
        if (!forceIndirect && *hi < direct) {
            t.mapStart = 0;
            return;
        }
        if (!forceIndirect && *hi - *lo < direct) {
            t.mapStart = *lo;
            return;
        }
        t.indirect = true;
        const auto perMapPage = static_cast<std::uint32_t>(f_.pagesPerMapPage());
        for (std::uint32_t pg : t.owned) {
            const int range = static_cast<int>(pg / perMapPage);
            if (!t.mapPages.count(range))
                t.mapPages[range] = allocate();
        }
    }

private:
    const FormatInfo& f_;
    std::uint32_t next_;
    bool keepDeleted_;
};

// ---------------------------------------------------------------------------
// Writing pages.

void setBit(char* bitmap, std::uint32_t bit) {
    // Bits count from the lowest bit of each byte: bit 10 is bit 2 of byte 1.
    bitmap[bit / 8] = static_cast<char>(bitmap[bit / 8] | (1 << (bit % 8)));
}

// A direct map row: type byte 0, the start page at offset 1, then a bitmap from byte 5 in which
// bit i stands for page start + i.
QByteArray directMap(const FormatInfo& f, std::uint32_t start,
                     const std::vector<std::uint32_t>& pages) {
    QByteArray row(f.usageMapRowSize, '\0');
    put8(row.data(), 0);
    put32(row.data() + 1, start);
    for (std::uint32_t pg : pages)
        setBit(row.data() + 5, pg - start);
    return row;
}

QByteArray usedMapRow(const FormatInfo& f, const TablePlan& t) {
    if (!t.indirect)
        return directMap(f, t.mapStart, t.owned);
    // An indirect row holds type byte 1 and, for each range, its map page's number at offset 1 + 4
    // × range; only ranges below indirectMapEntries are written.
    QByteArray row(f.usageMapRowSize, '\0');
    put8(row.data(), 1);
    for (const auto& [range, page] : t.mapPages)
        if (range < f.indirectMapEntries())
            put32(row.data() + 1 + 4 * range, page);
    return row;
}

void writeDataPageHeader(char* page, std::uint32_t tdefPage, const char* lval = nullptr) {
    // The page names its owning definition page at offset 4, or carries the 4 given bytes there
    // for long-value pages.
    put8(page, 0x01);
    put8(page + 1, 0x01);
    if (lval)
        std::memcpy(page + 4, lval, 4);
    else
        put32(page + 4, tdefPage);
}

// Places row images from the end of the page and fills the offset table.
class PageFiller {
public:
    PageFiller(const FormatInfo& f, char* page) : f_(f), page_(page), top_(f.pageSize) {}
    // Each add lowers top_ by the row's length, copies the bytes there and writes top_ | flags as
    // the next 2-byte entry after the header, then returns the row's offset in the page; a
    // zero-length add still takes an entry.
    int add(const char* bytes, qsizetype length, unsigned flags) {
        top_ -= static_cast<int>(length);
        if (length > 0)
            std::memcpy(page_ + top_, bytes, static_cast<std::size_t>(length));
        put16(page_ + f_.dataHeaderSize + 2 * count_, static_cast<unsigned>(top_) | flags);
        ++count_;
        return top_;
    }
    void finish() {
        // Writes the entry count, and at offset 2 the free bytes between the end of the offset
        // table and the lowest row: with a 14-byte header, 3 entries and top_ at 3000, that is
        // 3000 − 14 − 6 = 2980.
        put16(page_ + f_.rowCountOffset, static_cast<unsigned>(count_));
        put16(page_ + 2, static_cast<unsigned>(top_ - f_.dataHeaderSize - 2 * count_));
    }

private:
    const FormatInfo& f_;
    char* page_;
    int top_;
    int count_ = 0;
};

// Standard RC4: the keystream is XORed into the data in place, so applying it twice with the same
// key gives the original bytes back.
void rc4(const std::array<unsigned char, 4>& key, char* data, int length) {
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    unsigned j = 0;
    for (unsigned i = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % key.size()]) & 0xFFu;
        std::swap(s[i], s[j]);
    }
    unsigned a = 0;
    unsigned b = 0;
    for (int k = 0; k < length; ++k) {
        a = (a + 1) & 0xFFu;
        b = (b + s[a]) & 0xFFu;
        std::swap(s[a], s[b]);
        const unsigned char x = s[(s[a] + s[b]) & 0xFFu];
        data[k] = static_cast<char>(static_cast<unsigned char>(data[k]) ^ x);
    }
}

void writeHeaderPage(const FormatInfo& f, const WriteOptions& options, char* page) {
    static const char kMagic[] = "\x00\x01\x00\x00Standard Jet DB";
    std::memcpy(page, kMagic, sizeof kMagic); // includes the terminating zero
    put32(page + 0x14, f.jet4() ? 1 : 0);
    put16(page + 0x3C, 1252);                // code page
    put32(page + 0x3E, options.databaseKey); // zero: pages are not masked
    if (f.jet4()) {
        put32(page + 0x6E, 0x0409); // General sort order
        std::uint64_t bits = 0;
        // The creation date's double is stored by its 64-bit pattern.
        std::memcpy(&bits, &options.creationDate, sizeof bits);
        put64(page + 0x72, bits);
    } else {
        put16(page + 0x3A, 0x0409);
    }
    // Jet hides this part of the header under RC4 with a fixed key.
    rc4({0xC7, 0xDA, 0x39, 0x6B}, page + 0x18, f.jet4() ? 128 : 126);
}

bool catalogRows(const FormatInfo& f, const WriteOptions& options, TablePlan& catalog,
                 const std::vector<TablePlan>& tables, QString* error) {
    const auto entry = [&](std::int64_t id, std::int64_t parent, const QString& name, int type,
                           std::int64_t flags) {
        const Value date = Value::oleDate(options.creationDate);
        const Row row{id,      parent,  name,    type,    date,    date,
                      Value(), flags,   Value(), Value(), Value(), Value(),
                      Value(), Value(), Value(), Value(), Value()};
        return encodeRow(f, catalog.schema, options, row, false, false, catalog.ownRows, error);
    };
    bool ok =
        entry(kTablesContainer, kRootContainer, QStringLiteral("Tables"), 3, kSystemFlags) &&
        entry(kDatabasesContainer, kRootContainer, QStringLiteral("Databases"), 3, kSystemFlags) &&
        entry(kRelationshipsContainer, kRootContainer, QStringLiteral("Relationships"), 3,
              kSystemFlags) &&
        entry(0x10000000, kDatabasesContainer, QStringLiteral("MSysDb"), 2, kSystemFlags);
    for (const TablePlan& t : tables)
        ok = ok && entry(t.tdefPages.front(), kTablesContainer, t.schema.name, 1,
                         t.schema.system ? kSystemFlags : 0);
    return ok;
}

} // namespace

QByteArray buildFile(const FormatInfo& f, const WriteOptions& options,
                     const std::vector<UserTable>& userTables, QString* error) {
    std::vector<TablePlan> tables;
    const auto addSystem = [&](const char* name, const std::vector<Column>& columns) {
        TablePlan t;
        t.schema = *layoutTable(f, QString::fromLatin1(name), columns, true, error);
        tables.push_back(std::move(t));
    };
    addSystem("MSysObjects", catalogColumns());
    addSystem("MSysACEs", acesColumns());
    addSystem("MSysQueries", queriesColumns());
    addSystem("MSysRelationships", relationshipsColumns());
    for (const UserTable& u : userTables) {
        TablePlan t;
        t.schema = *u.schema;
        t.store = u.rows;
        tables.push_back(std::move(t));
    }
    for (TablePlan& t : tables)
        if (t.schema.system)
            t.store = &t.ownRows; // set once the vector no longer moves

    // Definitions first (MSysObjects at page 2), then the usage-map pages.
    std::uint32_t next = 2;
    for (TablePlan& t : tables) {
        // buildTdef is called here only for its size, which depends on the columns alone, so the
        // map pointers still being 0 and the catalog rows not yet existing change nothing.
        const int pages = tdefPageCount(f, buildTdef(f, options, t).size());
        for (int i = 0; i < pages; ++i)
            t.tdefPages.push_back(next++);
    }
    const int perMapPage = rowsPerMapPage(f);
    // Two map rows per table, used then free: table i has rows 2i and 2i + 1, divided over map
    // pages by perMapPage. With 21 rows a page, table 10's used row is slot 20 of map page 0 and
    // its free row is slot 0 of map page 1.
    const int mapRows = 2 * static_cast<int>(tables.size());
    std::vector<std::uint32_t> mapPages;
    for (int i = 0; i < (mapRows + perMapPage - 1) / perMapPage; ++i)
        mapPages.push_back(next++);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const auto usedRow = static_cast<int>(2 * i);
        tables[i].usedMap = rowPointer(mapPages[static_cast<std::size_t>(usedRow / perMapPage)],
                                       static_cast<unsigned>(usedRow % perMapPage));
        tables[i].freeMap =
            rowPointer(mapPages[static_cast<std::size_t>((usedRow + 1) / perMapPage)],
                       static_cast<unsigned>((usedRow + 1) % perMapPage));
    }

    // The catalog rows need every table's first definition page, and they must exist before
    // packing measures the catalog's rows.
    if (!catalogRows(f, options, tables.front(), tables, error))
        return {};

    // Packing starts right after the map pages, and each table's data, long-value and map pages
    // are allocated before the next table's.
    Packer packer(f, next, options.keepDeletedRowData);
    for (TablePlan& t : tables) {
        packer.packRows(t);
        packer.packLongValues(t);
        packer.planUsageMap(t, options.indirectUsageMaps);
    }
    const std::uint32_t pageCount = packer.next();
    // A file larger than 0x7FFF0000 bytes is refused before the buffer is allocated.
    if (static_cast<qint64>(pageCount) * f.pageSize > 0x7FFF0000LL) {
        if (error)
            *error = QStringLiteral("database too large");
        return {};
    }

    QByteArray file(static_cast<qsizetype>(pageCount) * f.pageSize, '\0');
    const auto pageAt = [&](std::uint32_t pg) {
        return file.data() + static_cast<qsizetype>(pg) * f.pageSize;
    };

    writeHeaderPage(f, options, pageAt(0));

    // Page 1: the database's own map of free pages (none but those past the end).
    {
        char* pg = pageAt(1);
        writeDataPageHeader(pg, 1);
        PageFiller filler(f, pg);
        QByteArray freePages(f.usageMapRowSize, '\0');
        // Bits for page numbers from pageCount up to the direct map's reach are set as free, with
        // the map's start page at 0; the second row stays empty.
        for (std::uint32_t p = pageCount; p < static_cast<std::uint32_t>(f.pagesPerDirectMap());
             ++p)
            setBit(freePages.data() + 5, p);
        const QByteArray empty(f.usageMapRowSize, '\0');
        filler.add(freePages.constData(), freePages.size(), 0);
        filler.add(empty.constData(), empty.size(), 0);
        filler.finish();
    }

    // Usage maps: two rows per table, owned pages and pages with free space.
    {
        std::vector<QByteArray> rows;
        for (const TablePlan& t : tables) {
            rows.push_back(usedMapRow(f, t));
            // Free-space rows are written empty.
            rows.push_back(directMap(f, 0, {}));
        }
        for (std::size_t m = 0; m < mapPages.size(); ++m) {
            char* pg = pageAt(mapPages[m]);
            writeDataPageHeader(pg, 0);
            PageFiller filler(f, pg);
            for (std::size_t r = m * static_cast<std::size_t>(perMapPage);
                 r < rows.size() && r < (m + 1) * static_cast<std::size_t>(perMapPage); ++r)
                filler.add(rows[r].constData(), rows[r].size(), 0);
            filler.finish();
        }
    }

    for (TablePlan& t : tables) {
        // Definition, split over its pages.
        t.tdef = buildTdef(f, options, t);
        const qsizetype perPage = f.pageSize - 8;
        for (std::size_t i = 0; i < t.tdefPages.size(); ++i) {
            char* pg = pageAt(t.tdefPages[i]);
            const qsizetype start = static_cast<qsizetype>(i) * perPage;
            const qsizetype length = std::min(perPage, t.tdef.size() - start);
            put8(pg, 0x02);
            put8(pg + 1, 0x01);
            // Jet4 keeps the unused bytes of this page at offset 2, where Jet3 has two fixed
            // bytes; offset 4 links to the next definition page and holds 0 on the last.
            if (f.jet4())
                put16(pg + 2, static_cast<unsigned>(perPage - length));
            else
                std::memcpy(pg + 2, "VC", 2);
            put32(pg + 4, i + 1 < t.tdefPages.size() ? t.tdefPages[i + 1] : 0);
            std::memcpy(pg + 8, t.tdef.constData() + start, static_cast<std::size_t>(length));
        }

        // Data pages.
        const RowStore& store = *t.store;
        // Each row's absolute file offset, recorded as its bytes are copied, is used later to
        // patch its long-value headers.
        std::vector<qsizetype> rowFileOffset(store.rows.size(), 0);
        for (const DataPage& dp : t.dataPages) {
            char* pg = pageAt(dp.page);
            writeDataPageHeader(pg, t.tdefPages.front());
            PageFiller filler(f, pg);
            for (const Slot& s : dp.entries) {
                const StoredRow& r = store.rows[s.row];
                if (s.kind == Slot::Kind::Pointer) {
                    char pointer[4];
                    const Place target = t.rowPlaces[s.row];
                    put32(pointer, rowPointer(target.page, static_cast<unsigned>(target.slot)));
                    // A pointer slot carries the deleted flag along with the pointer flag when its
                    // row is deleted.
                    filler.add(pointer, 4, kPointerFlag | (r.deleted ? kDeletedFlag : 0u));
                    continue;
                }
                if (r.deleted && !options.keepDeletedRowData) {
                    // As Jet leaves a deleted row once its space is reused: flags, no bytes.
                    filler.add(nullptr, 0, kDeletedFlag | kPointerFlag);
                    continue;
                }
                // Moved row bytes in Target slots are flagged deleted in the same way as deleted
                // rows that are kept.
                const unsigned flags =
                    (s.kind == Slot::Kind::Target || r.deleted) ? kDeletedFlag : 0u;
                const int at = filler.add(store.data.constData() + r.offset, r.length, flags);
                rowFileOffset[s.row] = static_cast<qsizetype>(dp.page) * f.pageSize + at;
            }
            filler.finish();
        }

        // Long values and their headers in the rows.
        static const char kLval[4] = {'L', 'V', 'A', 'L'};
        for (const LongPage& lp : t.longPages) {
            char* pg = pageAt(lp.page);
            writeDataPageHeader(pg, 0, kLval);
            PageFiller filler(f, pg);
            for (const LongPiece& piece : lp.pieces) {
                const QByteArray& payload = store.longValues[piece.longValue].payload;
                // A chained piece is prefixed with the 4-byte pointer to the next piece, 0 on the
                // last one.
                if (piece.chained) {
                    QByteArray bytes(4, '\0');
                    put32(bytes.data(), piece.next);
                    bytes.append(payload.constData() + piece.start, piece.length);
                    filler.add(bytes.constData(), bytes.size(), 0);
                } else {
                    filler.add(payload.constData(), piece.length, 0);
                }
            }
            filler.finish();
        }
        // The header at headerOffset inside each owning row gets the total length, with
        // kLongValueOnePage set unless the value is chained, followed by the pointer to the first
        // piece. Rows dropped as deleted have no bytes, so their headers are skipped.
        for (std::size_t i = 0; i < store.longValues.size(); ++i) {
            const LongValue& lv = store.longValues[i];
            if (store.rows[lv.row].deleted && !options.keepDeletedRowData)
                continue;
            char* header = file.data() + rowFileOffset[lv.row] + lv.headerOffset;
            const auto length = static_cast<std::uint32_t>(lv.payload.size());
            put32(header, t.longChained[i] ? length : (length | kLongValueOnePage));
            put32(header + 4, t.longHeads[i]);
        }

        // Map pages of an indirect usage map.
        const auto perMap = static_cast<std::uint32_t>(f.pagesPerMapPage());
        for (const auto& [range, page] : t.mapPages) {
            char* pg = pageAt(page);
            put8(pg, 0x05);
            put8(pg + 1, 0x01);
            // Each data page in this map page's range sets bit owned − range × perMap, counted
            // from offset 4: if perMap were 30000, page 30005 in range 1 would set bit 5.
            for (std::uint32_t owned : t.owned)
                if (owned / perMap == static_cast<std::uint32_t>(range))
                    setBit(pg + 4, owned - static_cast<std::uint32_t>(range) * perMap);
        }
    }
    if (options.databaseKey != 0) {
        // Pages from 1 on are masked with RC4, keyed by databaseKey XOR the page number with its
        // lowest byte first; page 0 keeps only the masking of its own header.
        for (std::uint32_t pg = 1; pg < pageCount; ++pg) {
            const std::uint32_t key = options.databaseKey ^ pg;
            rc4({static_cast<unsigned char>(key), static_cast<unsigned char>(key >> 8),
                 static_cast<unsigned char>(key >> 16), static_cast<unsigned char>(key >> 24)},
                pageAt(pg), f.pageSize);
        }
    }
    return file;
}

} // namespace jetwriter::detail
