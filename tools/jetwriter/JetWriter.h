// Writer of Microsoft Jet databases (Jet 3 / Access 97 with 2 KB pages and
// Jet 4 / Access 2000 with 4 KB pages). Tests make their fixture databases
// with it, the build makes the demo run databases with it, and the benchmark
// makes its corpora with it. It writes tables of plain columns (no indexes,
// no relationships, no queries) and the system catalog a reader needs to find
// them.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace jetwriter {

enum class JetFormat {
    Jet3, // Access 97: 2 KB pages, texts in the code page (Windows-1252)
    Jet4  // Access 2000-2003: 4 KB pages, UCS-2 texts
};

// Column types with their Jet type codes.
enum class ColumnType : std::uint8_t {
    Boolean = 0x01,
    Byte = 0x02,
    Integer = 0x03, // 16-bit
    Long = 0x04,    // 32-bit
    Currency = 0x05,
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09, // up to 255 bytes
    Text = 0x0A,
    Ole = 0x0B, // long binary, stored like Memo
    Memo = 0x0C
};

struct Column {
    QString name;
    ColumnType type = ColumnType::Long;
    // Text: maximum length in characters (1 to 255); ignored for other types.
    int length = 50;
    // Jet 4 Text and Memo: store values with the 0xFF 0xFE compression when
    // every character fits in one byte (as Access does for "Unicode
    // Compression = Yes"). Ignored by Jet 3.
    bool compressed = true;
};

// One field value. A default-constructed value is Null. Numbers convert to the
// column's type when the row is added (out-of-range values are an error).
class Value {
public:
    enum class Kind { Null, Boolean, Integer, Real, Text, Bytes, Currency, Date };

    Value() = default;
    Value(bool b) : kind_(Kind::Boolean), integer_(b ? 1 : 0) {}
    Value(int i) : kind_(Kind::Integer), integer_(i) {}
    Value(std::int64_t i) : kind_(Kind::Integer), integer_(i) {}
    Value(double d) : kind_(Kind::Real), real_(d) {}
    Value(const QString& s) : kind_(Kind::Text), text_(s) {}
    Value(const char* utf8) : kind_(Kind::Text), text_(QString::fromUtf8(utf8)) {}
    Value(const QByteArray& bytes) : kind_(Kind::Bytes), bytes_(bytes) {}

    static Value null() { return Value(); }
    // Currency in ten-thousandths of the unit (Jet's own scaled integer).
    static Value currency(std::int64_t tenThousandths);
    // DateTime as Jet stores it: days since 1899-12-30, fraction = time of day.
    static Value oleDate(double days);
    // DateTime from a Qt date and time (its local wall-clock fields are used).
    static Value dateTime(const QDateTime& when);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    std::int64_t integer() const { return integer_; }
    double real() const { return real_; }
    const QString& text() const { return text_; }
    const QByteArray& bytes() const { return bytes_; }

private:
    Kind kind_ = Kind::Null;
    std::int64_t integer_ = 0;
    double real_ = 0.0;
    QString text_;
    QByteArray bytes_;
};

using Row = std::vector<Value>;

class Database;

// A table being filled. Rows are encoded when added, so a table of many rows
// costs about the size of its rows in memory.
class Table {
public:
    const QString& name() const;
    const std::vector<Column>& columns() const;
    int rowCount() const; // deleted rows included

    // Appends a row (one value per column, in column order). Returns false and
    // sets error() when a value does not fit its column.
    bool addRow(const Row& values);
    // Appends a row that is stored on the page but marked deleted, as Jet
    // leaves rows that were deleted and not yet compacted away.
    bool addDeletedRow(const Row& values);
    // Stores the next rows (until the next call) so that one in every `every`
    // rows is an overflow row: its slot holds a pointer to the row stored on a
    // later page. 0 (the default) writes no overflow rows.
    void setOverflowEvery(int every);

    QString error() const;

private:
    friend class Database;
    struct Impl;
    explicit Table(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;

public:
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
};

// Layout choices, mostly for tests that must see each kind of structure.
struct WriteOptions {
    // Memo and OLE values up to this many stored bytes go inline in the row;
    // longer ones go to long-value pages (one page row when they fit, else a
    // chain of pages). Rows that would not fit a page move their long values
    // out regardless.
    int memoInlineLimit = 256;
    // Write table usage maps as the indirect kind (a list of map pages) even
    // when the direct kind would do. Tables whose pages do not fit one direct
    // map always get the indirect kind.
    bool indirectUsageMaps = false;
    // Write column definitions sorted by name (as Access does for its system
    // tables) instead of in column order; readers must use the column numbers.
    bool columnDefinitionsByName = false;
    // Deleted rows keep their bytes on the page (flag 0x8000). Without this
    // they are written as Jet leaves them once their space is reclaimed: an
    // offset entry with the deleted and pointer flags (0xC000) and no bytes.
    // libmdb 1.0 returns deleted rows whose bytes are kept as live rows.
    bool keepDeletedRowData = false;
    // Page key of an encoded database: every page but the first is masked
    // with RC4 under the key XOR the page number. Zero writes plain pages.
    std::uint32_t databaseKey = 0;
    // Creation and update time of every catalog entry (days since 1899-12-30);
    // fixed so that the same content always gives the same bytes.
    double creationDate = 38000.5;
};

class Database {
public:
    explicit Database(JetFormat format = JetFormat::Jet4);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    JetFormat format() const;
    void setOptions(const WriteOptions& options);
    const WriteOptions& options() const;

    // Adds a user table; tables appear in the catalog in the order added. The
    // reference stays valid for the life of the database. Returns nullptr and
    // sets error() for an invalid definition (no columns, more than 255
    // columns, an empty or duplicate name, a Text length outside 1 to 255).
    Table* addTable(const QString& name, const std::vector<Column>& columns);
    Table* table(const QString& name);

    // The whole file as bytes; empty with error() set on failure.
    QByteArray toBytes() const;
    // Writes the file (replacing it); false with error() set on failure.
    bool write(const QString& path) const;

    QString error() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------
// Run databases in one call.

struct ElementRow {
    QString symbol;  // "Fe"
    QString xray;    // "ka"
    int motor = 1;   // spectrometer motor number, 0 for a fixed spectrometer
    QString crystal; // "LIF"
};

struct SampleRow {
    int type = 1; // 1 standard, 2 unknown, 3 wavescan
    double kilovolts = 15.0;
    int number = 1;
    QString name;
};

struct RunDatabase {
    JetFormat format = JetFormat::Jet4;
    // First row's File.Type; the search takes a database as a run database
    // exactly when this is "PROBE". A default Value() makes it Null.
    Value fileType = Value(QStringLiteral("PROBE"));
    // Extra File rows after the first (their Type is "PROBE" too).
    int extraFileRows = 0;
    std::vector<ElementRow> elements;
    std::vector<SampleRow> samples;
    // Bulky numeric tables as real runs hold (counts per channel and row):
    // `bulkTables` tables of `bulkRowsPerTable` rows each, filled from `seed`.
    int bulkTables = 0;
    int bulkRowsPerTable = 0;
    std::uint32_t seed = 1;
    // Tables to leave out (e.g. "Sample") to make a damaged run database.
    QStringList omitTables;
};

// Builds the database; the tables are File, Element, Sample (and Data1...
// for bulky tables) with the columns a run database has. Returns nullptr
// with *error set when a value does not fit.
std::unique_ptr<Database> makeRunDatabase(const RunDatabase& run, QString* error = nullptr);
// Builds and writes it; false with *error set on failure.
bool writeRunDatabase(const QString& path, const RunDatabase& run, QString* error = nullptr);

// Column lists of the run database tables, for tests that add their own rows.
std::vector<Column> fileTableColumns();
std::vector<Column> elementTableColumns();
std::vector<Column> sampleTableColumns();

} // namespace jetwriter
