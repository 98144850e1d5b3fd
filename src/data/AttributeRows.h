#pragma once
// Reading an attribute-row file (MOTORS.DAT, SCALERS.DAT, DETECTORS.DAT):
// each row holds one field per unit (motor or spectrometer) and ends with
// its description in double quotes. In debug mode the reader writes the
// configuration dump to the log: two empty lines and a header first, then
// after each row its values in fields of 8, two blanks and the description.
//
// A file is read as a table of its rows in file order; each entry covers one
// row or a run of rows read alike and names the kind of value, where it is
// stored, the value that replaces it, its checks with the units each applies
// to, and how the dump shows it. Reading one unit's field of a row:
// - text: the field as read; integer: the number rounded half to even to 16
//   bits; single: the number in single precision; double: as read;
// - the replacement, when the entry has one, takes the number's place;
// - a number goes to the file's table of row values (when it has one), then
//   the entry's own store runs;
// - the checks in order, each on the units it applies to: the first refused
//   value shows its message (exclamation icon, the file's title) and ends the
//   reading, so the rows and units after it keep what they held.

#include "data/FreeFormatReader.h"

#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

class AttributeRowReader {
public:
    // Writes the dump's header when debug mode is on.
    AttributeRowReader(FreeFormatReader& file, const QString& dumpHeader);

    // The row being read, counted from 1.
    short row() const { return row_; }

    // Each read adds the value to the row's dump line: a text in a field of
    // 8, a number in its plain text form in a field of 8, unless the row was
    // given its own rendering.
    QString readText();
    short readShort();
    float readSingle();
    double readDouble();

    // Numbers of the current row are rendered with `render` (the whole
    // field) instead of the plain text form.
    void renderRowWith(std::function<QString(double)> render);

    // Reads the row's description, writes the dump line and moves to the
    // next row.
    void endRow();

private:
    void addNumber(double value);

    FreeFormatReader& file_;
    bool dump_;
    short row_ = 1;
    QString line_;
    std::function<QString(double)> render_;
};

// A number in its plain text form: the shortest decimal form without the
// number text's leading blank ("0.5", "-2", "15").
QString PlainNumberText(double value);
QString PlainNumberText(float value);

// ------------------------------------------------------------- row tables

// One unit's field of a row.
struct RowCell {
    short row = 0;         // counted from 1
    int unit = 0;          // counted from 1
    std::size_t index = 0; // the unit as an index of the instrument's tables
    QString text;          // text rows
    double number = 0;     // number rows: the integer, single or double read
};

using CellTest = std::function<bool(const RowCell&)>;
using CellStore = std::function<void(const RowCell&)>;
using CellReplacement = std::function<double(const RowCell&)>;
// The message of a refused value, given its cell and the file's path.
using RowMessage = std::function<QString(const RowCell&, const QString& path)>;

// `text`, the path, " on line " and the row ("... in <path> on line  3").
RowMessage InFileOnLine(const QString& text);
// `text`, " on line ", the row, " in " and the path.
RowMessage OnLineInFile(const QString& text);

// The values a check accepts. Bounds are written as singles and compared
// with the number as read, so a single row compares in single precision and
// a value written exactly as a bound is accepted.
CellTest Above(float low);
CellTest AtLeast(float low);
CellTest AtMost(float high);
CellTest Between(float low, float high); // inclusive bounds
CellTest OneOf(std::initializer_list<float> values);
CellTest NotZero();
CellTest MagnitudeAtLeast(float low);
CellTest MagnitudeBetween(float low, float high); // inclusive bounds

// A zero is replaced with `value`.
CellReplacement ZeroBecomes(float value);

// Where a value is stored: table[unit], table[unit][column] with the
// column counted from 1 at row `firstRow`, or table[row][unit].
template <class Table> CellStore NumbersIn(Table& table) {
    return [&table](const RowCell& c) {
        table[c.index] = static_cast<typename Table::value_type>(c.number);
    };
}
template <class Table> CellStore NumberColumnsIn(Table& table, short firstRow) {
    return [&table, firstRow](const RowCell& c) {
        auto& columns = table[c.index];
        columns[static_cast<std::size_t>(c.row - firstRow + 1)] =
            static_cast<std::decay_t<decltype(columns[0])>>(c.number);
    };
}
template <class Table> CellStore RowValuesIn(Table& table) {
    return
        [&table](const RowCell& c) { table[static_cast<std::size_t>(c.row)][c.index] = c.number; };
}
template <class Table> CellStore TextsIn(Table& table) {
    return [&table](const RowCell& c) { table[c.index] = c.text; };
}
// An empty text is stored as one blank.
QString BlankWhenEmpty(const QString& text);
template <class Table> CellStore TextsOrBlankIn(Table& table) {
    return [&table](const RowCell& c) { table[c.index] = BlankWhenEmpty(c.text); };
}
template <class Table> CellStore TextColumnsOrBlankIn(Table& table, short firstRow) {
    return [&table, firstRow](const RowCell& c) {
        table[c.index][static_cast<std::size_t>(c.row - firstRow + 1)] = BlankWhenEmpty(c.text);
    };
}

struct RowCheck {
    CellTest accepts;
    RowMessage message;
    CellTest appliesTo; // empty: every unit
};

// One row, or a run of rows read alike.
struct AttributeRow {
    enum class Kind { Text, Integer, Single, Double };
    short first = 0;
    short last = 0;
    Kind kind = Kind::Text;
    CellStore store;
    CellReplacement replacement;
    std::vector<RowCheck> checks;
    std::function<QString(double)> render; // empty: the plain number text

    AttributeRow into(CellStore where) const;
    AttributeRow replacing(CellReplacement by) const;
    AttributeRow check(CellTest accepts, RowMessage message, CellTest appliesTo = {}) const;
    AttributeRow renderedWith(std::function<QString(double)> how) const;
};

// Rows `first` to `last` (`first` alone when `last` is 0).
AttributeRow Texts(short first, short last = 0);
AttributeRow Integers(short first, short last = 0);
AttributeRow Singles(short first, short last = 0);
AttributeRow Doubles(short first, short last = 0);

struct AttributeFile {
    QString title;       // of the messages
    QString path;        // named in the messages
    QString dumpHeader;  // the debug dump's header
    int units = 0;       // fields per row
    CellStore rowValues; // where every number goes first; may be empty
};

// Reads the rows of `table`, which must cover rows 1, 2, ... in order.
void ReadAttributeRows(FreeFormatReader& file, const AttributeFile& about,
                       const std::vector<AttributeRow>& table);
