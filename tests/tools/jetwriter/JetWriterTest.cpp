// The writer's files read back by mdbtools, in both Jet formats.

#include "jetwriter/JetWriter.h"
#include "MdbTools.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace jetwriter;

namespace {

// Col fills a Column from its four arguments; with the defaults, Col("A", ColumnType::Long) gives
// length 50 and compressed true, and Text columns pass their own length.
Column Col(const char* name, ColumnType type, int length = 50, bool compressed = true) {
    Column c;
    c.name = QString::fromUtf8(name);
    c.type = type;
    c.length = length;
    c.compressed = compressed;
    return c;
}

// Every TEST_P below runs once per JetFormat, named Jet3 and Jet4 by the instantiation further
// down; SetUp skips the whole suite when mdbtools is absent, because every check reads the written
// file back through it.
class JetWriterFormats : public ::testing::TestWithParam<JetFormat> {
protected:
    void SetUp() override {
        if (!MdbToolsAvailable())
            GTEST_SKIP() << "mdbtools not installed";
    }
    // Lets a test add rows and expected lines that only the Jet4 format is asked to hold.
    bool jet4() const { return GetParam() == JetFormat::Jet4; }
    // A failed write is recorded as a non-fatal failure carrying db.error(), but the path is still
    // returned, so the test goes on and the mdbtools read then shows the mismatch as well.
    QString Write(const Database& db, const char* name = "test.mdb") {
        const QString path = dir_.file(QString::fromLatin1(name));
        EXPECT_TRUE(db.write(path)) << db.error().toStdString();
        return path;
    }
    // One TempDir per test instance; the usage-map test calls Write twice with the default name,
    // so both writes target the same test.mdb path.
    TempDir dir_;
};

// One column of each ColumnType, filled first with one set of extremes, then with the opposite
// extremes, then with nulls only.
TEST_P(JetWriterFormats, EveryColumnTypeAndNullReadBack) {
    Database db(GetParam());
    Table* t = db.addTable("Kinds", {Col("B", ColumnType::Boolean), Col("Y", ColumnType::Byte),
                                     Col("I", ColumnType::Integer), Col("L", ColumnType::Long),
                                     Col("S", ColumnType::Single), Col("D", ColumnType::Double),
                                     Col("C", ColumnType::Currency), Col("T", ColumnType::DateTime),
                                     Col("X", ColumnType::Text, 20), Col("M", ColumnType::Memo)});
    ASSERT_NE(t, nullptr);
    // Currency 123400 is in ten-thousandths and exports as 12.3400; the date's fraction 0.6875 of
    // a day is 16.5 hours, which is the 16:30:00 expected below; the Long minimum is written as
    // -2147483647 - 1 so that the expression stays an int.
    ASSERT_TRUE(
        t->addRow({true, 255, -32768, std::int64_t{-2147483647 - 1}, 1.5, 3.141592653589793,
                   Value::currency(123400), Value::oleDate(45356.6875), "Fe ka", "memo text"}));
    // A plain -7 for Currency is taken as whole units (-7.0000, unlike Value::currency), and
    // DateTime 0.0 exports as the first day of the OLE date count, 12/30/99 00:00:00.
    ASSERT_TRUE(t->addRow({false, 0, 32767, 2147483647, -0.25, 1e100, -7, 0.0, "", ""}));
    // Row(10) holds ten default Values, each a null; mdbtools still prints the Boolean column as 0
    // in that row.
    ASSERT_TRUE(t->addRow(Row(10)));
    const QStringList lines = MdbExport(Write(db), "Kinds");
    const QStringList expected{
        "B,Y,I,L,S,D,C,T,X,M",
        "1,255,-32768,-2147483648,1.5,3.141592653589793,12.3400,\"03/05/24 16:30:00\",\"Fe "
        "ka\",\"memo text\"",
        // mdbtools reads empty texts as Null; the row bytes keep them apart.
        "0,0,32767,2147483647,-0.25,1e+100,-7.0000,\"12/30/99 00:00:00\",,", "0,,,,,,,,,"};
    EXPECT_EQ(lines, expected);
}

// The user tables are listed in the order they were added, and the four MSys tables come first
// when system tables are included.
TEST_P(JetWriterFormats, TablesAndCatalogAreListed) {
    Database db(GetParam());
    for (const char* name : {"File", "Element", "Sample"})
        ASSERT_NE(db.addTable(name, {Col("Type", ColumnType::Text, 10)}), nullptr);
    const QString path = Write(db);
    EXPECT_EQ(MdbTables(path), (QStringList{"File", "Element", "Sample"}));
    EXPECT_EQ(MdbTables(path, true),
              (QStringList{"MSysObjects", "MSysACEs", "MSysQueries", "MSysRelationships", "File",
                           "Element", "Sample"}));
    const QStringList catalog = MdbExport(path, "MSysObjects");
    // A header plus eleven catalog rows; the sixth line, catalog[5], is the catalog's own entry,
    // named MSysObjects.
    ASSERT_EQ(catalog.size(), 12);
    EXPECT_TRUE(catalog[5].startsWith("2,251658241,\"MSysObjects\",1,"))
        << catalog[5].toStdString();
}

// The same text goes through a compressed Text column, an uncompressed one and a Memo; the Latin-1
// row runs in both formats, and the row outside Latin-1 runs only in Jet4.
TEST_P(JetWriterFormats, TextsInEachEncoding) {
    Database db(GetParam());
    Table* t = db.addTable("Names", {Col("Packed", ColumnType::Text, 40),
                                     Col("Wide", ColumnType::Text, 40, false),
                                     Col("Note", ColumnType::Memo, 0, true)});
    ASSERT_NE(t, nullptr);
    const QString latin = QString::fromUtf8("café naïve ÀÉÎ");
    const QString wide = QString::fromUtf8("Żółć 日本 Ωμέγα");
    ASSERT_TRUE(t->addRow({latin, latin, latin}));
    // mdb-export quotes fields, doubles embedded quotes and keeps tabs and newlines raw, so
    // "line\nbreak" ends up as two entries in the split list below.
    ASSERT_TRUE(t->addRow({"a,\"quoted\" text", "tab\there", "line\nbreak"}));
    if (jet4()) {
        ASSERT_TRUE(t->addRow({wide, wide, wide}));
    }
    const QStringList lines = MdbExport(Write(db), "Names");
    QStringList expected{"Packed,Wide,Note",
                         "\"" + latin + "\",\"" + latin + "\",\"" + latin + "\"",
                         "\"a,\"\"quoted\"\" text\",\"tab\there\",\"line", "break\""};
    if (jet4())
        expected << "\"" + wide + "\",\"" + wide + "\",\"" + wide + "\"";
    EXPECT_EQ(lines, expected);
}

// Memo lengths from 0 to 20000, for the test title's three storage cases: inline, one page and
// chained pages; character k of row i is 'a' + (7k + i) % 26, so a misplaced page shows up as a
// wrong letter.
TEST_P(JetWriterFormats, LongMemosInlineOnOnePageAndChained) {
    Database db(GetParam());
    Table* t = db.addTable("Notes", {Col("N", ColumnType::Long), Col("M", ColumnType::Memo)});
    ASSERT_NE(t, nullptr);
    const std::vector<int> lengths{0, 10, 300, 1500, 3000, 20000};
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        QString text;
        for (int k = 0; k < lengths[i]; ++k)
            text += QChar(u'a' + (k * 7 + static_cast<int>(i)) % 26);
        ASSERT_TRUE(t->addRow({static_cast<int>(i), text}));
    }
    const QStringList lines = MdbExport(Write(db), "Notes");
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(lengths.size() + 1));
    // Row 0 is skipped because its empty memo exports as an empty field, which the length formula
    // does not cover; line i + 1 holds row i because of the header.
    for (std::size_t i = 1; i < lengths.size(); ++i) {
        const QString line = lines[static_cast<qsizetype>(i + 1)];
        // "N,\"...\"": the text's length survives whichever page kind holds it.
        EXPECT_EQ(line.size(), QString::number(i).size() + 3 + lengths[i]) << i;
        // The next-to-last character is the memo's last letter; for i = 1 it is (7·9 + 1) % 26 =
        // 12, that is 'm'.
        EXPECT_EQ(line[line.size() - 2],
                  QChar(u'a' + (7 * (lengths[i] - 1) + static_cast<int>(i)) % 26));
    }
}

TEST_P(JetWriterFormats, ManyRowsOverManyPagesWithEitherUsageMap) {
    // The same 6000 rows are written once with each usage-map kind chosen in WriteOptions.
    for (const bool indirect : {false, true}) {
        Database db(GetParam());
        WriteOptions options;
        options.indirectUsageMaps = indirect;
        db.setOptions(options);
        Table* t =
            db.addTable("Counts", {Col("Row", ColumnType::Long), Col("On", ColumnType::Double),
                                   Col("Label", ColumnType::Text, 30)});
        ASSERT_NE(t, nullptr);
        const int rows = 6000;
        for (int r = 0; r < rows; ++r)
            ASSERT_TRUE(t->addRow({r, r * 0.5, QString("label %1").arg(r)}));
        const QStringList lines = MdbExport(Write(db), "Counts");
        ASSERT_EQ(lines.size(), rows + 1) << indirect;
        EXPECT_EQ(lines[1], "0,0,\"label 0\"");
        // For the last row, r = 5999, the expected line is 5999,2999.5,"label 5999"; %1 occurs
        // twice and both get 5999.
        EXPECT_EQ(lines[rows], QString("%1,%2,\"label %1\"").arg(rows - 1).arg((rows - 1) * 0.5));
    }
}

TEST_P(JetWriterFormats, TableBeyondOneDirectMapGetsTheIndirectKind) {
    Database db(GetParam());
    Table* t =
        db.addTable("Bulk", {Col("Row", ColumnType::Long), Col("Pad", ColumnType::Text, 200)});
    ASSERT_NE(t, nullptr);
    const QString pad(150, QChar(u'x'));
    // Each row carries a 150-character pad, so 14000 rows need more pages than one direct usage
    // map covers, per the note on this line.
    const int rows = 14000; // more pages than one direct map holds
    for (int r = 0; r < rows; ++r)
        ASSERT_TRUE(t->addRow({r, pad}));
    const QStringList lines = MdbExport(Write(db), "Bulk");
    ASSERT_EQ(lines.size(), rows + 1);
    EXPECT_TRUE(lines[rows].startsWith(QString::number(rows - 1) + ","));
}

TEST_P(JetWriterFormats, DeletedRowsAreSkippedAndOverflowRowsFollowed) {
    Database db(GetParam());
    Table* t = db.addTable("Rows", {Col("N", ColumnType::Long), Col("Name", ColumnType::Text, 20)});
    ASSERT_NE(t, nullptr);
    // Combined with the deleted rows added below, the read-back must show neither the deleted rows
    // nor any row twice.
    t->setOverflowEvery(4);
    QStringList expected{"N,Name"};
    // Rows with r % 5 == 2 (2, 7, …, 37) are written as deleted, so 32 of the 40 rows, plus the
    // header, are expected.
    for (int r = 0; r < 40; ++r) {
        if (r % 5 == 2) {
            ASSERT_TRUE(t->addDeletedRow({r, "gone"}));
        } else {
            ASSERT_TRUE(t->addRow({r, QString("row %1").arg(r)}));
            expected << QString("%1,\"row %1\"").arg(r);
        }
    }
    // libmdb 1.0 does not follow overflow pointers: it reads each relocated row
    // where it is stored, so only the set of rows can be compared.
    QStringList lines = MdbExport(Write(db), "Rows");
    lines.sort();
    // Both lists are sorted the same way, so the header needs no special place.
    expected.sort();
    EXPECT_EQ(lines, expected);
}

TEST_P(JetWriterFormats, WideRowsPastEach256ByteBoundary) {
    // Jet 3 rows longer than 256 bytes carry a jump table for their one-byte
    // offsets; nulls and empty texts between long ones move the boundaries.
    Database db(GetParam());
    Table* t =
        db.addTable("Wide", {Col("A", ColumnType::Text, 255), Col("B", ColumnType::Text, 255),
                             Col("C", ColumnType::Text, 255), Col("N", ColumnType::Long),
                             Col("D", ColumnType::Text, 255), Col("M", ColumnType::Memo)});
    ASSERT_NE(t, nullptr);
    QStringList expected{"A,B,C,N,D,M"};
    // Each inner vector gives lengths for A, B, C, D and M: -1 means null, 0 means an empty text;
    // row 0 alone adds up to 1220 text bytes and so crosses several 256-byte boundaries.
    const std::vector<std::vector<int>> lengths{
        {255, 255, 255, 255, 200}, {0, 255, -1, 250, 100}, {-1, -1, 255, 10, 255}, {3, 4, 5, 6, 7}};
    int n = 0;
    for (const auto& row : lengths) {
        Row values;
        QStringList fields;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Column i of row n repeats the letter 'a' + i + n; for example, B in row 1 is 255
            // copies of 'c'.
            const QString text(row[i] < 0 ? 0 : row[i], QChar(u'a' + static_cast<int>(i) + n));
            values.push_back(row[i] < 0 ? Value() : Value(text));
            // Nulls and empty texts both export as an empty field, since mdbtools reads empty
            // texts as Null.
            fields << (row[i] <= 0 ? QString() : "\"" + text + "\"");
        }
        // N gets the row index and is inserted at position 3, so values and fields line up with
        // the declared column order A, B, C, N, D, M.
        values.insert(values.begin() + 3, Value(n));
        fields.insert(3, QString::number(n));
        ASSERT_TRUE(t->addRow(values));
        expected << fields.join(u',');
        ++n;
    }
    EXPECT_EQ(MdbExport(Write(db), "Wide"), expected);
}

// With columnDefinitionsByName set, the columns must still export in their declared order, Zulu,
// Alpha, Mike, and not sorted by name.
TEST_P(JetWriterFormats, ColumnDefinitionsInNameOrderKeepColumnNumbers) {
    Database db(GetParam());
    WriteOptions options;
    options.columnDefinitionsByName = true;
    db.setOptions(options);
    Table* t =
        db.addTable("Mixed", {Col("Zulu", ColumnType::Text, 5), Col("Alpha", ColumnType::Long),
                              Col("Mike", ColumnType::Memo)});
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->addRow({"z", 1, "m"}));
    EXPECT_EQ(MdbExport(Write(db), "Mixed"), (QStringList{"Zulu,Alpha,Mike", "\"z\",1,\"m\""}));
}

INSTANTIATE_TEST_SUITE_P(Jet, JetWriterFormats, ::testing::Values(JetFormat::Jet3, JetFormat::Jet4),
                         [](const auto& param) {
                             return std::string(param.param == JetFormat::Jet4 ? "Jet4" : "Jet3");
                         });

// addTable returns nullptr for an empty name, no columns, column names that differ only in case, a
// Text length of 256, a name starting with MSys, and a table name that differs only in case from
// "T".
TEST(JetWriterRejects, ValuesAndDefinitionsThatDoNotFit) {
    Database db(JetFormat::Jet4);
    EXPECT_EQ(db.addTable("", {Col("A", ColumnType::Long)}), nullptr);
    EXPECT_EQ(db.addTable("NoColumns", {}), nullptr);
    EXPECT_EQ(db.addTable("Dup", {Col("A", ColumnType::Long), Col("a", ColumnType::Long)}),
              nullptr);
    EXPECT_EQ(db.addTable("Long", {Col("A", ColumnType::Text, 256)}), nullptr);
    EXPECT_EQ(db.addTable("MSysMine", {Col("A", ColumnType::Long)}), nullptr);
    Table* t = db.addTable("T", {Col("Y", ColumnType::Byte), Col("I", ColumnType::Integer),
                                 Col("X", ColumnType::Text, 3)});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(db.addTable("t", {Col("A", ColumnType::Long)}), nullptr);

    struct Case {
        const char* what;
        Row row;
    };
    // Each row breaks one rule: Byte outside 0..255, Integer outside -32768..32767, a fraction for
    // Integer, four characters for a Text of length 3, a number for Text, or two values for three
    // columns.
    const std::vector<Case> cases{{"byte too big", {256, 0, "a"}},
                                  {"byte negative", {-1, 0, "a"}},
                                  {"integer too big", {0, 32768, "a"}},
                                  {"fraction for integer", {0, 1.5, "a"}},
                                  {"text too long", {0, 0, "abcd"}},
                                  {"number for text", {0, 0, 5}},
                                  {"too few values", {0, 0}}};
    for (const Case& c : cases) {
        EXPECT_FALSE(t->addRow(c.row)) << c.what;
        EXPECT_FALSE(t->error().isEmpty()) << c.what;
    }
    // Rejected rows leave nothing behind, and the boundary values 255, -32768 and a three-letter
    // text are then accepted.
    EXPECT_EQ(t->rowCount(), 0);
    EXPECT_TRUE(t->addRow({255, -32768, "abc"}));
}

// Two separate builds of the same content must match byte for byte; the size is a whole number of
// 4096-byte units, and "Standard Jet DB" starts at byte 4.
TEST(JetWriterBytes, SameContentGivesSameBytes) {
    const auto make = [] {
        Database db(JetFormat::Jet4);
        Table* t = db.addTable("T", {Col("A", ColumnType::Long)});
        t->addRow({1});
        return db.toBytes();
    };
    const QByteArray a = make();
    EXPECT_EQ(a.size() % 4096, 0);
    EXPECT_EQ(a, make());
    EXPECT_EQ(a.mid(4, 15), QByteArray("Standard Jet DB"));
}

} // namespace
