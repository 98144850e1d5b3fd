// The keV criterion against every type a run database's Kilovolts column may
// have: the criterion is the decimal number the user typed.
#include "SearchFixture.h"

#include <limits>

using namespace searchtest;
using platform::CheckBox;

namespace {

class SearchKeVColumnTest : public SearchFixture {
protected:
    // A run database whose Sample.Kilovolts column has `type`, with one
    // standard 14 measured at `kilovolts`.
    void AddRunWithKilovolts(const QString& name, jetwriter::ColumnType type,
                             const jetwriter::Value& kilovolts) {
        // Only the Kilovolts column's type and length change; every other column keeps the
        // writer's sample layout.
        std::vector<jetwriter::Column> sampleColumns = jetwriter::sampleTableColumns();
        for (jetwriter::Column& column : sampleColumns) {
            if (column.name == QLatin1String("Kilovolts")) {
                column.type = type;
                column.length = 20;
            }
        }
        jetwriter::Database db;
        jetwriter::Table* file = db.addTable(QStringLiteral("File"), jetwriter::fileTableColumns());
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(file->addRow({"PROBE", 6.09, {}, {}, {}, {}, 1, {}}))
            << file->error().toStdString();
        jetwriter::Table* element =
            db.addTable(QStringLiteral("Element"), jetwriter::elementTableColumns());
        ASSERT_NE(element, nullptr);
        // The single element row matches the Fe ka, motor 1, LIF criteria that every case sets, so
        // only the keV value decides a match.
        ASSERT_TRUE(
            element->addRow({1, "Fe", "ka", 1, "LIF", 30000.0, 30400.0, 29600.0, 10.0, 0, true}));
        jetwriter::Table* sample = db.addTable(QStringLiteral("Sample"), sampleColumns);
        ASSERT_NE(sample, nullptr);
        ASSERT_TRUE(sample->addRow({14, 1, "Std", kilovolts, 20.0, 1.0, 40.0, {}, false, {}}))
            << sample->error().toStdString();
        AddDatabase(name, db);
    }
};

TEST_F(SearchKeVColumnTest, MatchesTheTypedNumberInEveryColumnType) {
    using jetwriter::ColumnType;
    struct Case {
        const char* label;
        ColumnType type;
        jetwriter::Value stored;
        float typed;
        bool matches;
    };
    // The cases expect text cells to match after surrounding blanks and trailing zeros are
    // ignored, as " 7.30 " shows, and Integer or Long cells to match only a whole typed number.
    // The double made from the single-precision 15.1 is 15.1000003814697265625, which does not
    // equal the typed decimal.
    const Case cases[] = {
        {"Single 15.1", ColumnType::Single, 15.1, 15.1f, true},
        {"Single .5", ColumnType::Single, 0.5, 0.5f, true},
        {"Single 15.1 not 15.2", ColumnType::Single, 15.1, 15.2f, false},
        {"Double 15.1", ColumnType::Double, 15.1, 15.1f, true},
        {"Double 7.3", ColumnType::Double, 7.3, 7.3f, true},
        {"Double 15", ColumnType::Double, 15.0, 15.0f, true},
        {"Double .1", ColumnType::Double, 0.1, 0.1f, true},
        // The binary value of the single-precision 15.1 is not 15.1.
        {"Double single's 15.1", ColumnType::Double, static_cast<double>(15.1f), 15.1f, false},
        {"Integer 15", ColumnType::Integer, 15, 15.0f, true},
        {"Integer 15 not 15.1", ColumnType::Integer, 15, 15.1f, false},
        {"Long 20", ColumnType::Long, 20, 20.0f, true},
        {"Long 20 not 20.5", ColumnType::Long, 20, 20.5f, false},
        {"Text 15.1", ColumnType::Text, "15.1", 15.1f, true},
        {"Text 7.30 with blanks", ColumnType::Text, " 7.30 ", 7.3f, true},
        {"Text 15", ColumnType::Text, "15", 15.0f, true},
        {"Text not a number", ColumnType::Text, "fifteen", 15.0f, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case writes its own directory, such as case3/run.mdb for the third, and the search
        // is pointed there, because it does not descend into sub-directories unless Recurse is
        // ticked.
        const QString name = QStringLiteral("case%1/run.mdb").arg(++i);
        AddRunWithKilovolts(name, c.type, c.stored);
        ui.criteria.dir = tree.file(QStringLiteral("case%1").arg(i));
        // Boxes are cleared so that each case checks only its own count box.
        ui.messages.shown.clear();
        Criteria(QStringLiteral("Fe"), QStringLiteral("ka"), 1, QStringLiteral("LIF"), c.typed, 14,
                 QString(), 0);
        Tick(CheckBox::KeVStandard);
        SearchLines();
        EXPECT_FALSE(searchFailed);
        // Exactly one box must appear, with 1 or 0 files, so no file was reported as unreadable.
        EXPECT_EQ(Boxes(), QStringList{CountBox(c.matches ? 1 : 0)});
    }
}

} // namespace
