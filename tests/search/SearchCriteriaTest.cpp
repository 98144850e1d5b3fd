// The criteria controls: filling them at start-up, the element and
// spectrometer cascades, and the checks that store the search sample.
#include "config/Settings.h"
#include "data/InstrumentTables.h"
#include "data/SampleRecord.h"
#include "search/CodeSEARCH.h"
#include "support/FakePlatform.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

using platform::Combo;
using platform::TextBox;

namespace {

// Symbols in atomic-number order, so element z is kSymbols[z - 1]: Si is 14, Ca 20, Fe 26 and Ba
// 56.
const char* const kSymbols[kMaxElements] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",
    "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
    "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re",
    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm"};

// Spectrometers: optionally one fixed one for calcium, then two tunable ones.
struct Spectrometer {
    const char* label;
    // Empty for a tunable spectrometer; a fixed one names the element and line it is set to.
    const char* fixedElement;
    const char* fixedXray;
    // Crystal names in list order; their count becomes the spectrometer's NumberOfCrystals.
    std::vector<const char*> crystals;
};

// Each test starts from reset sample state and instrument tables, six X-ray lines, a default line
// and crystal for every element, 15 kV and two tunable spectrometers.
class SearchCriteriaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSampleState();
        ResetInstrumentTables();
        InstrumentTables& t = Instrument();
        const char* xrays[] = {"ka", "kb", "la", "lb", "ma", "mb"};
        // The tables are filled from slot 1, so slot z holds element z and slot i the i-th line.
        for (int i = 1; i <= kMaxXrayLines; ++i) {
            t.XraySymbols[static_cast<std::size_t>(i)] = QString::fromLatin1(xrays[i - 1]);
        }
        for (int z = 1; z <= kMaxElements; ++z) {
            const auto at = static_cast<std::size_t>(z);
            t.ElementSymbols[at] = QString::fromLatin1(kSymbols[z - 1]);
            // Defaults by atomic number: below 37 the line is ka, else la; below 19 the crystal is
            // TAP, else LIF. Si (14) gets ka and TAP, Fe (26) ka and LIF, Ba (56) la.
            t.DefaultXraySymbols[at] = z < 37 ? QStringLiteral("ka") : QStringLiteral("la");
            t.DefaultCrystalNames[at] = z < 19 ? QStringLiteral("TAP") : QStringLiteral("LIF");
        }
        Settings().General.KiloVolts = 15.0f;
        Settings().Software.UserDataDirectory = QStringLiteral("/home/user/UserData");
        Spectrometers(
            {{"1 TAP/PET", "", "", {"TAP", "PET"}}, {"2 LIF/PET", "", "", {"LIF", "PET"}}}, 0);
        // The window runs the handlers on the combos' events.
        ui.criteria.onClick = [](Combo combo) { Cascade(combo); };
        ui.criteria.onChange = [](Combo combo) { Cascade(combo); };
    }

    // Only the Element and Motor combos cascade; changing the X-ray or Crystal combo runs nothing.
    static void Cascade(Combo combo) {
        if (combo == Combo::Element) {
            SearchChangeElement();
        } else if (combo == Combo::Motor) {
            SearchChangeMotor();
        }
    }

    // The first `fixed` entries are the fixed spectrometers and the rest tunable; spectrometer s
    // is specs[s - 1] in the 1-based tables. Three specs with fixed 1 give one fixed and two
    // tunable.
    static void Spectrometers(const std::vector<Spectrometer>& specs, short fixed) {
        InstrumentTables& t = Instrument();
        Settings().Hardware.NumberOfFixedSpecs = fixed;
        Settings().Hardware.NumberOfTunableSpecs =
            static_cast<short>(static_cast<int>(specs.size()) - fixed);
        for (std::size_t s = 1; s <= specs.size(); ++s) {
            const Spectrometer& spec = specs[s - 1];
            t.ScalerLabels[s] = QString::fromLatin1(spec.label);
            t.FixedElementSymbols[s] = QString::fromLatin1(spec.fixedElement);
            t.FixedXraySymbols[s] = QString::fromLatin1(spec.fixedXray);
            t.NumberOfCrystals[s] = static_cast<short>(spec.crystals.size());
            for (std::size_t c = 1; c <= spec.crystals.size(); ++c) {
                t.ScalerCrystalNames[s][c] = QString::fromLatin1(spec.crystals[c - 1]);
            }
        }
    }

    QString ComboText(Combo combo) const { return ui.criteria.comboText(combo); }
    QStringList Items(Combo combo) const { return ui.criteria.combos.value(combo).items; }

    // The criteria a user leaves before clicking Search.
    void Enter(const char* element, const char* xray, const char* motor, const char* crystal,
               const char* kev = " 15", const char* standard = " 14", const char* name = "") {
        // Sets the texts directly rather than through comboSetText, so no cascade runs; the
        // defaults are the values Load puts in, " 15" and " 14", leading space included.
        ui.criteria.combos[Combo::Element].text = QString::fromUtf8(element);
        ui.criteria.combos[Combo::XRay].text = QString::fromUtf8(xray);
        ui.criteria.combos[Combo::Motor].text = QString::fromUtf8(motor);
        ui.criteria.combos[Combo::Crystal].text = QString::fromUtf8(crystal);
        ui.criteria.texts[TextBox::KeV] = QString::fromUtf8(kev);
        ui.criteria.texts[TextBox::Standard] = QString::fromUtf8(standard);
        ui.criteria.texts[TextBox::SampleName] = QString::fromUtf8(name);
    }

    // The fake window that the code under test reads the criteria from and shows its message boxes
    // on.
    FakePlatform ui;
};

} // namespace

// Load selects silicon with its default line and crystal on the first spectrometer, fills kV from
// the settings, and takes the user data directory as the search directory.
TEST_F(SearchCriteriaTest, LoadWithATunableFirstSpectrometer) {
    SearchLoad();
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_EQ(Items(Combo::Element).size(), kMaxElements);
    EXPECT_EQ(Items(Combo::Element).front(), QStringLiteral("H"));
    EXPECT_EQ(Items(Combo::XRay), (QStringList{"ka", "kb", "la", "lb", "ma", "mb"}));
    EXPECT_EQ(ComboText(Combo::Element), QStringLiteral("Si"));
    EXPECT_EQ(ComboText(Combo::XRay), QStringLiteral("ka"));
    EXPECT_EQ(Items(Combo::Motor), (QStringList{"1 TAP/PET", "2 LIF/PET"}));
    EXPECT_EQ(ComboText(Combo::Motor), QStringLiteral("1 TAP/PET"));
    EXPECT_EQ(Items(Combo::Crystal), (QStringList{"TAP", "PET"}));
    EXPECT_EQ(ComboText(Combo::Crystal), QStringLiteral("TAP")); // silicon's default crystal
    EXPECT_EQ(ui.criteria.text(TextBox::KeV), QStringLiteral(" 15"));
    EXPECT_EQ(ui.criteria.text(TextBox::Standard), QStringLiteral(" 14"));
    EXPECT_EQ(ui.criteria.text(TextBox::SampleName), QString());
    EXPECT_EQ(ui.criteria.sampleType, 0);
    EXPECT_TRUE(ui.criteria.standardEnabled);
    EXPECT_EQ(ui.criteria.dir, QStringLiteral("/home/user/UserData"));
}

TEST_F(SearchCriteriaTest, LoadWithAFixedFirstSpectrometerShowsItsElementLineAndCrystal) {
    // Calcium's own default line is "ka"; the fixed spectrometer's "kb" wins.
    Spectrometers({{"Ca", "Ca", "kb", {"PET"}}, {"1 TAP/PET", "", "", {"TAP", "PET"}}}, 1);
    // Load picks the fixed spectrometer first and shows its own element, line and only crystal.
    SearchLoad();
    EXPECT_EQ(ComboText(Combo::Motor), QStringLiteral("Ca"));
    EXPECT_EQ(ComboText(Combo::Element), QStringLiteral("Ca"));
    EXPECT_EQ(ComboText(Combo::XRay), QStringLiteral("kb"));
    EXPECT_EQ(ComboText(Combo::Crystal), QStringLiteral("PET"));

    SearchSave();
    EXPECT_FALSE(ErrorIsSet());
    // A fixed spectrometer is stored as motor number 0; a tunable one takes the leading number of
    // its label.
    EXPECT_EQ(SearchSample().MotorNumber[1], 0);
    EXPECT_EQ(SearchSample().CrystalName[1], QStringLiteral("PET"));
}

TEST_F(SearchCriteriaTest, LoadWithoutSpectrometersLeavesTheMotorEmptyAndSearchFails) {
    Spectrometers({}, 0);
    SearchLoad();
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(Items(Combo::Motor).isEmpty());
    EXPECT_EQ(ComboText(Combo::Motor), QString());
    // With no spectrometer, the empty motor text fails the motor check, which sets the error flag
    // and shows one box.
    SearchSave();
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_EQ(ui.messageTexts(),
              QStringList{"Invalid spectrometer motor number or fixed element symbol, try again"});
}

TEST_F(SearchCriteriaTest, ChangingTheElementProposesItsDefaultLineOnlyForKnownSymbols) {
    SearchLoad();
    // " fe " is trimmed and matched ignoring case, so iron's default ka is proposed; Ba then gives
    // la, and the unknown Zz leaves the last proposal, la, in place without a message.
    ui.criteria.comboSetText(Combo::Element, QStringLiteral(" fe "));
    EXPECT_EQ(ComboText(Combo::XRay), QStringLiteral("ka"));
    ui.criteria.comboSetText(Combo::Element, QStringLiteral("Ba"));
    EXPECT_EQ(ComboText(Combo::XRay), QStringLiteral("la"));
    ui.criteria.comboSetText(Combo::Element, QStringLiteral("Zz"));
    EXPECT_EQ(ComboText(Combo::XRay), QStringLiteral("la"));
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(ui.messages.shown.empty());
}

TEST_F(SearchCriteriaTest, ChangingTheSpectrometerListsItsCrystalsAndPicksTheElementsDefault) {
    SearchLoad();
    ui.criteria.comboSetText(Combo::Element, QStringLiteral("Fe"));
    // Index 1 is spectrometer 2, whose crystals include iron's default LIF, so LIF is chosen.
    ui.criteria.comboSetListIndex(Combo::Motor, 1);
    EXPECT_EQ(Items(Combo::Crystal), (QStringList{"LIF", "PET"}));
    EXPECT_EQ(ComboText(Combo::Crystal), QStringLiteral("LIF"));
    // Iron's default crystal is not on the first spectrometer.
    ui.criteria.comboSetListIndex(Combo::Motor, 0);
    EXPECT_EQ(Items(Combo::Crystal), (QStringList{"TAP", "PET"}));
    EXPECT_EQ(ComboText(Combo::Crystal), QString());
    // Not an element: the crystals are listed, none is chosen, and Search
    // then stops at the element.
    ui.criteria.comboSetText(Combo::Element, QStringLiteral("Zz"));
    // The motor label is matched ignoring case, so "2 lif/pet" selects spectrometer 2.
    ui.criteria.comboSetText(Combo::Motor, QStringLiteral("2 lif/pet"));
    EXPECT_EQ(Items(Combo::Crystal), (QStringList{"LIF", "PET"}));
    EXPECT_EQ(ComboText(Combo::Crystal), QString());
    // An unknown label changes nothing.
    ui.criteria.comboSetText(Combo::Crystal, QStringLiteral("kept"));
    ui.criteria.comboSetText(Combo::Motor, QStringLiteral("7"));
    EXPECT_EQ(ComboText(Combo::Crystal), QStringLiteral("kept"));
    EXPECT_TRUE(ui.messages.shown.empty());
}

// Each case has one bad criterion with every criterion checked before it valid, so the box shows
// which check fires first: element, line, motor, crystal, then standard.
TEST_F(SearchCriteriaTest, SaveChecksEveryCriterionInOrder) {
    struct Case {
        const char* element;
        const char* xray;
        const char* motor;
        const char* crystal;
        const char* standard;
        QString title; // of the box, empty: none
        QString message;
    };
    const QString title = QStringLiteral("SearchSave");
    // An empty line gives the message with two spaces. The standard must fit in 16 bits: 40000 and
    // -32769 overflow, while -32768.5 rounds into range and passes with no box.
    const Case cases[] = {
        {"Xx", "ka", "1 TAP/PET", "TAP", "14", title, "Element Xx is an invalid element symbol"},
        {"Fe", "kc", "1 TAP/PET", "TAP", "14", title, "Xray kc is an invalid xray symbol"},
        {"Fe", "", "1 TAP/PET", "TAP", "14", title, "Xray  is an invalid xray symbol"},
        {"Fe", "ka", "3 Spec", "TAP", "14", title,
         "Invalid spectrometer motor number or fixed element symbol, try again"},
        {"Fe", "ka", "1 TAP/PET", "LIF", "14", title,
         "Crystal name is not valid for this spectrometer, try a different motor number or "
         "crystal name"},
        {"Fe", "ka", "1 TAP/PET", "", "14", title,
         "Crystal name is not valid for this spectrometer, try a different motor number or "
         "crystal name"},
        {"Fe", "ka", "1 TAP/PET", "TAP", "40000", title, "Overflow"},
        {"Fe", "ka", "1 TAP/PET", "TAP", "-32768.5", {}, {}},
        {"Fe", "ka", "1 TAP/PET", "TAP", "-32769", title, "Overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.xray + " " + c.motor + " " + c.crystal + " " +
                     c.standard);
        ui.messages.shown.clear();
        Enter(c.element, c.xray, c.motor, c.crystal, " 15", c.standard);
        SearchSave();
        EXPECT_EQ(ErrorIsSet(), !c.title.isEmpty());
        if (c.title.isEmpty()) {
            EXPECT_TRUE(ui.messages.shown.empty());
            continue;
        }
        ASSERT_EQ(ui.messages.shown.size(), 1u);
        EXPECT_EQ(ui.messages.shown[0].title, c.title);
        EXPECT_EQ(ui.messages.shown[0].text, c.message);
        // Overflow boxes are critical; the invalid-criterion boxes use the exclamation icon.
        EXPECT_EQ(ui.messages.shown[0].icon, c.message == "Overflow"
                                                 ? platform::MsgIcon::Critical
                                                 : platform::MsgIcon::Exclamation);
    }
}

TEST_F(SearchCriteriaTest, SaveStoresTheCriteriaAsTheSearchReadsThem) {
    struct Case {
        const char* motor;
        const char* crystal;
        const char* kev;
        const char* standard;
        int option;
        short motorNumber;
        const char* storedCrystal;
        float kilovolts;
        short number;
        short type;
    };
    // The crystal is trimmed and upper-cased ("tap" to TAP, " Pet " to PET); kV takes the leading
    // number ("20 kV" to 20, "kV" to 0); the standard rounds half to even (2.5 to 2, 3.5 to 4,
    // -2.5 to -2); options 0 to 3 store types 1, 2, 3, 0.
    const Case cases[] = {
        {"1 TAP/PET", "tap", " 15", " 14", 0, 1, "TAP", 15.0f, 14, 1},
        {"2 lif/pet", " Pet ", "20 kV", "2.5", 1, 2, "PET", 20.0f, 2, 2},
        {"2 LIF/PET", "LIF", "7.5", "3.5", 2, 2, "LIF", 7.5f, 4, 3},
        {"2 LIF/PET", "LIF", "kV", "-2.5", 3, 2, "LIF", 0.0f, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motor);
        ui.criteria.sampleType = c.option;
        // Element and line are stored as typed, not normalized, and the name keeps its spaces,
        // quote and asterisk.
        Enter("fe", "KA", c.motor, c.crystal, c.kev, c.standard, " O'Brien* ");
        SearchSave();
        ASSERT_FALSE(ErrorIsSet());
        const SampleRecord& s = SearchSample();
        EXPECT_EQ(s.ElementSymbol[1], QStringLiteral("fe"));
        EXPECT_EQ(s.XraySymbol[1], QStringLiteral("KA"));
        EXPECT_EQ(s.MotorNumber[1], c.motorNumber);
        EXPECT_EQ(s.CrystalName[1], QString::fromLatin1(c.storedCrystal));
        EXPECT_EQ(s.KiloVolts, c.kilovolts);
        EXPECT_EQ(s.Number, c.number);
        EXPECT_EQ(s.Name, QStringLiteral(" O'Brien* "));
        EXPECT_EQ(s.Type, c.type);
    }
}

TEST_F(SearchCriteriaTest, SearchingWithKaKbOrLaMakesItTheElementsDefaultLine) {
    SearchLoad();
    struct Case {
        const char* xray;
        const char* proposedAfterwards;
    };
    // Iron starts with "ka"; "ma" and "lb" leave the last default in place.
    const Case cases[] = {{"la", "la"}, {"ma", "la"}, {"kb", "kb"}, {"lb", "kb"}, {"KA", "KA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xray);
        Enter("Fe", c.xray, "2 LIF/PET", "LIF");
        SearchSave();
        ASSERT_FALSE(ErrorIsSet());
        // Switching to silicon and back to iron runs the element cascade, which proposes iron's
        // default line as the save just left it.
        ui.criteria.comboSetText(Combo::Element, QStringLiteral("Si"));
        ui.criteria.comboSetText(Combo::Element, QStringLiteral("Fe"));
        EXPECT_EQ(ComboText(Combo::XRay), QString::fromLatin1(c.proposedAfterwards));
    }
}

// An empty element skips every other check, even the "bad" texts, and stores only the empty
// symbol; the rest keeps the values of the first save, including type 2 from option 1.
TEST_F(SearchCriteriaTest, AnEmptyElementKeepsThePreviousCriteria) {
    ui.criteria.sampleType = 1;
    Enter("Fe", "ka", "2 LIF/PET", "LIF", " 20", " 7", "Garnet");
    SearchSave();
    ASSERT_FALSE(ErrorIsSet());

    ui.criteria.sampleType = 3;
    Enter("", "bad", "bad", "bad", " 10", " 1", "Other");
    SearchSave();
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(ui.messages.shown.empty());
    const SampleRecord& s = SearchSample();
    EXPECT_EQ(s.ElementSymbol[1], QString());
    EXPECT_EQ(s.XraySymbol[1], QStringLiteral("ka"));
    EXPECT_EQ(s.MotorNumber[1], 2);
    EXPECT_EQ(s.CrystalName[1], QStringLiteral("LIF"));
    EXPECT_EQ(s.KiloVolts, 20.0f);
    EXPECT_EQ(s.Number, 7);
    EXPECT_EQ(s.Name, QStringLiteral("Garnet"));
    EXPECT_EQ(s.Type, 2);
}

// The motor number is the tunable label's leading number: "4 TAP" gives 4, while 70000 exceeds
// 32767 and SearchSave reports Overflow.
TEST_F(SearchCriteriaTest, ATunableLabelsLeadingNumberIsTheMotorAndMustFitSixteenBits) {
    Spectrometers(
        {{"Ca", "Ca", "ka", {"PET"}}, {"4 TAP", "", "", {"TAP"}}, {"70000 LIF", "", "", {"LIF"}}},
        1);
    Enter("Fe", "ka", "4 TAP", "TAP");
    SearchSave();
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_EQ(SearchSample().MotorNumber[1], 4);

    Enter("Fe", "ka", "70000 LIF", "LIF");
    SearchSave();
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_EQ(ui.messageTexts(), QStringList{"Overflow"});
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("SearchSave"));
}
