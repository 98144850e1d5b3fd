// One damage per place where the reader decides that a page is damaged: the
// field at its offset is overwritten in a good database, and reading the
// table must fail with the engine's "damaged database" number and a text
// naming the table and the page. A reader that returned values instead (the
// random damaged-copies test accepts that) fails here. Each case names the
// section of src/platform/jet/FORMAT.md that describes the damaged field.
//
// The places are found in the written file by walking it with this test's own
// offsets, independently of the reader's table (JetFormat.h):
//   table definition (first page, §3.1, §3.2): next page at 4, column count
//     at 0x2D (Jet 3: 0x19), real index count at 0x33 (0x1F), used-pages row
//     pointer at 0x37 (0x23);
//   data page (§4): type 0x01 at 0, owning definition at 4, row count at 12
//     (8), row offsets from 14 (10), 0x4000 marks an overflow pointer row;
//   Jet 4 row (§5.1, §5.2): column count (2 bytes) first; at its end the null
//     mask, before it the variable column count (2 bytes) and the offsets in
//     reverse (Jet 3, §5.3: one byte each);
//   long value field (§7): length with flags (0x40000000 one page), row
//     pointer; a long value part starts with the pointer to the next part.
#include "JetTestSupport.h"

#include <QFile>
#include <QProcess>

#include <functional>
#include <optional>

namespace {

using jetwriter::JetFormat;

constexpr std::uint32_t kNoPage = 0xFFFFFFFFu;
constexpr int kMediumNote = 400;  // characters: one long value page
constexpr int kLongNote = 2500;   // characters: a chain of pages
constexpr int kWideColumns = 120; // a definition over several pages

jetwriter::Column column(const QString& name, jetwriter::ColumnType type, int length = 50) {
    jetwriter::Column c;
    c.name = name;
    c.type = type;
    c.length = length;
    c.compressed = false;
    return c;
}

// File (1 column), Element (4), Sample (5 columns, overflow rows, inline, one-page and
// chained memos) and Wide (a definition over several pages).
QByteArray fixture(JetFormat format, bool indirectMaps) {
    using jetwriter::ColumnType;
    jetwriter::Database db(format);
    jetwriter::WriteOptions options;
    options.memoInlineLimit = 16;
    options.indirectUsageMaps = indirectMaps;
    db.setOptions(options);
    db.addTable(QStringLiteral("File"), {column(QStringLiteral("Type"), ColumnType::Text, 10)})
        ->addRow({QStringLiteral("PROBE")});
    db.addTable(QStringLiteral("Element"), {column(QStringLiteral("Symbol"), ColumnType::Text, 2),
                                            column(QStringLiteral("Xray"), ColumnType::Text, 2),
                                            column(QStringLiteral("Motor"), ColumnType::Integer),
                                            column(QStringLiteral("Crystal"), ColumnType::Text, 6)})
        ->addRow({QStringLiteral("Fe"), QStringLiteral("ka"), 1, QStringLiteral("LIF")});
    jetwriter::Table* sample = db.addTable(QStringLiteral("Sample"),
                                           {column(QStringLiteral("Numbers"), ColumnType::Integer),
                                            column(QStringLiteral("Types"), ColumnType::Integer),
                                            column(QStringLiteral("Names"), ColumnType::Text, 80),
                                            column(QStringLiteral("Kilovolts"), ColumnType::Single),
                                            column(QStringLiteral("Notes"), ColumnType::Memo)});
    sample->setOverflowEvery(5);
    for (int i = 0; i < 30; ++i) {
        const jetwriter::Value note = i == 3       ? jetwriter::Value(QString(kMediumNote, u'm'))
                                      : i == 4     ? jetwriter::Value(QString(kLongNote, u'l'))
                                      : i % 2 == 0 ? jetwriter::Value(QStringLiteral("short"))
                                                   : jetwriter::Value();
        EXPECT_TRUE(sample->addRow({i, 1 + i % 3, QStringLiteral("Sample %1").arg(i), 15.0, note}))
            << sample->error().toStdString();
    }
    std::vector<jetwriter::Column> wideColumns;
    jetwriter::Row wideRow;
    for (int i = 0; i < kWideColumns; ++i) {
        wideColumns.push_back(
            column(QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')), ColumnType::Long));
        wideRow.push_back(jetwriter::Value(i));
    }
    db.addTable(QStringLiteral("Wide"), wideColumns)->addRow(wideRow);
    const QByteArray bytes = db.toBytes();
    EXPECT_FALSE(bytes.isEmpty()) << db.error().toStdString();
    return bytes;
}

// The file's bytes with the places the damages aim at.
class Places {
public:
    Places(QByteArray& bytes, JetFormat format)
        : b_(bytes), jet4_(format == JetFormat::Jet4), pageSize_(jet4_ ? 4096 : 2048) {
        for (std::uint32_t p = 3; p < pageCount(); ++p) {
            if (type(p) == 0x02 && u16(p, at(0x2D, 0x19)) == 5 && sampleDefinition == 0)
                sampleDefinition = p;
            if (type(p) == 0x02 && u16(p, at(0x2D, 0x19)) == kWideColumns)
                wideDefinition = p;
        }
        EXPECT_NE(sampleDefinition, 0u);
        EXPECT_NE(wideDefinition, 0u);
        wideSecond = u32(wideDefinition, 4);
        EXPECT_NE(wideSecond, 0u);
        const std::uint32_t used = u32(sampleDefinition, at(0x37, 0x23));
        mapPage = used >> 8;
        mapRow = used & 0xFFu;
        for (std::uint32_t p = 3; p < pageCount(); ++p)
            if (type(p) == 0x01 && u32(p, 4) == sampleDefinition) {
                firstDataPage = p;
                break;
            }
        EXPECT_NE(firstDataPage, 0u);
        for (unsigned r = 0; r < rowCount(firstDataPage); ++r) {
            const unsigned entry = u16(firstDataPage, rowTable() + 2 * r);
            if ((entry & 0xC000u) == 0 && !plainRow)
                plainRow = r;
            if ((entry & 0x4000u) != 0 && !pointerRow)
                pointerRow = r;
        }
        EXPECT_TRUE(plainRow && pointerRow);
        const unsigned unit = jet4_ ? 2 : 1;
        mediumField = find(0x40000000u | (kMediumNote * unit));
        longField = find(kLongNote * unit);
        EXPECT_TRUE(mediumField && longField);
    }

    std::uint32_t pageCount() const {
        return static_cast<std::uint32_t>(static_cast<std::size_t>(b_.size()) / pageSize_);
    }
    std::size_t at(std::size_t jet4Offset, std::size_t jet3Offset) const {
        return jet4_ ? jet4Offset : jet3Offset;
    }
    std::size_t rowTable() const { return at(14, 10); }
    std::size_t rowCountAt() const { return at(12, 8); }
    unsigned type(std::uint32_t page) const { return u8(page, 0); }
    unsigned rowCount(std::uint32_t page) const { return u16(page, rowCountAt()); }

    // Offset of row `row` of `page` within the page, and its length.
    std::size_t rowStart(std::uint32_t page, unsigned row) const {
        return u16(page, rowTable() + 2 * row) & 0x1FFFu;
    }
    std::size_t rowLength(std::uint32_t page, unsigned row) const {
        const std::size_t end =
            row == 0 ? pageSize_ : (u16(page, rowTable() + 2 * (row - 1)) & 0x1FFFu);
        return end - rowStart(page, row);
    }

    unsigned u8(std::uint32_t page, std::size_t offset) const {
        return static_cast<std::uint8_t>(b_[index(page, offset)]);
    }
    unsigned u16(std::uint32_t page, std::size_t offset) const {
        return u8(page, offset) | (u8(page, offset + 1) << 8);
    }
    std::uint32_t u32(std::uint32_t page, std::size_t offset) const {
        return u16(page, offset) | (static_cast<std::uint32_t>(u16(page, offset + 2)) << 16);
    }
    void set8(std::uint32_t page, std::size_t offset, unsigned value) {
        b_[index(page, offset)] = static_cast<char>(value & 0xFFu);
    }
    void set16(std::uint32_t page, std::size_t offset, unsigned value) {
        set8(page, offset, value);
        set8(page, offset + 1, value >> 8);
    }
    void set32(std::uint32_t page, std::size_t offset, std::uint32_t value) {
        set16(page, offset, value & 0xFFFFu);
        set16(page, offset + 2, value >> 16);
    }

    bool jet4() const { return jet4_; }
    std::size_t pageSize() const { return pageSize_; }
    QByteArray& bytes() { return b_; }

    std::uint32_t sampleDefinition = 0, wideDefinition = 0, wideSecond = 0;
    std::uint32_t mapPage = 0, mapRow = 0, firstDataPage = 0;
    std::optional<unsigned> plainRow, pointerRow;
    // A long value field: its page and offset in the page.
    struct Field {
        std::uint32_t page;
        std::size_t offset;
    };
    std::optional<Field> mediumField, longField;

private:
    qsizetype index(std::uint32_t page, std::size_t offset) const {
        return static_cast<qsizetype>(std::size_t(page) * pageSize_ + offset);
    }
    // The long value field whose first word is `header`: on a page of the
    // Sample table, followed by a pointer to a long value page and a zero.
    std::optional<Field> find(std::uint32_t header) const {
        for (std::uint32_t p = 3; p < pageCount(); ++p) {
            if (type(p) != 0x01 || u32(p, 4) != sampleDefinition)
                continue;
            for (std::size_t o = rowTable(); o + 12 <= pageSize_; ++o)
                if (u32(p, o) == header && (u32(p, o + 4) >> 8) < pageCount() &&
                    type(u32(p, o + 4) >> 8) == 0x01 && u32(p, o + 8) == 0)
                    return Field{p, o};
        }
        return std::nullopt;
    }

    QByteArray& b_;
    bool jet4_;
    std::size_t pageSize_;
};

// A damage returns the page it expects the text to name (kNoPage: none).
using Damage = std::function<std::uint32_t(Places&)>;

struct DamageCase {
    const char* name;
    const char* section; // of src/platform/jet/FORMAT.md: the damaged field
    const char* table;   // read after the damage; "MSysObjects": the open fails
    bool indirectMaps;
    bool jet3Too; // the damage has the same meaning in Jet 3 rows
    Damage damage;
};

std::uint32_t overflowPointer(Places& f) {
    return f.u32(f.firstDataPage, f.rowStart(f.firstDataPage, *f.pointerRow));
}
void setOverflowPointer(Places& f, std::uint32_t pointer) {
    f.set32(f.firstDataPage, f.rowStart(f.firstDataPage, *f.pointerRow), pointer);
}
// Offsets within the plain row of its variable column count and null mask.
std::size_t plainRowAt(Places& f) {
    return f.rowStart(f.firstDataPage, *f.plainRow);
}
std::size_t varCountAt(Places& f) {
    const std::size_t end = plainRowAt(f) + f.rowLength(f.firstDataPage, *f.plainRow);
    return end - 1 /* null mask of 5 columns */ - (f.jet4() ? 2 : 1);
}
// The first part of the chained long value: its page and row.
std::pair<std::uint32_t, unsigned> firstLongPart(Places& f) {
    const std::uint32_t pointer = f.u32(f.longField->page, f.longField->offset + 4);
    return {pointer >> 8, pointer & 0xFFu};
}

const DamageCase kDamages[] = {
    // Header and system catalog: the open fails.
    {"HeaderCutShort", "§1.2", "MSysObjects", false, true,
     [](Places& f) {
         f.bytes().truncate(0x40);
         return 0u;
     }},
    {"FileOfTwoPages", "§2.1", "MSysObjects", false, true,
     [](Places& f) {
         f.bytes().truncate(static_cast<qsizetype>(2 * f.pageSize()));
         return kNoPage;
     }},
    {"CatalogDefinitionType", "§2.2, §8", "MSysObjects", false, true,
     [](Places& f) {
         f.set8(2, 0, 0x01);
         return 2u;
     }},
    {"CatalogWithoutIdColumn", "§3.4, §8", "MSysObjects", false, true,
     [](Places& f) {
         // The column name "Id" after its length, in the format's encoding.
         const char jet4Id[] = {4, 0, 'I', 0, 'd', 0};
         const char jet3Id[] = {2, 'I', 'd'};
         const QByteArray id =
             f.jet4() ? QByteArray(jet4Id, sizeof jet4Id) : QByteArray(jet3Id, sizeof jet3Id);
         const qsizetype at = f.bytes().indexOf(id, static_cast<qsizetype>(2 * f.pageSize()));
         EXPECT_TRUE(at > 0 && at < static_cast<qsizetype>(3 * f.pageSize()));
         if (at > 0)
             f.bytes()[at + (f.jet4() ? 2 : 1)] = 'X';
         return 2u;
     }},
    // Table definition.
    {"DefinitionType", "§3.1", "Wide", false, true,
     [](Places& f) {
         f.set8(f.wideDefinition, 0, 0x01);
         return f.wideDefinition;
     }},
    {"DefinitionNextPageBeyondFile", "§3.1", "Wide", false, true,
     [](Places& f) {
         f.set32(f.wideDefinition, 4, 0x00FFFFFFu);
         return f.wideDefinition;
     }},
    {"DefinitionChainPointsToItself", "§3.1", "Wide", false, true,
     [](Places& f) {
         f.set32(f.wideSecond, 4, f.wideSecond);
         return f.wideSecond;
     }},
    {"DefinitionSecondPageType", "§3.1", "Wide", false, true,
     [](Places& f) {
         f.set8(f.wideSecond, 0, 0x01);
         return f.wideSecond;
     }},
    {"ColumnCountFFFF", "§3.2", "Sample", false, true,
     [](Places& f) {
         f.set16(f.sampleDefinition, f.at(0x2D, 0x19), 0xFFFF);
         return f.sampleDefinition;
     }},
    {"IndexCountHuge", "§3.2, §3.3", "Sample", false, true,
     [](Places& f) {
         f.set32(f.sampleDefinition, f.at(0x33, 0x1F), 0x00FFFFFFu);
         return f.sampleDefinition;
     }},
    {"UsedPagesPointerBeyondFile", "§3.2, §2.3", "Sample", false, true,
     [](Places& f) {
         f.set32(f.sampleDefinition, f.at(0x37, 0x23), 0xFFFFFF00u);
         return f.sampleDefinition;
     }},
    // Usage map.
    {"UsedPagesRowBeyondRowTable", "§6.1, §4.2", "Sample", false, true,
     [](Places& f) {
         f.set8(f.sampleDefinition, f.at(0x37, 0x23), 0xFE);
         return f.mapPage;
     }},
    {"UsageMapRowOffsetInsideRowTable", "§4.2", "Sample", false, true,
     [](Places& f) {
         f.set16(f.mapPage, f.rowTable() + 2 * f.mapRow, 0x0002);
         return f.mapPage;
     }},
    {"UsageMapType", "§6.1", "Sample", false, true,
     [](Places& f) {
         f.set8(f.mapPage, f.rowStart(f.mapPage, f.mapRow), 0x07);
         return f.mapPage;
     }},
    {"UsageMapPageType", "§6.3", "Sample", true, true,
     [](Places& f) {
         const std::size_t row = f.rowStart(f.mapPage, f.mapRow);
         std::uint32_t mapPage = 0;
         for (std::size_t k = 0; mapPage == 0; ++k)
             mapPage = f.u32(f.mapPage, row + 1 + 4 * k);
         f.set8(mapPage, 0, 0x01);
         return mapPage;
     }},
    {"UsageMapPagePointerBeyondFile", "§6.3", "Sample", true, true,
     [](Places& f) {
         f.set32(f.mapPage, f.rowStart(f.mapPage, f.mapRow) + 1, 0x00FFFFFFu);
         return f.mapPage;
     }},
    // Data page and row.
    {"RowCountFFFF", "§4.1", "Sample", false, true,
     [](Places& f) {
         f.set16(f.firstDataPage, f.rowCountAt(), 0xFFFF);
         return f.firstDataPage;
     }},
    {"RowColumnCountFFFF", "§5.1", "Sample", false, false,
     [](Places& f) {
         f.set16(f.firstDataPage, plainRowAt(f), 0xFFFF);
         return f.firstDataPage;
     }},
    {"VariableColumnCountFFFF", "§5.2, §5.3", "Sample", false, true,
     [](Places& f) {
         if (f.jet4())
             f.set16(f.firstDataPage, varCountAt(f), 0xFFFF);
         else
             f.set8(f.firstDataPage, varCountAt(f), 0xFF);
         return f.firstDataPage;
     }},
    {"VariableColumnOffsetOutOfRow", "§5.2, §5.3", "Sample", false, true,
     [](Places& f) {
         if (f.jet4())
             f.set16(f.firstDataPage, varCountAt(f) - 2, 0xFFFF);
         else
             f.set8(f.firstDataPage, varCountAt(f) - 1, 0xFF);
         return f.firstDataPage;
     }},
    // Overflow rows.
    {"OverflowPointerBeyondFile", "§4.3", "Sample", false, true,
     [](Places& f) {
         setOverflowPointer(f, 0xFFFFFF00u);
         return f.firstDataPage;
     }},
    {"OverflowPointerToItself", "§4.3", "Sample", false, true,
     [](Places& f) {
         setOverflowPointer(f, (f.firstDataPage << 8) | *f.pointerRow);
         return f.firstDataPage;
     }},
    {"OverflowPointerToDefinition", "§4.3", "Sample", false, true,
     [](Places& f) {
         setOverflowPointer(f, f.sampleDefinition << 8);
         return f.sampleDefinition;
     }},
    {"OverflowRowBeyondRowTable", "§4.3, §4.2", "Sample", false, true,
     [](Places& f) {
         setOverflowPointer(f, (overflowPointer(f) & 0xFFFFFF00u) | 0xFEu);
         return f.firstDataPage;
     }},
    // Long values.
    {"LongValueLength", "§7.1", "Sample", false, true,
     [](Places& f) {
         f.set32(f.mediumField->page, f.mediumField->offset, 0x7FFFFFFFu);
         return f.mediumField->page;
     }},
    {"LongValuePointerBeyondFile", "§7.3", "Sample", false, true,
     [](Places& f) {
         f.set32(f.mediumField->page, f.mediumField->offset + 4, 0xFFFFFF00u);
         return f.mediumField->page;
     }},
    {"LongValuePointerToDefinition", "§7.3", "Sample", false, true,
     [](Places& f) {
         f.set32(f.mediumField->page, f.mediumField->offset + 4, f.sampleDefinition << 8);
         return f.sampleDefinition;
     }},
    {"LongValueRowBeyondRowTable", "§7.3, §4.2", "Sample", false, true,
     [](Places& f) {
         f.set8(f.mediumField->page, f.mediumField->offset + 4, 0xFE);
         return f.u32(f.mediumField->page, f.mediumField->offset + 4) >> 8;
     }},
    {"LongValueChainPointsToItself", "§7.4", "Sample", false, true,
     [](Places& f) {
         const auto [page, row] = firstLongPart(f);
         f.set32(page, f.rowStart(page, row), (page << 8) | row);
         return page;
     }},
    {"LongValueChainEndsEarly", "§7.4", "Sample", false, true,
     [](Places& f) {
         const auto [page, row] = firstLongPart(f);
         f.set32(page, f.rowStart(page, row), 0);
         return page;
     }},
    {"LongValuePartOfFourBytes", "§7.4", "Sample", false, true,
     [](Places& f) {
         const auto [page, row] = firstLongPart(f);
         const std::size_t end = f.rowStart(page, row) + f.rowLength(page, row);
         f.set16(page, f.rowTable() + 2 * row, static_cast<unsigned>(end - 4));
         return page;
     }},
};

struct DamageParam {
    const DamageCase* row;
    JetFormat format;
};

std::string paramName(const ::testing::TestParamInfo<DamageParam>& info) {
    return std::string(info.param.row->name) +
           (info.param.format == JetFormat::Jet4 ? "_Jet4" : "_Jet3");
}

std::vector<DamageParam> allDamages() {
    std::vector<DamageParam> params;
    for (const DamageCase& row : kDamages) {
        params.push_back({&row, JetFormat::Jet4});
        if (row.jet3Too)
            params.push_back({&row, JetFormat::Jet3});
    }
    return params;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    return path;
}

// Opens the file and reads every field of every row of `table`.
void readWholeTable(const QString& path, const QString& table) {
    auto db = jet::Database::open(path, true, true);
    auto rows = db->openTable(table);
    const QStringList names = rows->fieldNames();
    for (; !rows->eof(); rows->moveNext())
        for (const auto& name : names)
            (void)rows->field(name);
}

class JetDamageTable : public ::testing::TestWithParam<DamageParam> {};

TEST_P(JetDamageTable, NamesTheTableAndThePage) {
    const DamageCase& row = *GetParam().row;
    SCOPED_TRACE(std::string("the field of FORMAT.md ") + row.section);
    QByteArray bytes = fixture(GetParam().format, row.indirectMaps);
    QTemporaryDir dir;
    {
        // The undamaged fixture reads back whole.
        const QString good = writeFile(dir, QStringLiteral("good.mdb"), bytes);
        ASSERT_EQ(jettest::errorOf([&] { readWholeTable(good, QString::fromLatin1(row.table)); }),
                  0);
    }
    Places places(bytes, GetParam().format);
    ASSERT_FALSE(HasFailure()) << "the fixture lacks a place this table damages";
    const std::uint32_t page = row.damage(places);
    const QString path = writeFile(dir, QStringLiteral("damaged.mdb"), bytes);

    const QString table = QString::fromLatin1(row.table);
    try {
        readWholeTable(path, table);
        FAIL() << "the damaged table was read without an error";
    } catch (const jet::Error& error) {
        const QString text = error.text();
        EXPECT_EQ(error.number(), jet::ErrDatabaseCorrupt) << text.toStdString();
        EXPECT_TRUE(text.contains(path)) << text.toStdString();
        if (table != QLatin1String("MSysObjects") || page == 2) {
            EXPECT_TRUE(text.contains(QStringLiteral("table '%1' is damaged").arg(table),
                                      Qt::CaseInsensitive))
                << text.toStdString();
        }
        if (page != kNoPage) {
            EXPECT_TRUE(text.contains(QStringLiteral("damaged at page %1 (").arg(page)))
                << "expected page " << page << ": " << text.toStdString();
        } else {
            EXPECT_FALSE(text.contains(QStringLiteral(" at page "))) << text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, JetDamageTable, ::testing::ValuesIn(allDamages()), paramName);

// The search reaches Sample through its query, jetdump through the table:
// both say the same.
TEST(JetDamageWhere, QueryAndJetdumpNameTheDamagedSampleTable) {
    QByteArray bytes = fixture(JetFormat::Jet4, false);
    Places places(bytes, JetFormat::Jet4);
    places.set16(places.firstDataPage, places.rowCountAt(), 0xFFFF);
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("damaged.mdb"), bytes);
    const QString expected =
        QStringLiteral("The database '%1' cannot be read: table 'Sample' is damaged at page %2 "
                       "(row table larger than its page).")
            .arg(path)
            .arg(places.firstDataPage);
    try {
        auto db = jet::Database::open(path, true, true);
        jet::SampleQuery query;
        query.allTypes = true;
        (void)db->openQuery(query);
        ADD_FAILURE() << "the query read a damaged Sample table";
    } catch (const jet::Error& error) {
        EXPECT_EQ(error.number(), jet::ErrDatabaseCorrupt);
        EXPECT_EQ(error.text(), expected);
    }

    QProcess jetdump;
    jetdump.start(QStringLiteral(ZELM_JETDUMP),
                  {QStringLiteral("export"), path, QStringLiteral("Sample")});
    ASSERT_TRUE(jetdump.waitForFinished(30000));
    EXPECT_EQ(jetdump.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(jetdump.readAllStandardError()),
              QStringLiteral("3049 ") + expected + u'\n');
}

} // namespace
