// Databases made by the project's writer read back field by field, in both
// formats: every column type, Null, empty and Unicode texts, long memos,
// tables over many pages, deleted and overflow rows.
#include "JetTestSupport.h"
#include "platform/Windows1252.h"

#include <cmath>

namespace {

using jetwriter::Column;
using WType = jetwriter::ColumnType;
using WValue = jetwriter::Value;

// Covers one column per writer type. Names are mixed case so that the uppercase lookups below test
// case-insensitive field names.
std::vector<Column> allTypeColumns() {
    return {{QStringLiteral("Flag"), WType::Boolean, 0, true},
            {QStringLiteral("Small"), WType::Byte, 0, true},
            {QStringLiteral("Int"), WType::Integer, 0, true},
            {QStringLiteral("Lng"), WType::Long, 0, true},
            {QStringLiteral("Money"), WType::Currency, 0, true},
            {QStringLiteral("Sgl"), WType::Single, 0, true},
            {QStringLiteral("Dbl"), WType::Double, 0, true},
            {QStringLiteral("When"), WType::DateTime, 0, true},
            {QStringLiteral("Txt"), WType::Text, 80, true},
            {QStringLiteral("Wide"), WType::Text, 80, false},
            {QStringLiteral("Note"), WType::Memo, 0, true}};
}

// Returns piece joined times times, or empty text when times is zero or less.
QString repeated(const QString& piece, int times) {
    QString out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Texts that exist in both formats (Jet 3 holds Windows-1252 only).
QString accented(jetwriter::JetFormat format) {
    // Jet 3 gets only Windows-1252 characters; Jet 4 adds Greek, a dash and CJK.
    return format == jetwriter::JetFormat::Jet3 ? QStringLiteral("Äöü ß € œ Ÿ")
                                                : QStringLiteral("Kα Ωμέγα – 日本語 Äöü €");
}

// Row 0 holds the lowest values of each integer and currency type, and row 1 the highest, plus
// accented text. Row 2 is Null in every column but Flag. Row 3 holds zeros and empty texts. Row 4
// holds tiny reals, an 80-character text that fills its column, and a memo of 900 accented lines.
// Row 5 holds a 30000-character memo.
std::vector<jetwriter::Row> allTypeRows(jetwriter::JetFormat format) {
    const QString unicode = accented(format);
    return {
        {true, 0, -32768, std::int64_t(-2147483647) - 1, WValue::currency(-922337203685477), 1.5,
         -1e300, WValue::oleDate(36526.5), QStringLiteral("plain"), QStringLiteral("wide"),
         QStringLiteral("short memo")},
        {false, 255, 32767, std::int64_t(2147483647), WValue::currency(123456), 15.1,
         3.141592653589793, WValue::oleDate(-1.25), unicode, unicode, unicode},
        {false, WValue(), WValue(), WValue(), WValue(), WValue(), WValue(), WValue(), WValue(),
         WValue(), WValue()},
        {true, 7, 0, 0, WValue::currency(0), 0.0, 0.0, WValue::oleDate(0.0), QString(), QString(),
         QString()},
        {true, 1, 1, 1, WValue::currency(1), 1e-30, 1e-300, WValue::oleDate(2958465.99),
         repeated(QStringLiteral("x"), 80), repeated(QStringLiteral("\t\n\\\"'"), 16),
         repeated(unicode + QStringLiteral("\n"), 900)},
        {false, 2, 2, 2, WValue::currency(2), 2.0, 2.0, WValue::oleDate(2.0), QStringLiteral("a"),
         QStringLiteral("b"), repeated(QStringLiteral("0123456789"), 3000)},
    };
}

// Booleans are checked before Null because row 2 keeps Flag false. A true Boolean reads as -1 and
// a false one as 0. Currency is the writer's integer over 10000, so 123456 reads as 12.3456.
// Single values are compared after rounding both sides to float; dates and doubles must match
// exactly.
void expectSame(const jet::Value& got, const WValue& want, WType type, const std::string& where) {
    SCOPED_TRACE(where);
    if (type == WType::Boolean) {
        ASSERT_TRUE(got.isNumber());
        EXPECT_EQ(got.number, want.integer() ? -1.0 : 0.0);
        return;
    }
    if (want.isNull()) {
        EXPECT_TRUE(got.isNull());
        return;
    }
    switch (want.kind()) {
    case WValue::Kind::Text:
        ASSERT_TRUE(got.isText());
        EXPECT_EQ(got.text.toStdString(), want.text().toStdString());
        return;
    case WValue::Kind::Integer:
        ASSERT_TRUE(got.isNumber());
        EXPECT_EQ(got.number, static_cast<double>(want.integer()));
        return;
    case WValue::Kind::Currency:
        ASSERT_TRUE(got.isNumber());
        EXPECT_EQ(got.number, static_cast<double>(want.integer()) / 10000.0);
        return;
    case WValue::Kind::Date:
    case WValue::Kind::Real:
        ASSERT_TRUE(got.isNumber());
        if (type == WType::Single)
            EXPECT_EQ(static_cast<float>(got.number), static_cast<float>(want.real()));
        else
            EXPECT_EQ(got.number, want.real());
        return;
    default:
        FAIL() << "unexpected writer value kind";
    }
}

class JetReadBack : public ::testing::TestWithParam<jetwriter::JetFormat> {
protected:
    QTemporaryDir dir;
};

TEST_P(JetReadBack, EveryColumnTypeNullsEmptyTextsUnicodeAndLongMemos) {
    // Once with plain pages, once with every page masked under a page key.
    for (const std::uint32_t key : {0u, 0x5EC0A7E1u}) {
        SCOPED_TRACE("database key " + std::to_string(key));
        jetwriter::Database db(GetParam());
        jetwriter::WriteOptions options;
        options.databaseKey = key;
        db.setOptions(options);
        const auto columns = allTypeColumns();
        auto* table = db.addTable(QStringLiteral("AllTypes"), columns);
        ASSERT_NE(table, nullptr) << db.error().toStdString();
        const auto rows = allTypeRows(GetParam());
        for (const auto& row : rows)
            ASSERT_TRUE(table->addRow(row)) << table->error().toStdString();
        auto reader = jettest::openOrFail(
            jettest::writeFixture(dir, db, QStringLiteral("key%1.mdb").arg(key)));
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->format(),
                  GetParam() == jetwriter::JetFormat::Jet3 ? jet::Format::Jet3 : jet::Format::Jet4);

        // The lowercase table name and the uppercase field names both resolve, while fieldNames
        // keeps the writer's spelling and order.
        auto set = reader->openTable(QStringLiteral("alltypes"));
        QStringList names;
        for (const auto& column : columns)
            names << column.name;
        EXPECT_EQ(set->fieldNames(), names);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            ASSERT_FALSE(set->eof()) << "row " << r;
            for (std::size_t c = 0; c < columns.size(); ++c)
                expectSame(set->field(columns[c].name.toUpper()), rows[r][c], columns[c].type,
                           "row " + std::to_string(r) + " column " + columns[c].name.toStdString());
            set->moveNext();
        }
        EXPECT_TRUE(set->eof());
    }
}

// Two hundred long column names force the table definition across several pages. First, second,
// middle and last columns are checked with lowercase names.
TEST_P(JetReadBack, DefinitionOverSeveralPagesKeepsEveryColumn) {
    jetwriter::Database db(GetParam());
    std::vector<Column> columns;
    QStringList names;
    jetwriter::Row row;
    for (int i = 0; i < 200; ++i) {
        const QString name =
            QStringLiteral("Column %1 of a table whose definition fills several pages").arg(i);
        columns.push_back({name, WType::Long, 0, true});
        names << name;
        row.push_back(i * 7);
    }
    auto* table = db.addTable(QStringLiteral("Wide"), columns);
    ASSERT_NE(table, nullptr) << db.error().toStdString();
    ASSERT_TRUE(table->addRow(row)) << table->error().toStdString();
    auto reader = jettest::openOrFail(jettest::writeFixture(dir, db));
    ASSERT_TRUE(reader);
    auto set = reader->openTable(QStringLiteral("Wide"));
    EXPECT_EQ(set->fieldNames(), names);
    for (int i : {0, 1, 99, 198, 199})
        EXPECT_EQ(set->field(names[i].toLower()).number, i * 7) << i;
    set->moveNext();
    EXPECT_TRUE(set->eof());
}

// 6000 rows, with every i where i % 5 == 3 deleted, leave 4800 to read. They must come back in
// insertion order, skipping deleted rows and following the writer's overflow rows. More than 20
// pages read shows the table really spans pages.
TEST_P(JetReadBack, ManyPagesDeletedAndOverflowRowsInStorageOrder) {
    jetwriter::Database db(GetParam());
    auto* table =
        db.addTable(QStringLiteral("Big"), {{QStringLiteral("N"), WType::Long, 0, true},
                                            {QStringLiteral("Label"), WType::Text, 60, true}});
    ASSERT_NE(table, nullptr);
    table->setOverflowEvery(7);
    std::vector<int> expected;
    for (int i = 0; i < 6000; ++i) {
        const jetwriter::Row row{i, QStringLiteral("row %1 of the big table").arg(i)};
        if (i % 5 == 3) {
            ASSERT_TRUE(table->addDeletedRow(row));
        } else {
            ASSERT_TRUE(table->addRow(row)) << table->error().toStdString();
            expected.push_back(i);
        }
    }
    auto reader = jettest::openOrFail(jettest::writeFixture(dir, db));
    ASSERT_TRUE(reader);
    auto set = reader->openTable(QStringLiteral("Big"));
    std::size_t n = 0;
    for (; !set->eof(); set->moveNext(), ++n) {
        ASSERT_LT(n, expected.size());
        ASSERT_EQ(set->field(QStringLiteral("N")).number, expected[n]);
        ASSERT_EQ(set->field(QStringLiteral("Label")).text,
                  QStringLiteral("row %1 of the big table").arg(expected[n]));
    }
    EXPECT_EQ(n, expected.size());
    EXPECT_GT(reader->ioStats().pagesRead, 20u);
}

// User tables come back in the order they were added, not sorted. The system catalog MSysObjects
// is flagged as system.
TEST_P(JetReadBack, TableListInCatalogOrderWithSystemFlag) {
    jetwriter::Database db(GetParam());
    for (const char* name : {"Zeta", "File", "alpha", "Données"})
        ASSERT_NE(
            db.addTable(QString::fromUtf8(name), {{QStringLiteral("A"), WType::Long, 0, true}}),
            nullptr);
    auto reader = jettest::openOrFail(jettest::writeFixture(dir, db));
    ASSERT_TRUE(reader);
    QStringList user;
    bool sawCatalog = false;
    for (const auto& table : reader->tables()) {
        if (table.system)
            sawCatalog = sawCatalog || table.name == QLatin1String("MSysObjects");
        else
            user << table.name;
    }
    EXPECT_TRUE(sawCatalog);
    EXPECT_EQ(user, (QStringList{QStringLiteral("Zeta"), QStringLiteral("File"),
                                 QStringLiteral("alpha"), QString::fromUtf8("Données")}));
}

// A field read on an empty table reports no current record for an existing column and item not
// found for an unknown one.
TEST_P(JetReadBack, EmptyTableIsAtEndOfFileAtOnce) {
    jetwriter::Database db(GetParam());
    ASSERT_NE(db.addTable(QStringLiteral("Empty"), {{QStringLiteral("A"), WType::Text, 10, true}}),
              nullptr);
    auto reader = jettest::openOrFail(jettest::writeFixture(dir, db));
    ASSERT_TRUE(reader);
    auto set = reader->openTable(QStringLiteral("Empty"));
    EXPECT_TRUE(set->eof());
    EXPECT_EQ(jettest::errorOf([&] { set->field(QStringLiteral("A")); }), jet::ErrNoCurrentRecord);
    EXPECT_EQ(jettest::errorOf([&] { set->field(QStringLiteral("B")); }), jet::ErrItemNotFound);
}

// The writer's code page and the reader's are separate tables: a character
// either one maps wrongly comes back as another one.
TEST(JetReadBackCodePage, EveryWindows1252CharacterOfJet3ReadsBack) {
    // Byte 0 is skipped; bytes 1 to 255 give every character of the reader's table, written as one
    // Jet 3 memo and compared whole.
    QString every;
    for (unsigned byte = 1; byte < 256; ++byte)
        every += QChar(platform::windows1252Char(static_cast<std::uint8_t>(byte)));
    jetwriter::Database db(jetwriter::JetFormat::Jet3);
    auto* table =
        db.addTable(QStringLiteral("T"), {{QStringLiteral("Note"), WType::Memo, 0, true}});
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->addRow({every})) << table->error().toStdString();
    QTemporaryDir dir;
    auto reader = jettest::openOrFail(jettest::writeFixture(dir, db));
    ASSERT_TRUE(reader);
    auto set = reader->openTable(QStringLiteral("T"));
    ASSERT_FALSE(set->eof());
    EXPECT_EQ(set->field(QStringLiteral("Note")).text, every);
}

// Runs each JetReadBack test once per format, with Jet3 or Jet4 as the name suffix.
INSTANTIATE_TEST_SUITE_P(Formats, JetReadBack,
                         ::testing::Values(jetwriter::JetFormat::Jet3, jetwriter::JetFormat::Jet4),
                         [](const auto& param) {
                             return param.param == jetwriter::JetFormat::Jet3 ? "Jet3" : "Jet4";
                         });

} // namespace
