/*
 * Turns the line-oriented text description into a jetwriter Database in a single pass over its
 * lines. Each line is split into fields, and its first field picks the directive, which updates
 * pending state. Format and options are collected until the Database is first needed. A table's
 * name, columns and overflow count are collected until its first row, the next table line or the
 * end of the text, when ensureTable adds the table. Each row's fields are converted by parseValue
 * against the column types before the row goes to the Table, and the first bad line stops the
 * parse with nullptr and "line N: ..." in *error.
 */
#include "Description.h"

#include <QDateTime>
#include <QMap>

#include <cmath>

namespace jetwriter {

namespace {

// A line that holds any tab is split on tabs alone, which keeps empty fields and the blanks inside
// fields. Otherwise blanks separate fields and double quotes group them: the line row "a b" c
// gives row, a b and c. An empty quoted field "" still yields a field, because the opening quote
// sets inField.
QStringList splitFields(const QString& line) {
    if (line.contains(QLatin1Char('\t')))
        return line.split(QLatin1Char('\t'));
    QStringList fields;
    QString current;
    bool quoted = false;
    bool inField = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one literal quote, and its second half is
            // skipped.
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                current += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            inField = true;
        } else if (c.isSpace()) {
            if (inField)
                fields << current;
            current.clear();
            inField = false;
        } else {
            current += c;
            inField = true;
        }
    }
    if (inField)
        fields << current;
    return fields;
}

QString unescape(const QString& s) {
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
            const QChar n = s[++i];
            out += n == QLatin1Char('t')   ? QChar(u'\t')
                   : n == QLatin1Char('n') ? QChar(u'\n')
                   : n == QLatin1Char('r') ? QChar(u'\r')
                                           : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Type names are matched case-insensitively, so Long, LONG and long are all accepted.
bool parseType(const QString& name, ColumnType& type) {
    static const QMap<QString, ColumnType> types = {
        {QStringLiteral("boolean"), ColumnType::Boolean},
        {QStringLiteral("byte"), ColumnType::Byte},
        {QStringLiteral("integer"), ColumnType::Integer},
        {QStringLiteral("long"), ColumnType::Long},
        {QStringLiteral("single"), ColumnType::Single},
        {QStringLiteral("double"), ColumnType::Double},
        {QStringLiteral("currency"), ColumnType::Currency},
        {QStringLiteral("datetime"), ColumnType::DateTime},
        {QStringLiteral("text"), ColumnType::Text},
        {QStringLiteral("memo"), ColumnType::Memo},
        {QStringLiteral("binary"), ColumnType::Binary},
        {QStringLiteral("ole"), ColumnType::Ole}};
    const auto it = types.find(name.toLower());
    if (it == types.end())
        return false;
    type = *it;
    return true;
}

bool parseValue(const Column& column, const QString& field, Value& value) {
    // \N means Null for every column type and is checked before any conversion, so a text column
    // cannot hold the literal text \N written this way.
    if (field == QLatin1String("\\N")) {
        value = Value();
        return true;
    }
    bool ok = false;
    switch (column.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        value = Value(unescape(field));
        return true;
    case ColumnType::Binary:
    case ColumnType::Ole: {
        // QByteArray::fromHex skips invalid characters, so the hex is accepted only if re-encoding
        // the bytes gives the lowercased field back; stray characters and odd lengths therefore
        // fail.
        const QByteArray bytes = QByteArray::fromHex(field.toLatin1());
        if (bytes.toHex() != field.toLower().toLatin1())
            return false;
        value = Value(bytes);
        return true;
    }
    case ColumnType::Boolean: {
        const QString f = field.toLower();
        if (f == QLatin1String("true") || f == QLatin1String("yes"))
            value = Value(true);
        else if (f == QLatin1String("false") || f == QLatin1String("no"))
            value = Value(false);
        else
            value = Value(field.toLongLong(&ok) != 0);
        // A number counts as a Boolean, nonzero being true: 2 gives true and 0 gives false, while
        // any word other than true, yes, false or no fails.
        return ok || f == QLatin1String("true") || f == QLatin1String("yes") ||
               f == QLatin1String("false") || f == QLatin1String("no");
    }
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::Long:
        // Byte, Integer and Long all parse as a 64-bit integer.
        value = Value(static_cast<std::int64_t>(field.toLongLong(&ok)));
        return ok;
    case ColumnType::Single:
    case ColumnType::Double:
        value = Value(field.toDouble(&ok));
        return ok;
    case ColumnType::Currency: {
        const double d = field.toDouble(&ok);
        // Currency is stored as the amount times 10000, rounded: 12.34567 gives 123457. The 9e14
        // bound keeps d × 10000 under 9e18, inside the 64-bit range.
        value = Value::currency(static_cast<std::int64_t>(std::llround(d * 10000.0)));
        return ok && std::fabs(d) < 9e14;
    }
    case ColumnType::DateTime: {
        // A plain number is taken as a day number first; otherwise the three text forms are tried
        // from the longest, so a value with hours and minutes but no seconds fails the first form
        // and matches the second.
        const double days = field.toDouble(&ok);
        if (ok) {
            value = Value::oleDate(days);
            return true;
        }
        for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
            const QDateTime when = QDateTime::fromString(field, QString::fromLatin1(format));
            if (when.isValid()) {
                value = Value::dateTime(when);
                return true;
            }
        }
        return false;
    }
    }
    return false;
}

} // namespace

std::unique_ptr<Database> parseDescription(const QString& text, QString* error) {
    std::unique_ptr<Database> db;
    WriteOptions options;
    JetFormat format = JetFormat::Jet4;
    QString tableName;
    std::vector<Column> columns;
    Table* table = nullptr;
    int overflowEvery = 0;
    int lineNumber = 0;

    // fail gives nullptr, which converts to the empty unique_ptr; lineNumber is the 1-based number
    // of the line being handled.
    const auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(lineNumber).arg(why);
        return nullptr;
    };
    const auto ensureDb = [&]() {
        // The Database is created on first need with the format and options read so far, which is
        // why format and option lines are refused once db exists.
        if (!db) {
            db = std::make_unique<Database>(format);
            db->setOptions(options);
        }
    };
    // A table is created when its first row comes (or at the end), once its
    // columns are known.
    const auto ensureTable = [&]() -> bool {
        // Nothing to do when the current table already exists or no table is pending.
        if (table || tableName.isEmpty())
            return true;
        ensureDb();
        table = db->addTable(tableName, columns);
        if (table)
            table->setOverflowEvery(overflowEvery);
        return table != nullptr;
    };

    // Lines are counted before blanks and comments are skipped, so the numbers in error messages
    // match the text.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        ++lineNumber;
        QString line = raw;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        QStringList f = splitFields(line);
        // A line that is not blank always yields at least one field, so takeFirst has one to take.
        const QString directive = f.takeFirst().trimmed().toLower();
        if (directive == QLatin1String("format")) {
            if (db || f.size() != 1)
                return fail(QStringLiteral("format comes once, before the tables"));
            const QString name = f[0].trimmed().toLower();
            if (name != QLatin1String("jet3") && name != QLatin1String("jet4"))
                return fail(QStringLiteral("unknown format \"%1\"").arg(f[0]));
            format = name == QLatin1String("jet3") ? JetFormat::Jet3 : JetFormat::Jet4;
        } else if (directive == QLatin1String("option")) {
            if (db || f.isEmpty())
                return fail(QStringLiteral("options come before the tables"));
            const QString name = f[0].trimmed();
            bool ok = true;
            // Each option must have exactly its expected field count; memoInlineLimit also needs
            // an integer, and any other shape is reported as unknown.
            if (name == QLatin1String("memoInlineLimit") && f.size() == 2)
                options.memoInlineLimit = f[1].toInt(&ok);
            else if (name == QLatin1String("indirectUsageMaps") && f.size() == 1)
                options.indirectUsageMaps = true;
            else if (name == QLatin1String("columnDefinitionsByName") && f.size() == 1)
                options.columnDefinitionsByName = true;
            else
                ok = false;
            if (!ok)
                return fail(QStringLiteral("unknown option \"%1\"").arg(line.trimmed()));
        } else if (directive == QLatin1String("table")) {
            // A new table line first creates the previous table if it had no rows yet, so a table
            // that has only columns is still written.
            if (!ensureTable())
                return fail(db->error());
            if (f.isEmpty() || f.size() > 2)
                return fail(QStringLiteral("table needs a name"));
            tableName = f[0].trimmed();
            columns.clear();
            table = nullptr;
            overflowEvery = 0;
            if (f.size() == 2) {
                if (f[1].trimmed() != QLatin1String("run"))
                    return fail(QStringLiteral("unknown table kind \"%1\"").arg(f[1]));
                const QString upper = tableName.toUpper();
                // run starts the column list from the fixed run-table columns, and later column
                // lines append to it.
                columns = upper == QLatin1String("FILE")      ? fileTableColumns()
                          : upper == QLatin1String("ELEMENT") ? elementTableColumns()
                          : upper == QLatin1String("SAMPLE")  ? sampleTableColumns()
                                                              : std::vector<Column>{};
                if (columns.empty())
                    return fail(QStringLiteral("run tables are File, Element and Sample"));
            }
        } else if (directive == QLatin1String("column")) {
            // Columns are refused once the table exists, because addTable took the column list at
            // that point.
            if (tableName.isEmpty() || table)
                return fail(QStringLiteral("column belongs after table and before the rows"));
            Column c;
            if (f.size() < 2 || !parseType(f[1].trimmed(), c.type))
                return fail(QStringLiteral("column needs a name and a known type"));
            c.name = f[0].trimmed();
            // Extra fields after the type: a number sets the length, uncompressed clears
            // compression, and a later length overrides an earlier one.
            for (qsizetype i = 2; i < f.size(); ++i) {
                bool ok = false;
                const int length = f[i].trimmed().toInt(&ok);
                if (ok)
                    c.length = length;
                else if (f[i].trimmed() == QLatin1String("uncompressed"))
                    c.compressed = false;
                else
                    return fail(QStringLiteral("bad column attribute \"%1\"").arg(f[i]));
            }
            columns.push_back(c);
        } else if (directive == QLatin1String("overflow")) {
            bool ok = false;
            // overflow can change in the middle of a table: a table that exists gets the new count
            // at once, and one not yet created gets it in ensureTable.
            overflowEvery = f.size() == 1 ? f[0].toInt(&ok) : 0;
            if (!ok || tableName.isEmpty())
                return fail(QStringLiteral("overflow needs a table and a number"));
            if (table)
                table->setOverflowEvery(overflowEvery);
        } else if (directive == QLatin1String("row") || directive == QLatin1String("deleted")) {
            if (tableName.isEmpty())
                return fail(QStringLiteral("row before any table"));
            if (!ensureTable())
                return fail(db->error());
            // The value count must equal the column count exactly.
            if (f.size() != static_cast<qsizetype>(columns.size()))
                return fail(
                    QStringLiteral("%1 values for %2 columns").arg(f.size()).arg(columns.size()));
            Row row;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                Value v;
                if (!parseValue(columns[i], f[static_cast<qsizetype>(i)], v))
                    return fail(QStringLiteral("bad value \"%1\" for column \"%2\"")
                                    .arg(f[static_cast<qsizetype>(i)], columns[i].name));
                row.push_back(v);
            }
            // deleted rows go through addDeletedRow with the same value checks as row.
            const bool ok =
                directive == QLatin1String("row") ? table->addRow(row) : table->addDeletedRow(row);
            if (!ok)
                return fail(table->error());
        } else {
            return fail(QStringLiteral("unknown directive \"%1\"").arg(directive));
        }
    }
    // The last table is created at the end even without rows, and ensureDb then yields an empty
    // database for a text that names no table.
    if (!ensureTable())
        return fail(db->error());
    ensureDb();
    return db;
}

} // namespace jetwriter
