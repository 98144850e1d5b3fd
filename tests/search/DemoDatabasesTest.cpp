// The demo instrument's databases as a new user first searches them.
#include "SearchFixture.h"

#include "demodb/DemoDatabases.h"

using namespace searchtest;
using platform::CheckBox;

namespace {
// Fixture that writes the demo instrument's databases into the search tree before each test; if
// that write fails, the ASSERT in SetUp ends the test before its body runs.
class DemoDatabasesTest : public SearchFixture {
protected:
    void SetUp() override {
        SearchFixture::SetUp();
        QString error;
        ASSERT_TRUE(demodb::writeDemoDatabases(tree.path(), &error)) << error.toStdString();
        // The criteria the window starts with: silicon ka on spectrometer 1
        // with TAP, 15 keV, standard 14, no name, "Standard".
        Criteria(QStringLiteral("Si"), QStringLiteral("ka"), 1, QStringLiteral("TAP"), 15.0f, 14,
                 QString(), 0);
    }
};
} // namespace

TEST_F(DemoDatabasesTest, TheDefaultSearchListsBothRunsAndTickingIronNarrowsIt) {
    // Each case ticks one box and picks one sample-type option; `lines` is the expected log with
    // the header line first, so the number of matches is its size minus one.
    struct Case {
        const char* label;
        CheckBox tick;
        int option;
        QStringList lines;
    };
    const QString ox = At(QStringLiteral("JEOLOX.MDB"));
    const QString el = At(QStringLiteral("JEOLEL.MDB"));
    const Case cases[] = {
        {"defaults",
         CheckBox::Recurse,
         0,
         {"    File Name\t", " : " + el + "\t", " : " + ox + "\t"}},
        {"Si ka",
         CheckBox::ElementXray,
         0,
         {"Sym-Xray\t    File Name\t", "   Si ka\t : " + el + "\t", "   Si ka\t : " + ox + "\t"}},
        {"15 keV standard 14",
         CheckBox::KeVStandard,
         0,
         {" KeV-Std\t    File Name\t", "  15  14\t : " + ox + "\t"}},
        {"wavescans",
         CheckBox::Recurse,
         2,
         {"    File Name\t", " : " + el + "\t", " : " + ox + "\t"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clearing the ticks and the shown boxes means each case searches with its own box only
        // and sees only its own count box.
        ui.criteria.checks.clear();
        ui.messages.shown.clear();
        Tick(c.tick);
        ui.criteria.sampleType = c.option;
        // The search reads the type from the stored sample, so it is set beside the option: option
        // 0 is type 1 and option 2, the wavescans case, is type 3, as SearchSave stores them.
        SearchSample().Type = c.option == 0 ? 1 : 3;
        EXPECT_EQ(SearchLines(), c.lines);
        // One count box per search, holding the number of matches: 2 for the defaults, 1 for "15
        // keV standard 14".
        EXPECT_EQ(Boxes(), QStringList{CountBox(static_cast<int>(c.lines.size() - 1))});
    }

    // Iron is measured in the oxide run only.
    ui.messages.shown.clear();
    ui.criteria.checks.clear();
    Tick(CheckBox::ElementXray);
    // Slot 1 is the first element; only the symbol is swapped into the stored sample, so the other
    // criteria stay as SetUp left them.
    SearchSample().ElementSymbol[1] = QStringLiteral("Fe");
    SearchSample().Type = 1;
    ui.criteria.sampleType = 0;
    EXPECT_EQ(SearchLines(),
              (QStringList{"Sym-Xray\t    File Name\t", "   Fe ka\t : " + ox + "\t"}));
    EXPECT_EQ(Boxes(), QStringList{CountBox(1)});
}
