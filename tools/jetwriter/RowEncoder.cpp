/*
 * Checks a table definition and turns rows of values into the bytes a data page stores.
 * layoutTable must run first: it numbers the columns, gives each fixed column its offset and each
 * variable column its slot, and encodeRow depends on those positions. encodeRow converts each
 * value into the fixed area, the null mask or a variable slot. It then moves inline Memo/OLE
 * payloads out of the row until the row fits a page. assembleRow joins the parts in the Jet 3 or
 * Jet 4 order, and the result goes into a RowStore with any out-of-row long values.
 */
#include "RowEncoder.h"

#include "TextCodec.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace jetwriter::detail {

namespace {

// Applies to table and column names alike and counts QString UTF-16 units, not bytes.
constexpr int kMaxNameLength = 64;
constexpr int kMaxCompressedMemoChars = 1024;
// High bit of the first word of a long value's header; when set, the payload follows the header
// inside the row itself.
constexpr std::uint32_t kMemoInline = 0x80000000u;

// Bytes a value takes in the fixed area, or -1 for types kept in the variable area; layoutTable
// adds these up into schema.fixedSize.
int fixedSize(ColumnType type) {
    switch (type) {
    case ColumnType::Boolean:
        return 0; // the value lives in the null mask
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
    case ColumnType::Binary:
    case ColumnType::Text:
    case ColumnType::Ole:
    case ColumnType::Memo:
        return -1;
    }
    return -1;
}

// Always returns false so callers can write `return setError(...)`; a null error pointer is
// allowed.
bool setError(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

bool toInteger(const Value& v, std::int64_t min, std::int64_t max, std::int64_t& out) {
    if (v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Boolean) {
        out = v.integer();
    } else if (v.kind() == Value::Kind::Real) {
        const double d = v.real();
        // The ±9.2e18 bound keeps the cast inside int64. NaN fails both comparisons, and a
        // fraction such as 2.5 is rejected rather than rounded.
        if (!(d >= -9.2e18 && d <= 9.2e18) || std::trunc(d) != d)
            return false;
        out = static_cast<std::int64_t>(d);
    } else {
        return false;
    }
    return out >= min && out <= max;
}

// Integer widens to double, and Real and Date pass their real() through; Text, Bytes and Boolean
// fail. encodeRow rejects Date separately for Single.
bool toReal(const Value& v, double& out) {
    if (v.kind() == Value::Kind::Integer)
        out = static_cast<double>(v.integer());
    else if (v.kind() == Value::Kind::Real || v.kind() == Value::Kind::Date)
        out = v.real();
    else
        return false;
    return true;
}

QByteArray encodeText(const FormatInfo& format, const Column& column, const QString& text) {
    if (!format.jet4())
        return encodeCodePage1252(text);
    // text.size() counts UTF-16 units, so a 2000-character Memo in a compressed column is written
    // as plain two-byte UCS-2.
    const bool compress = column.compressed && (column.type != ColumnType::Memo ||
                                                text.size() <= kMaxCompressedMemoChars);
    return encodeUcs2(text, compress);
}

QByteArray memoHeader(std::uint32_t lengthAndFlags) {
    // Only the first four bytes are set here; the other eight stay zero until file layout fills in
    // the kind and page pointer.
    QByteArray header(12, '\0');
    put32(header.data(), lengthAndFlags);
    return header;
}

// One per variable slot, in varIndex order; for Text and Binary only bytes is used.
struct VarValue {
    QByteArray bytes;   // what the row stores for this column
    QByteArray payload; // a long value's own bytes
    bool longValue = false;
    bool inlineLong = false;
};

int rowSize(const FormatInfo& format, const TableSchema& schema,
            const std::vector<VarValue>& vars) {
    // Mirrors assembleRow's layout and must stay in step with it, or the page-size check in
    // encodeRow measures a different row. Jet 4 example: 10 columns, a 20-byte fixed area and two
    // variable values of 5 and 7 bytes give 2 + 20 + 2 + 12 + 2*4 = 44.
    const int maskSize = (static_cast<int>(schema.columns.size()) + 7) / 8;
    const int countSize = format.jet4() ? 2 : 1;
    int size = countSize + schema.fixedSize + maskSize;
    if (schema.varCount > 0) {
        for (const VarValue& v : vars)
            size += static_cast<int>(v.bytes.size());
        size += countSize * (schema.varCount + 2); // eod, offsets, count
        if (!format.jet4())
            size += (size - 1) / 256 + 1; // room for the jump table, an upper bound
    }
    return size;
}

// Expects vars.size() to equal schema.varCount. It fills varOffsets with each slot's start,
// counted from the row's first byte, followed by the end of data; encodeRow uses these as
// long-value header offsets.
QByteArray assembleRow(const FormatInfo& format, const TableSchema& schema,
                       const QByteArray& fixedArea, const std::vector<VarValue>& vars,
                       const QByteArray& nullMask, std::vector<int>& varOffsets) {
    const int numCols = static_cast<int>(schema.columns.size());
    QByteArray row;
    if (format.jet4())
        append16(row, static_cast<unsigned>(numCols));
    else
        append8(row, static_cast<unsigned>(numCols));
    row.append(fixedArea);
    // With no variable columns there is no offset table or count, and the mask follows the fixed
    // area directly.
    if (schema.varCount == 0) {
        row.append(nullMask);
        return row;
    }
    varOffsets.assign(vars.size() + 1, 0);
    for (std::size_t i = 0; i < vars.size(); ++i) {
        varOffsets[i] = static_cast<int>(row.size());
        row.append(vars[i].bytes);
    }
    const int eod = static_cast<int>(row.size());
    varOffsets[vars.size()] = eod;
    const int n = schema.varCount;
    if (format.jet4()) {
        append16(row, static_cast<unsigned>(eod));
        // Offsets are written from the last slot to the first, after the end-of-data entry and
        // before the count.
        for (int i = n - 1; i >= 0; --i)
            append16(row, static_cast<unsigned>(varOffsets[static_cast<std::size_t>(i)]));
        append16(row, static_cast<unsigned>(n));
        row.append(nullMask);
        return row;
    }
    // Jet 3 keeps one byte per offset; a jump table names, for each 256-byte
    // boundary of the row, the first offset entry at or past it. Its size is
    // set by the whole row's length, which includes the table itself.
    const int withoutJumps = eod + 1 + n + 1 + static_cast<int>(nullMask.size());
    int jumps = 0;
    for (;;) {
        // The table's size feeds back into the row length, so iterate to a fixed point. With 512
        // bytes before jumps, the first pass gives 1 and the next gives 2, which holds, so the row
        // is 514 bytes.
        const int next = (withoutJumps + jumps - 1) / 256;
        if (next == jumps)
            break;
        jumps = next;
    }
    for (int i = n; i >= 0; --i)
        append8(row, static_cast<unsigned>(varOffsets[static_cast<std::size_t>(i)]) & 0xFFu);
    for (int j = jumps - 1; j >= 0; --j) {
        // 0xFF marks a boundary that no offset entry reaches.
        unsigned entry = 0xFF;
        for (int i = 0; i <= n; ++i) {
            if (varOffsets[static_cast<std::size_t>(i)] >= (j + 1) * 256) {
                entry = static_cast<unsigned>(i);
                break;
            }
        }
        append8(row, entry);
    }
    append8(row, static_cast<unsigned>(n));
    row.append(nullMask);
    return row;
}

} // namespace

std::optional<TableSchema> layoutTable(const FormatInfo& format, const QString& name,
                                       const std::vector<Column>& columns, bool system,
                                       QString* error) {
    // Blank, whitespace-only or over-long names are rejected before any column is looked at.
    if (name.trimmed().isEmpty() || name.size() > kMaxNameLength) {
        setError(error, QStringLiteral("invalid table name \"%1\"").arg(name));
        return std::nullopt;
    }
    if (columns.empty() || columns.size() > 255) {
        setError(error, QStringLiteral("table \"%1\" must have 1 to 255 columns").arg(name));
        return std::nullopt;
    }
    TableSchema schema;
    schema.name = name;
    schema.system = system;
    QSet<QString> seen;
    for (const Column& c : columns) {
        if (c.name.trimmed().isEmpty() || c.name.size() > kMaxNameLength ||
            seen.contains(c.name.toUpper())) {
            setError(error, QStringLiteral("table \"%1\": invalid or duplicate column name \"%2\"")
                                .arg(name, c.name));
            return std::nullopt;
        }
        seen.insert(c.name.toUpper());
        ColumnLayout layout;
        layout.column = c;
        layout.number = static_cast<int>(schema.columns.size());
        const int size = fixedSize(c.type);
        if (size >= 0) {
            layout.fixed = true;
            // A Boolean gets offset 0 and adds 0 bytes, because its value is its null-mask bit.
            // For Integer, Boolean, Long the offsets are 0, 0, 2 and fixedSize is 6.
            layout.fixedOffset = c.type == ColumnType::Boolean ? 0 : schema.fixedSize;
            layout.declaredLength = c.type == ColumnType::Boolean ? 1 : size;
            schema.fixedSize += size;
        } else {
            layout.fixed = false;
            // Slots are numbered in column order among the variable columns only.
            layout.varIndex = schema.varCount++;
            if (c.type == ColumnType::Text || c.type == ColumnType::Binary) {
                if (c.length < 1 || c.length > 255) {
                    setError(error, QStringLiteral(
                                        "table \"%1\": column \"%2\" needs a length of 1 to 255")
                                        .arg(name, c.name));
                    return std::nullopt;
                }
                // Text length is in characters and is scaled by the format's bytes per character;
                // Memo and Ole keep a declared length of 0.
                layout.declaredLength =
                    c.type == ColumnType::Text ? c.length * format.textUnitSize : c.length;
            }
        }
        schema.columns.push_back(layout);
    }
    return schema;
}

bool encodeRow(const FormatInfo& format, const TableSchema& schema, const WriteOptions& options,
               const Row& values, bool deleted, bool overflow, RowStore& store, QString* error) {
    // The count must match exactly, because values are paired with columns by position.
    if (values.size() != schema.columns.size())
        return setError(error, QStringLiteral("table \"%1\": a row needs %2 values, got %3")
                                   .arg(schema.name)
                                   .arg(schema.columns.size())
                                   .arg(values.size()));
    // Zero-filled, so a null leaves zero bytes in the fixed area, a 0 bit in the mask and an empty
    // variable slot.
    QByteArray fixedArea(schema.fixedSize, '\0');
    QByteArray nullMask((static_cast<int>(schema.columns.size()) + 7) / 8, '\0');
    std::vector<VarValue> vars(static_cast<std::size_t>(schema.varCount));
    char* fixed = fixedArea.data();

    for (std::size_t i = 0; i < values.size(); ++i) {
        const ColumnLayout& col = schema.columns[i];
        const Value& v = values[i];
        const auto bad = [&]() {
            return setError(error, QStringLiteral("table \"%1\": value does not fit column \"%2\"")
                                       .arg(schema.name, col.column.name));
        };
        const auto setBit = [&]() {
            nullMask[col.number / 8] =
                static_cast<char>(nullMask[col.number / 8] | (1 << (col.number % 8)));
        };
        if (v.isNull()) {
            continue; // Booleans have no null: a Null Boolean reads as false
        }
        char* p = fixed + col.fixedOffset;
        std::int64_t n = 0;
        double d = 0.0;
        switch (col.column.type) {
        case ColumnType::Boolean:
            // Any integer value, or a real with no fraction, is accepted; any nonzero value makes
            // the Boolean true.
            if (!toInteger(v, std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max(), n))
                return bad();
            if (n != 0)
                setBit();
            // Skips the setBit below, which for other types marks the value as present.
            continue;
        case ColumnType::Byte:
            if (!toInteger(v, 0, 255, n))
                return bad();
            put8(p, static_cast<unsigned>(n));
            break;
        case ColumnType::Integer:
            if (!toInteger(v, -32768, 32767, n))
                return bad();
            put16(p, static_cast<unsigned>(n) & 0xFFFFu);
            break;
        case ColumnType::Long:
            if (!toInteger(v, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max(), n))
                return bad();
            put32(p, static_cast<std::uint32_t>(n));
            break;
        case ColumnType::Currency:
            // Stored as an int64 scaled by 10000. A Currency value is taken as already scaled,
            // while Integer 12 becomes 120000; the bound keeps that product inside int64.
            if (v.kind() == Value::Kind::Currency) {
                n = v.integer();
            } else if (v.kind() == Value::Kind::Integer) {
                if (v.integer() > 922337203685477 || v.integer() < -922337203685477)
                    return bad();
                n = v.integer() * 10000;
            } else if (v.kind() == Value::Kind::Real && std::fabs(v.real()) < 9.2e14) {
                // 1.23456 becomes llround(12345.6) = 12346, so digits beyond four decimal places
                // are rounded away.
                n = static_cast<std::int64_t>(std::llround(v.real() * 10000.0));
            } else {
                return bad();
            }
            put64(p, static_cast<std::uint64_t>(n));
            break;
        case ColumnType::Single: {
            if (!toReal(v, d) || v.kind() == Value::Kind::Date)
                return bad();
            const float f = static_cast<float>(d);
            std::uint32_t bits = 0;
            std::memcpy(&bits, &f, sizeof bits);
            put32(p, bits);
            break;
        }
        case ColumnType::Double:
        case ColumnType::DateTime: {
            if (!toReal(v, d))
                return bad();
            std::uint64_t bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            put64(p, bits);
            break;
        }
        case ColumnType::Text: {
            // The length is checked in characters before encoding, not in encoded bytes.
            if (v.kind() != Value::Kind::Text || v.text().size() > col.column.length)
                return bad();
            vars[static_cast<std::size_t>(col.varIndex)].bytes =
                encodeText(format, col.column, v.text());
            break;
        }
        case ColumnType::Binary:
            if (v.kind() != Value::Kind::Bytes || v.bytes().size() > col.column.length)
                return bad();
            vars[static_cast<std::size_t>(col.varIndex)].bytes = v.bytes();
            break;
        case ColumnType::Memo:
        case ColumnType::Ole: {
            VarValue& var = vars[static_cast<std::size_t>(col.varIndex)];
            if (col.column.type == ColumnType::Memo && v.kind() == Value::Kind::Text)
                var.payload = encodeText(format, col.column, v.text());
            else if (col.column.type == ColumnType::Ole && v.kind() == Value::Kind::Bytes)
                var.payload = v.bytes();
            else
                return bad();
            // The cap keeps the length below the top two bits of the header word, one of which is
            // the inline flag.
            if (var.payload.size() > 0x3FFFFFFF)
                return bad();
            var.longValue = true;
            // memoInlineLimit is compared with the encoded byte size, so a compressed text can
            // stay inline where its UCS-2 form would not.
            var.inlineLong = var.payload.isEmpty() || var.payload.size() <= options.memoInlineLimit;
            const auto length = static_cast<std::uint32_t>(var.payload.size());
            var.bytes = memoHeader(var.inlineLong ? (length | kMemoInline) : length);
            if (var.inlineLong)
                var.bytes.append(var.payload);
            break;
        }
        }
        setBit();
    }

    // A row must fit one page: move the longest inline long values out first.
    while (rowSize(format, schema, vars) > format.maxRowSize()) {
        VarValue* largest = nullptr;
        // Ties keep the earliest slot, because only a strictly larger payload replaces the current
        // choice.
        for (VarValue& v : vars)
            if (v.longValue && v.inlineLong && !v.payload.isEmpty() &&
                (!largest || v.payload.size() > largest->payload.size()))
                largest = &v;
        if (!largest)
            return setError(
                error, QStringLiteral("table \"%1\": row too long for a page").arg(schema.name));
        largest->inlineLong = false;
        largest->bytes = memoHeader(static_cast<std::uint32_t>(largest->payload.size()));
    }

    std::vector<int> varOffsets;
    const QByteArray row = assembleRow(format, schema, fixedArea, vars, nullMask, varOffsets);
    // Taken before the push, so it is this row's index in store.rows; the row's offset is the data
    // size before the append.
    const std::size_t rowIndex = store.rows.size();
    store.rows.push_back(
        StoredRow{store.data.size(), static_cast<int>(row.size()), deleted, overflow});
    store.data.append(row);
    for (std::size_t i = 0; i < vars.size(); ++i) {
        if (vars[i].longValue && !vars[i].inlineLong)
            store.longValues.push_back(LongValue{rowIndex, varOffsets[i], vars[i].payload});
    }
    return true;
}

} // namespace jetwriter::detail
