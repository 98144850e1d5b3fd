// The writer's databases read by our engine and by libmdb's mdb-export, an
// independent second reader, must give the same rows (as sets: libmdb walks
// overflow rows in a different order than the engine's storage order).
#include "JetTestSupport.h"

#include <QDateTime>
#include <QProcess>
#include <QStandardPaths>
#include <QTimeZone>

#include <algorithm>

#include <charconv>
#include <cmath>

namespace {

using WType = jetwriter::ColumnType;

// One field as mdb-export prints it with the options used below.
QString asExported(const jet::Value& value) {
    // Each case matches an option given to mdb-export in mdbExportRows: Null becomes the \N given
    // after -0, and Bytes becomes upper-case hex as with -b hex. Number values fall through to the
    // column-type formatting below.
    switch (value.kind) {
    case jet::Value::Kind::Null:
        return QStringLiteral("\\N");
    case jet::Value::Kind::Text: {
        // libmdb reads an empty text as Null (its known limitation); the
        // read-back tests check that the engine keeps the two apart.
        if (value.text.isEmpty())
            return QStringLiteral("\\N");
        QString out = value.text;
        // Backslashes must be escaped first. Otherwise the backslash added for a tab would itself
        // be doubled, and a tab would come out as two backslashes and a t.
        out.replace(u'\\', QLatin1String("\\\\"));
        out.replace(u'\t', QLatin1String("\\t"));
        out.replace(u'\n', QLatin1String("\\n"));
        out.replace(u'\r', QLatin1String("\\r"));
        return out;
    }
    case jet::Value::Kind::Bytes:
        return QString::fromLatin1(value.bytes.toHex().toUpper());
    case jet::Value::Kind::Number:
        break;
    }
    if (value.type == jet::ColumnType::Boolean)
        return value.number != 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (value.type == jet::ColumnType::DateTime) {
        // The number counts days from 1899-12-30, with the time of day as its fraction. For
        // 36000.5 this gives 36000 days, and llround(0.5 × 86400) = 43200 seconds, which is
        // 12:00:00. The time is rounded to whole seconds because the layout prints no smaller
        // unit.
        const double days = std::floor(value.number);
        const qint64 seconds = std::llround((value.number - days) * 86400.0);
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc())
            .addDays(static_cast<qint64>(days))
            .addSecs(seconds)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    // Other numbers get 17 significant digits; sameField absorbs the shorter forms mdb-export
    // prints.
    return QString::number(value.number, 'g', 17);
}

// Fields equal, numbers within the few digits mdb-export prints.
bool sameField(const QString& ours, const QString& theirs) {
    // Fields that differ as text still count as equal when both parse as numbers within 1e-6
    // relative to ours, or within 1e-6 absolute when |ours| is below 1. For example,
    // "15.100000000000001" against "15.1" passes.
    if (ours == theirs)
        return true;
    bool ok1 = false;
    bool ok2 = false;
    const double a = ours.toDouble(&ok1);
    const double b = theirs.toDouble(&ok2);
    return ok1 && ok2 && std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a));
}

std::vector<QStringList> ourRows(const QString& path, const QString& table) {
    std::vector<QStringList> rows;
    auto db = jet::Database::open(path, false, true);
    auto set = db->openTable(table);
    // Row 0 is the header of field names, and every later row lists asExported values in that
    // header's order.
    rows.push_back(set->fieldNames());
    for (; !set->eof(); set->moveNext()) {
        QStringList fields;
        for (const auto& name : rows.front())
            fields << asExported(set->field(name));
        rows.push_back(fields);
    }
    return rows;
}

std::vector<QStringList> mdbExportRows(const QString& program, const QString& path,
                                       const QString& table) {
    QProcess process;
    // The options set tab separators, \N for Null, the same date and time layout as asExported,
    // and hex for binary data, so each printed line splits into fields that compare one to one
    // with ourRows.
    process.start(program, {QStringLiteral("-d"), QStringLiteral("\t"), QStringLiteral("-Q"),
                            QStringLiteral("-e"), QStringLiteral("-0"), QStringLiteral("\\N"),
                            QStringLiteral("-D"), QStringLiteral("%Y-%m-%d %H:%M:%S"),
                            QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S"),
                            QStringLiteral("-b"), QStringLiteral("hex"), path, table});
    // A timeout or a nonzero exit is recorded as a failure, but whatever output arrived is still
    // parsed and returned.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    std::vector<QStringList> rows;
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    // Empty lines are skipped, so the first line left is the header, as in ourRows.
    for (const auto& line : out.split(u'\n', Qt::SkipEmptyParts))
        rows.push_back(line.split(u'\t'));
    return rows;
}

// Both tables are taken by value because they are sorted here. The header stays at index 0 and the
// other rows are ordered by their tab-joined text, so rows the two readers return in different
// orders still line up.
void expectSameRows(std::vector<QStringList> ours, std::vector<QStringList> theirs,
                    const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(ours.size(), theirs.size());
    // This check guards the begin() + 1 used by the sorts below.
    ASSERT_FALSE(ours.empty());
    EXPECT_EQ(ours.front(), theirs.front()); // header
    const auto byText = [](const QStringList& a, const QStringList& b) {
        return a.join(u'\t') < b.join(u'\t');
    };
    std::sort(ours.begin() + 1, ours.end(), byText);
    std::sort(theirs.begin() + 1, theirs.end(), byText);
    for (std::size_t r = 1; r < ours.size(); ++r) {
        ASSERT_EQ(ours[r].size(), theirs[r].size()) << "row " << r;
        for (qsizetype c = 0; c < ours[r].size(); ++c)
            EXPECT_TRUE(sameField(ours[r][c], theirs[r][c]))
                << "row " << r << " column " << ours.front()[c].toStdString() << ": ours '"
                << ours[r][c].left(60).toStdString() << "' mdb-export '"
                << theirs[r][c].left(60).toStdString() << "'";
    }
}

// rows is how many rows the writer adds to Mixed. overflowEvery goes to setOverflowEvery: it is 5
// in the Overflow cases and 0 elsewhere.
struct ExportCase {
    const char* name;
    jetwriter::JetFormat format;
    bool compressed;
    int rows;
    int overflowEvery;
};

class JetAgainstMdbExport : public ::testing::TestWithParam<ExportCase> {};

TEST_P(JetAgainstMdbExport, SameRowsAsSecondReader) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    // The test is skipped, not failed, when findExecutable finds no mdb-export.
    if (program.isEmpty())
        GTEST_SKIP() << "mdb-export is not installed";
    const ExportCase& c = GetParam();
    QTemporaryDir dir;
    jetwriter::Database db(c.format);
    auto* table = db.addTable(QStringLiteral("Mixed"),
                              {{QStringLiteral("Id"), WType::Long, 0, true},
                               {QStringLiteral("Flag"), WType::Boolean, 0, true},
                               {QStringLiteral("Tiny"), WType::Byte, 0, true},
                               {QStringLiteral("Small"), WType::Integer, 0, true},
                               {QStringLiteral("Money"), WType::Currency, 0, true},
                               {QStringLiteral("Kev"), WType::Single, 0, true},
                               {QStringLiteral("Counts"), WType::Double, 0, true},
                               {QStringLiteral("Taken"), WType::DateTime, 0, true},
                               {QStringLiteral("Name"), WType::Text, 60, c.compressed},
                               {QStringLiteral("Note"), WType::Memo, 0, c.compressed}});
    ASSERT_NE(table, nullptr);
    table->setOverflowEvery(c.overflowEvery);
    // Jet 3 keeps text in a single-byte code page, so its string holds only characters such as Å,
    // € and é. The Jet 4 string also holds Greek and CJK characters.
    const QString special = c.format == jetwriter::JetFormat::Jet3 ? QStringLiteral("Å€ é")
                                                                   : QStringLiteral("Kα 日本 é");
    for (int i = 0; i < c.rows; ++i) {
        // Every column follows i. Small is (i * 37) % 30000 - 15000, the date moves one day per
        // row plus i % 24 hours, every Name with i % 11 == 0 is a QString(), and every Note with i
        // % 13 == 0 is Null. Each other Note repeats the string 1 + i % 400 times, up to 2800
        // characters in Jet 4.
        jetwriter::Row row{i,
                           i % 2 == 0,
                           i % 256,
                           (i * 37) % 30000 - 15000,
                           jetwriter::Value::currency(std::int64_t(i) * 12345 - 500000),
                           15.0 + i % 7 * 0.1,
                           i * 1.0e3 / 7.0,
                           jetwriter::Value::oleDate(36000.0 + i + (i % 24) / 24.0),
                           i % 11 == 0 ? QString() : special + QString::number(i),
                           i % 13 == 0 ? jetwriter::Value()
                                       : jetwriter::Value(special.repeated(1 + i % 400))};
        // Rows with i % 9 == 4 (4, 13, 22, …) get a Null Name instead.
        if (i % 9 == 4)
            row[8] = jetwriter::Value();
        // Rows with i % 17 == 5 (5, 22, 39, …) go through addDeletedRow, so the comparison also
        // needs both readers to treat deleted rows alike.
        if (i % 17 == 5)
            ASSERT_TRUE(table->addDeletedRow(row));
        else
            ASSERT_TRUE(table->addRow(row)) << table->error().toStdString();
    }
    const QString path = jettest::writeFixture(dir, db);
    expectSameRows(ourRows(path, QStringLiteral("Mixed")),
                   mdbExportRows(program, path, QStringLiteral("Mixed")), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, JetAgainstMdbExport,
    ::testing::Values(ExportCase{"Jet4Compressed", jetwriter::JetFormat::Jet4, true, 700, 0},
                      ExportCase{"Jet4Wide", jetwriter::JetFormat::Jet4, false, 300, 0},
                      ExportCase{"Jet4Overflow", jetwriter::JetFormat::Jet4, true, 400, 5},
                      ExportCase{"Jet3", jetwriter::JetFormat::Jet3, true, 700, 0},
                      ExportCase{"Jet3Overflow", jetwriter::JetFormat::Jet3, true, 400, 5}),
    [](const auto& param) { return std::string(param.param.name); });

// For each format this writes a run database with two elements, 300 samples whose types cycle from
// 1 to 3, and two bulk tables of 2000 rows each. All five listed tables must then match
// mdb-export.
TEST(JetAgainstMdbExport, RunDatabaseTables) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    if (program.isEmpty())
        GTEST_SKIP() << "mdb-export is not installed";
    QTemporaryDir dir;
    for (const auto format : {jetwriter::JetFormat::Jet3, jetwriter::JetFormat::Jet4}) {
        jetwriter::RunDatabase run;
        run.format = format;
        run.elements = {{QStringLiteral("Fe"), QStringLiteral("ka"), 1, QStringLiteral("LIF")},
                        {QStringLiteral("Si"), QStringLiteral("ka"), 2, QStringLiteral("TAP")}};
        for (int i = 0; i < 300; ++i)
            run.samples.push_back({1 + i % 3, 15.0 + i % 5, i, QStringLiteral("Sample %1").arg(i)});
        run.bulkTables = 2;
        run.bulkRowsPerTable = 2000;
        const QString path = jettest::writeRun(dir, run);
        for (const char* table : {"File", "Element", "Sample", "Data1", "Data2"})
            expectSameRows(ourRows(path, QLatin1String(table)),
                           mdbExportRows(program, path, QLatin1String(table)), table);
    }
}

} // namespace
