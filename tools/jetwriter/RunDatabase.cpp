// Run databases as the acquisition program writes them: a File table whose
// first row says what kind of database it is, the Element and Sample tables
// the search queries, and optional bulky tables of counts.
#include "jetwriter/JetWriter.h"

#include <random>

namespace jetwriter {

namespace {

// The length of 50 applies only when a column is Text or Binary; layoutTable ignores it for other
// types.
Column column(const char* name, ColumnType type, int length = 50) {
    Column c;
    c.name = QString::fromLatin1(name);
    c.type = type;
    c.length = length;
    return c;
}

std::vector<Column> bulkColumns() {
    return {column("Numbers", ColumnType::Integer),  column("Channel", ColumnType::Integer),
            column("Line", ColumnType::Long),        column("OnCounts", ColumnType::Double),
            column("HiCounts", ColumnType::Double),  column("LoCounts", ColumnType::Double),
            column("CountTime", ColumnType::Single), column("StageX", ColumnType::Double),
            column("StageY", ColumnType::Double),    column("Good", ColumnType::Boolean)};
}

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

} // namespace

std::vector<Column> fileTableColumns() {
    return {column("Type", ColumnType::Text, 10),       column("Version", ColumnType::Single),
            column("Title", ColumnType::Text, 80),      column("Operator", ColumnType::Text, 40),
            column("Instrument", ColumnType::Text, 40), column("Created", ColumnType::DateTime),
            column("Runs", ColumnType::Long),           column("Description", ColumnType::Memo)};
}

std::vector<Column> elementTableColumns() {
    return {column("Channel", ColumnType::Integer),  column("Symbol", ColumnType::Text, 2),
            column("Xray", ColumnType::Text, 2),     column("Motor", ColumnType::Integer),
            column("Crystal", ColumnType::Text, 6),  column("OnPeak", ColumnType::Single),
            column("HiPeak", ColumnType::Single),    column("LoPeak", ColumnType::Single),
            column("CountTime", ColumnType::Single), column("Charge", ColumnType::Integer),
            column("Enabled", ColumnType::Boolean)};
}

std::vector<Column> sampleTableColumns() {
    return {column("Numbers", ColumnType::Integer), column("Types", ColumnType::Integer),
            column("Names", ColumnType::Text, 80),  column("Kilovolts", ColumnType::Single),
            column("Current", ColumnType::Single),  column("BeamSize", ColumnType::Single),
            column("Takeoff", ColumnType::Single),  column("Acquired", ColumnType::DateTime),
            column("Flagged", ColumnType::Boolean), column("Description", ColumnType::Memo)};
}

std::unique_ptr<Database> makeRunDatabase(const RunDatabase& run, QString* error) {
    auto db = std::make_unique<Database>(run.format);
    // Omitted names are matched without regard to case, so "sample" drops the Sample table; the
    // DataN tables do not go through this check.
    const auto wanted = [&](const char* name) {
        return !run.omitTables.contains(QString::fromLatin1(name), Qt::CaseInsensitive);
    };
    // Takes the table's own error once a table exists, or the database's when addTable failed.
    // Returns nullptr, which becomes an empty unique_ptr.
    const auto tableError = [&](Table* t) {
        fail(error, t ? t->error() : db->error());
        return nullptr;
    };
    // Seeded from run.seed, so the same seed yields the same values from one build of the standard
    // library to the next run of it.
    std::mt19937 random(run.seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Seed 2345 gives 45345.375; the seed moves the created value within a range of 2000.
    const double created = 45000.0 + static_cast<double>(run.seed % 2000) + 0.375;

    if (wanted("File")) {
        Table* t = db->addTable(QStringLiteral("File"), fileTableColumns());
        if (!t)
            return tableError(t);
        // Writes extraFileRows + 1 rows. Only the first carries run.fileType; the rest say PROBE,
        // and Runs counts up from 1.
        for (int i = 0; i <= run.extraFileRows; ++i) {
            const Value type = i == 0 ? run.fileType : Value(QStringLiteral("PROBE"));
            if (!t->addRow(
                    {type, 6.09, QStringLiteral("Run %1").arg(run.seed), QStringLiteral("operator"),
                     QStringLiteral("demo microprobe"), Value::oleDate(created), i + 1,
                     QStringLiteral("Acquisition run; conditions as listed in the Sample table.")}))
                return tableError(t);
        }
    }
    if (wanted("Element")) {
        Table* t = db->addTable(QStringLiteral("Element"), elementTableColumns());
        if (!t)
            return tableError(t);
        int channel = 0;
        for (const ElementRow& e : run.elements) {
            // Peaks fall in [20000, 60000), and the high and low peaks sit 400 either side of
            // them.
            const double peak = 20000.0 + 40000.0 * unit(random);
            if (!t->addRow({++channel, e.symbol, e.xray, e.motor, e.crystal, peak, peak + 400.0,
                            peak - 400.0, 10.0 + std::floor(unit(random) * 4) * 10.0, 0, true}))
                return tableError(t);
        }
    }
    if (wanted("Sample")) {
        Table* t = db->addTable(QStringLiteral("Sample"), sampleTableColumns());
        if (!t)
            return tableError(t);
        int row = 0;
        for (const SampleRow& s : run.samples) {
            ++row;
            if (!t->addRow({s.number, s.type, s.name, s.kilovolts, 20.0,
                            1.0 + std::floor(unit(random) * 5), 40.0,
                            Value::oleDate(created + row / 1440.0), false, Value()}))
                return tableError(t);
        }
    }
    for (int b = 1; b <= run.bulkTables; ++b) {
        Table* t = db->addTable(QStringLiteral("Data%1").arg(b), bulkColumns());
        if (!t)
            return tableError(t);
        for (int r = 0; r < run.bulkRowsPerTable; ++r) {
            const double on = std::floor(unit(random) * 100000.0);
            // 400 rows share each Numbers value (r = 850 gives 3), and Channel cycles 1 to 5. Hi
            // and Lo counts stay below 5% of OnCounts, and every seventh row, from r = 0, is
            // written with Good false.
            if (!t->addRow({1 + r / 400, 1 + r % 5, r, on, std::floor(on * 0.05 * unit(random)),
                            std::floor(on * 0.05 * unit(random)), 10.0,
                            1000.0 * unit(random) - 500.0, 1000.0 * unit(random) - 500.0,
                            r % 7 != 0}))
                return tableError(t);
        }
    }
    return db;
}

bool writeRunDatabase(const QString& path, const RunDatabase& run, QString* error) {
    // makeRunDatabase has already set *error when it returns null.
    std::unique_ptr<Database> db = makeRunDatabase(run, error);
    if (!db)
        return false;
    if (!db->write(path))
        return fail(error, db->error());
    return true;
}

} // namespace jetwriter
