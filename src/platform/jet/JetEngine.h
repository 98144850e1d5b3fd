// Read-only engine for Microsoft Jet databases (Jet 3 / Access 97 and
// Jet 4 / Access 2000-2003 ".mdb" files) with exactly the operations the
// database search uses: open, table definitions, table and query record
// sets, field values, end of file, close.
//
// Files from a lab's share may be damaged, half copied or not databases at
// all, so the reader treats every byte as untrusted: pages are read on demand
// into a small bounded cache, every offset and count is checked, every walk is
// bounded, and no byte of any file is ever written.
//
// Failures are thrown as jet::Error, carrying a number and a text in the
// manner of the engine the labs know (53 "File not found" and so on).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace jet {

// Error numbers. The texts name the file or object concerned.
enum ErrorNumber : int {
    ErrFileNotFound = 53,         // "File not found"
    ErrNoCurrentRecord = 3021,    // "No current record."
    ErrDiskError = 3043,          // read failure of an open file
    ErrFileInUse = 3045,          // locked by another process
    ErrDatabaseCorrupt = 3049,    // damaged database
    ErrCannotOpen = 3051,         // no permission to read the file
    ErrTableNotFound = 3078,      // no such table
    ErrItemNotFound = 3265,       // no such field: "Item not found in this collection."
    ErrUnrecognizedFormat = 3343, // not a Jet 3 / Jet 4 database
    ErrObjectClosed = 3420,       // record set used after its database was closed
};

class Error : public std::runtime_error {
public:
    Error(int number, const QString& text);
    int number() const { return number_; }
    const QString& text() const { return text_; }

private:
    int number_;
    QString text_;
};

enum class Format { Jet3, Jet4 };

// Jet column type codes as stored in a table definition (FORMAT.md §3.5 in
// this folder).
enum class ColumnType : std::uint8_t {
    Boolean = 0x01,
    Byte = 0x02,
    Integer = 0x03, // 16-bit
    Long = 0x04,    // 32-bit
    Currency = 0x05,
    Single = 0x06,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0A,
    Ole = 0x0B,
    Memo = 0x0C,
    Guid = 0x0F,
    Numeric = 0x10,
};

// A field value: Null, a number or a text. Binary, OLE and GUID values come
// as bytes. Booleans are numbers in the engine's way: True is -1, False 0.
// Currency is in units (ten-thousandths kept as the fraction), DateTime in
// days since 1899-12-30. An empty text is an empty text, never Null.
struct Value {
    enum class Kind { Null, Number, Text, Bytes };
    Kind kind = Kind::Null;
    ColumnType type = ColumnType::Long; // the column it came from
    double number = 0.0;
    QString text;
    QByteArray bytes;

    bool isNull() const { return kind == Kind::Null; }
    bool isNumber() const { return kind == Kind::Number; }
    bool isText() const { return kind == Kind::Text; }
};

struct TableInfo {
    QString name;
    bool system = false; // a system table (MSys...)
};

// Input/output counts of one open database, for diagnosis and benchmarks.
struct IoStats {
    std::uint64_t readCalls = 0; // pread system calls
    std::uint64_t bytesRead = 0;
    std::uint64_t pagesRead = 0;      // distinct page reads (cache misses)
    std::uint64_t bytesReadAhead = 0; // taken from what a session read ahead
};

// The search's query over the tables Element and Sample, as structured
// conditions whose values are parameters. Columns of the result, in order:
// Element.Symbol, Element.Xray, Element.Motor, Element.Crystal,
// Sample.Types, Sample.Kilovolts, Sample.Numbers, Sample.Names.
// The two tables are read with no condition linking them: element rows outer,
// sample rows inner, each in storage order. Conditions are ANDed:
//  - elementXray: Symbol = symbol AND Xray = xray (texts ignore case)
//  - motorCrystal: Motor = motor AND Crystal = crystal
//  - kevStandard: Kilovolts = kilovolts AND Numbers = number, each compared
//    in the column's own type: a Single column against the criterion rounded
//    to single precision, a Text column by the number its text reads as, any
//    other column against the criterion exactly (the caller passes the
//    decimal value it means, 15.1 rather than a float's 15.1000003...)
//  - sampleName: Names LIKE namePattern (the whole pattern, wildcards
//    included: * ? # [abc] [!abc] [a-z], ignoring case)
//  - always last: Types <> 0 when allTypes, else Types = type.
// A Null field satisfies no condition.
struct SampleQuery {
    bool elementXray = false;
    QString symbol;
    QString xray;

    bool motorCrystal = false;
    int motor = 0;
    QString crystal;

    bool kevStandard = false;
    double kilovolts = 0.0;
    int number = 0;

    bool sampleName = false;
    QString namePattern;

    bool allTypes = false;
    int type = 0;
};

class RecordSet;
class ReadSession;
struct DatabaseState;

// An open database. Destroying it closes it; record sets opened from it then
// fail with ErrObjectClosed.
class Database {
public:
    // Opens the file read-only (the readOnly flag is accepted for the
    // engine's interface; nothing is ever written either way). exclusive
    // takes an exclusive advisory lock, otherwise a shared one; either fails
    // at once with ErrFileInUse when another holder conflicts, including a
    // holder of the ".ldb" lock file beside the database. Throws Error.
    // With a session (ReadSession.h), the open takes over what the session
    // kept of an earlier open and the close leaves its own there.
    static std::unique_ptr<Database> open(const QString& path, bool exclusive, bool readOnly,
                                          ReadSession* session = nullptr);
    // The same for the file whose name is the exact bytes `fileName` (a name
    // need not be UTF-8); `shownName` is how error texts and path() name it.
    static std::unique_ptr<Database> open(const QByteArray& fileName, const QString& shownName,
                                          bool exclusive, bool readOnly,
                                          ReadSession* session = nullptr);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const;
    Format format() const;

    // Every table, system tables included, in catalog order.
    std::vector<TableInfo> tables() const;

    // A record set over the table (name compared ignoring case), positioned
    // on its first row. Throws ErrTableNotFound.
    std::unique_ptr<RecordSet> openTable(const QString& name);

    // The query described at SampleQuery, positioned on its first row (end
    // of file at once when the result is empty). Throws ErrTableNotFound or
    // ErrItemNotFound when a table or column is missing.
    std::unique_ptr<RecordSet> openQuery(const SampleQuery& query);

    IoStats ioStats() const;

    // Releases the file and its locks; later calls on record sets fail.
    void close();

private:
    explicit Database(std::shared_ptr<DatabaseState> state);
    std::shared_ptr<DatabaseState> state_;
};

class RecordSet {
public:
    virtual ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    // True when there is no current row.
    virtual bool eof() const = 0;
    // Value of the named field (ignoring case) in the current row. Throws
    // ErrNoCurrentRecord at end of file, ErrItemNotFound for an unknown name.
    virtual Value field(const QString& name) const = 0;
    // Moves to the next row (end of file after the last).
    virtual void moveNext() = 0;
    // Names of the fields, in column order.
    virtual QStringList fieldNames() const = 0;

protected:
    RecordSet() = default;
};

} // namespace jet
