/*
 * Reads attribute-row files by walking a table of row entries: for each unit's field it reads a
 * cell, applies the entry's replacement, hands the number to the file's row values, runs the
 * entry's store and then its checks. ReadAttributeRows makes one AttributeRowReader per file, and
 * that reader builds the debug dump line while the cells are read. An entry's renderer is set on
 * the reader before each of its rows, and endRow reads the description, writes the dump line,
 * clears the renderer and moves the row count on. The test, message, replacement and store
 * builders return std::function values, which the copy-returning AttributeRow methods attach to an
 * entry.
 */
#include "data/AttributeRows.h"

#include "log/LogWindowBuffer.h"
#include "util/ErrorFlag.h"
#include "util/NumberFormat.h"
#include "util/NumberText.h"

#include <cmath>

namespace {
// Drops one leading blank and puts a zero before a bare decimal point, so " .5" becomes "0.5" and
// "-.25" becomes "-0.25"; any other text comes back unchanged.
QString Plain(QString text) {
    if (text.startsWith(u' ')) {
        text.remove(0, 1);
    }
    if (text.startsWith(u'.')) {
        text.prepend(u'0');
    } else if (text.startsWith(QStringLiteral("-."))) {
        text.insert(1, u'0');
    }
    return text;
}
} // namespace

QString PlainNumberText(double value) {
    return Plain(NumberText(value));
}

QString PlainNumberText(float value) {
    return Plain(NumberText(value));
}

// Whether to dump is decided once, here, from the debug mode at construction; the header follows
// two empty lines.
AttributeRowReader::AttributeRowReader(FreeFormatReader& file, const QString& dumpHeader)
    : file_(file), dump_(ErrorConvention().debugMode) {
    if (dump_) {
        IOWriteLog(QString());
        IOWriteLog(QString());
        IOWriteLog(dumpHeader);
    }
}

QString AttributeRowReader::readText() {
    const QString value = file_.readText();
    if (dump_) {
        // Texts always go into the dump in a field of 8; a row renderer never applies to them.
        line_ += FieldOf8(value);
    }
    return value;
}

short AttributeRowReader::readShort() {
    const short value = file_.readShort();
    addNumber(value);
    return value;
}

float AttributeRowReader::readSingle() {
    const float value = file_.readSingle();
    // Without a renderer, a single is dumped from the float itself; widening it first could show
    // the double's extra digits (0.1f as a double is 0.100000001490116...). With a renderer, the
    // renderer gets the widened double through addNumber.
    if (dump_ && !render_) {
        line_ += FieldOf8(PlainNumberText(value));
        return value;
    }
    addNumber(static_cast<double>(value));
    return value;
}

double AttributeRowReader::readDouble() {
    const double value = file_.readDouble();
    addNumber(value);
    return value;
}

// The renderer stays in force only until endRow clears it.
void AttributeRowReader::renderRowWith(std::function<QString(double)> render) {
    render_ = std::move(render);
}

void AttributeRowReader::addNumber(double value) {
    if (!dump_) {
        return;
    }
    // A renderer's text is taken as the whole field and is not padded to 8.
    line_ += render_ ? render_(value) : FieldOf8(PlainNumberText(value));
}

void AttributeRowReader::endRow() {
    // The description is read even when not dumping, so the file moves past it to the next row.
    const QString description = file_.readText();
    if (dump_) {
        IOWriteLog(line_ + QStringLiteral("  ") + description);
    }
    // These resets run in every mode, so the next row starts with an empty line and the plain
    // form.
    line_.clear();
    render_ = nullptr;
    ++row_;
}

// ------------------------------------------------------------- row tables

QString BlankWhenEmpty(const QString& text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

RowMessage InFileOnLine(const QString& text) {
    // The text is captured by value, and the row goes through NumberText as it stands, including
    // any leading blank that NumberText gives.
    return [text](const RowCell& c, const QString& path) {
        return text + path + QStringLiteral(" on line ") + NumberText(c.row);
    };
}

RowMessage OnLineInFile(const QString& text) {
    return [text](const RowCell& c, const QString& path) {
        return text + QStringLiteral(" on line ") + NumberText(c.row) + QStringLiteral(" in ") +
               path;
    };
}

// Each test is written as the refusal it replaces, so a value that compares
// false with everything is treated as before.
CellTest Above(float low) {
    // A NaN is refused here, while AtLeast, AtMost, NotZero and MagnitudeBetween accept it, and
    // Between, OneOf and MagnitudeAtLeast refuse it.
    return [low](const RowCell& c) { return c.number > static_cast<double>(low); };
}

CellTest AtLeast(float low) {
    return [low](const RowCell& c) { return !(c.number < static_cast<double>(low)); };
}

CellTest AtMost(float high) {
    return [high](const RowCell& c) { return !(c.number > static_cast<double>(high)); };
}

CellTest Between(float low, float high) {
    return [low, high](const RowCell& c) {
        return c.number >= static_cast<double>(low) && c.number <= static_cast<double>(high);
    };
}

CellTest OneOf(std::initializer_list<float> values) {
    // The values are copied into a vector because an initializer_list's array does not outlive the
    // call.
    return [accepted = std::vector<float>(values)](const RowCell& c) {
        for (const float value : accepted) {
            // Exact equality against the widened float: a single row read as 0.1f matches
            // OneOf({0.1f}), but a double row read as 0.1 does not.
            if (c.number == static_cast<double>(value)) {
                return true;
            }
        }
        return false;
    };
}

CellTest NotZero() {
    return [](const RowCell& c) { return c.number != 0.0; };
}

CellTest MagnitudeAtLeast(float low) {
    return [low](const RowCell& c) { return std::fabs(c.number) >= static_cast<double>(low); };
}

CellTest MagnitudeBetween(float low, float high) {
    return [low, high](const RowCell& c) {
        const double magnitude = std::fabs(c.number);
        return !(magnitude < static_cast<double>(low) || magnitude > static_cast<double>(high));
    };
}

CellReplacement ZeroBecomes(float value) {
    return [value](const RowCell& c) {
        // Only an exact zero, negative zero included, is replaced; a NaN passes through as it is.
        return c.number == 0.0 ? static_cast<double>(value) : c.number;
    };
}

// Each of these builders returns a modified copy, so entries can be chained from a shared base
// without changing it.
AttributeRow AttributeRow::into(CellStore where) const {
    AttributeRow row = *this;
    row.store = std::move(where);
    return row;
}

AttributeRow AttributeRow::replacing(CellReplacement by) const {
    AttributeRow row = *this;
    row.replacement = std::move(by);
    return row;
}

AttributeRow AttributeRow::check(CellTest accepts, RowMessage message, CellTest appliesTo) const {
    AttributeRow row = *this;
    // Checks run in the order they were added, and reading stops at the first one that refuses.
    row.checks.push_back({std::move(accepts), std::move(message), std::move(appliesTo)});
    return row;
}

AttributeRow AttributeRow::renderedWith(std::function<QString(double)> how) const {
    AttributeRow row = *this;
    row.render = std::move(how);
    return row;
}

namespace {
AttributeRow RowsOf(AttributeRow::Kind kind, short first, short last) {
    AttributeRow row;
    row.first = first;
    // A last of 0 makes a single row: Singles(5) covers row 5 to row 5.
    row.last = last == 0 ? first : last;
    row.kind = kind;
    return row;
}

RowCell ReadCell(AttributeRowReader& rows, AttributeRow::Kind kind, int unit) {
    RowCell cell;
    // The row is taken before endRow advances it, so it is the row being read; index equals the
    // 1-based unit.
    cell.row = rows.row();
    cell.unit = unit;
    cell.index = static_cast<std::size_t>(unit);
    switch (kind) {
    case AttributeRow::Kind::Text:
        cell.text = rows.readText();
        break;
    case AttributeRow::Kind::Integer:
        cell.number = rows.readShort();
        break;
    case AttributeRow::Kind::Single:
        cell.number = static_cast<double>(rows.readSingle());
        break;
    case AttributeRow::Kind::Double:
        cell.number = rows.readDouble();
        break;
    }
    return cell;
}

// False after showing the message of the first check that refuses `cell`.
bool CellAccepted(const AttributeRow& entry, const RowCell& cell, const AttributeFile& about) {
    for (const RowCheck& check : entry.checks) {
        // An empty appliesTo applies the check to every unit.
        if ((!check.appliesTo || check.appliesTo(cell)) && !check.accepts(cell)) {
            WarnAndSetError(about.title, check.message(cell, about.path));
            return false;
        }
    }
    return true;
}
} // namespace

AttributeRow Texts(short first, short last) {
    return RowsOf(AttributeRow::Kind::Text, first, last);
}

AttributeRow Integers(short first, short last) {
    return RowsOf(AttributeRow::Kind::Integer, first, last);
}

AttributeRow Singles(short first, short last) {
    return RowsOf(AttributeRow::Kind::Single, first, last);
}

AttributeRow Doubles(short first, short last) {
    return RowsOf(AttributeRow::Kind::Double, first, last);
}

void ReadAttributeRows(FreeFormatReader& file, const AttributeFile& about,
                       const std::vector<AttributeRow>& table) {
    AttributeRowReader rows(file, about.dumpHeader);
    for (const AttributeRow& entry : table) {
        // A table that skips or repeats a row is the program's own fault.
        Q_ASSERT(entry.first == rows.row() && entry.last >= entry.first);
        for (short row = entry.first; row <= entry.last; ++row) {
            if (entry.render) {
                // Set again for each row because endRow clears the renderer.
                rows.renderRowWith(entry.render);
            }
            for (int unit = 1; unit <= about.units; ++unit) {
                RowCell cell = ReadCell(rows, entry.kind, unit);
                if (entry.replacement) {
                    cell.number = entry.replacement(cell);
                }
                // Text cells are kept out of the row values; their number stays 0 unless a
                // replacement sets it.
                if (entry.kind != AttributeRow::Kind::Text && about.rowValues) {
                    about.rowValues(cell);
                }
                // The store runs before the checks, so a refused value is already in the row
                // values and the store when reading ends.
                if (entry.store) {
                    entry.store(cell);
                }
                if (!CellAccepted(entry, cell, about)) {
                    // Returning here skips endRow: the partly read row's dump line is never
                    // written, and the rest of the file stays unread.
                    return;
                }
            }
            rows.endRow();
        }
    }
}
