/*
 * Checks the lookups that turn typed names into numbers from the shared instrument tables. These
 * cover element symbols to atomic numbers, formula text to its leading symbol, crystal, slit and
 * detector-mode names to per-spectrometer slots, and a crystal name to its parameters. The fixture
 * resets the global tables, fills a few elements, crystals and per-scaler lists, and resets them
 * again afterwards, so each test starts from the same data. Failures are seen through the shared
 * error flag and through the messages captured by the fake platform, whose text, title and icon
 * the tests compare.
 */
#include "data/InstrumentLookups.h"

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/InstrumentTables.h"
#include "support/FakePlatform.h"
#include "support/PrintQString.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

namespace {
// One fixed and two tunable spectrometers; a few elements and crystals.
class InstrumentLookups : public ::testing::Test {
protected:
    // One fixed and two tunable spectrometers make scalers 1 to 3 valid, which is why the
    // invalid-scaler test below expects 0, 4 and larger numbers to be refused.
    void SetUp() override {
        ResetInstrumentTables();
        Settings().Hardware.NumberOfFixedSpecs = 1;
        Settings().Hardware.NumberOfTunableSpecs = 2;
        InstrumentTables& t = Instrument();
        // The tables are indexed from atomic number 1, so symbol z sits at symbols[z - 1].
        const char* symbols[] = {"H", "He", "Li", "Be", "B", "C", "N", "O"};
        for (std::size_t z = 1; z <= 8; ++z) {
            t.ElementSymbols[z] = QString::fromLatin1(symbols[z - 1]);
            t.FormulaSymbols[z] = QString::fromLatin1(symbols[z - 1]);
        }
        // The element table holds iron in lower case and the formula table in mixed case; the
        // tests expect "FE" to give 26 yet "fe2o3" to give no symbol.
        t.ElementSymbols[26] = "fe";
        t.FormulaSymbols[26] = "Fe";
        // Scaler 2 holds "PET" in slot 1 and " pet " in slot 3, so the expected result 3 for "PET"
        // shows that matching ignores case and surrounding blanks and that the later slot wins.
        t.NumberOfCrystals[2] = 3;
        t.ScalerCrystalNames[2][1] = "PET";
        t.ScalerCrystalNames[2][2] = "LIF";
        t.ScalerCrystalNames[2][3] = " pet ";
        t.ScalerCrystalNames[2][4] = "TAP"; // beyond the spectrometer's count
        // Only scaler 3 gets slit lists and only scaler 1 gets detector modes; the other scalers
        // keep a count of 0, so lookups on them find nothing.
        t.NumberOfSlitSizes[3] = 2;
        t.SlitSizeStrings[3][1] = "Large";
        t.SlitSizeStrings[3][2] = "Small";
        t.NumberOfSlitPositions[3] = 1;
        t.SlitPositionStrings[3][1] = "In";
        t.NumberOfDetectorModes[1] = 2;
        t.DetectorModeStrings[1][1] = "Integral";
        t.DetectorModeStrings[1][2] = "Differential";
        // Crystal list entry 3 is the one the parameter test expects " lif" to reach.
        t.CrystalNames[3] = "LIF";
        t.Crystal2d[3] = 4.0267f;
        t.CrystalK[3] = 0.000058f;
        t.CrystalTexts[3] = "Lithium fluoride";
        t.CrystalXraySymbols[3] = "ka";
        // The failure message for an unknown crystal must quote this path.
        Files().CrystalsFile = "/opt/Zelmarin/CRYSTALS.DAT";
    }
    void TearDown() override { ResetInstrumentTables(); }

    // Collects every message box the code under test would show; tests read them from
    // ui.messages.shown.
    FakePlatform ui;
};
} // namespace

// Case and surrounding blanks are ignored here. An unknown symbol returns 0, sets the error flag
// and shows exactly one exclamation box titled with the function's name.
TEST_F(InstrumentLookups, ElementToNumberGivesTheAtomicNumberOrWarns) {
    EXPECT_EQ(MiscElementToNumber("FE"), 26);
    EXPECT_EQ(MiscElementToNumber(" o "), 8);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(ui.messages.shown.empty());

    EXPECT_EQ(MiscElementToNumber("Xx"), 0);
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].text, QStringLiteral("Invalid element symbol"));
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("MiscElementToNumber"));
    EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Exclamation);
}

// "He" gives "He" rather than "H", while "Hx" falls back to "H", so two-letter symbols are tried
// first. "Zn", which is absent from the table, and empty text both give an empty result without
// raising the error flag.
TEST_F(InstrumentLookups, SymbolFromStringPrefersTwoLettersAnywhereInTheList) {
    struct Case {
        QString text;
        QString symbol;
    };
    const Case cases[] = {
        {"Fe2O3", "Fe"}, {"He", "He"}, {"Hx", "H"}, {"CO2", "C"},     {"fe2o3", ""},
        {"", ""},        {"C", "C"},   {"Zn", ""},  {"Be3Al2", "Be"}, {"Bx", "B"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MiscGetSymbolFromString(c.text), c.symbol) << c.text.toStdString();
        EXPECT_FALSE(ErrorIsSet());
    }
}

TEST_F(InstrumentLookups, IndexLookupsGiveTheLastMatchingSlotOfTheSpectrometer) {
    struct Case {
        // A pointer to any of the four lookups, which share one signature, lets a single table of
        // cases drive them all.
        short (*lookup)(short, const QString&);
        short scaler;
        QString name;
        short slot;
    };
    // A slot of 0 means no match. Unlike a leading space, a leading tab is expected to prevent the
    // match for "\tLIF".
    const Case cases[] = {
        {MiscGetCrystalIndex, 2, "PET", 3}, // the last of the two wins
        {MiscGetCrystalIndex, 2, "lif", 2},
        {MiscGetCrystalIndex, 2, "TAP", 0}, // beyond the number of crystals
        {MiscGetCrystalIndex, 2, "\tLIF", 0},
        {MiscGetCrystalIndex, 3, "PET", 0},
        {MiscGetSlitSizeIndex, 3, " SMALL", 2},
        {MiscGetSlitPositionIndex, 3, "in", 1},
        {MiscGetDetectorModeIndex, 1, "differential", 2},
        {MiscGetDetectorModeIndex, 2, "Integral", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.lookup(c.scaler, c.name), c.slot) << c.name.toStdString();
        EXPECT_FALSE(ErrorIsSet());
    }
    // A miss is not a failure: the loop above kept the flag clear, and no message may have been
    // shown.
    EXPECT_TRUE(ui.messages.shown.empty());
}

// Scaler numbers outside 1 to 3, including the short maximum 32767, return 0, set the flag and
// warn under the name of whichever lookup was called.
TEST_F(InstrumentLookups, AnInvalidScalerNumberWarnsUnderTheLookupsName) {
    struct Case {
        short (*lookup)(short, const QString&);
        short scaler;
        QString title;
    };
    const Case cases[] = {
        {MiscGetCrystalIndex, 0, "MiscGetCrystalIndex"},
        {MiscGetCrystalIndex, 4, "MiscGetCrystalIndex"},
        {MiscGetSlitSizeIndex, -1, "MiscGetSlitSizeIndex"},
        {MiscGetSlitPositionIndex, 4, "MiscGetSlitPositionIndex"},
        {MiscGetDetectorModeIndex, 32767, "MiscGetDetectorModeIndex"},
    };
    for (const Case& c : cases) {
        // Cleared per case so the size check counts only this call's message.
        ui.messages.shown.clear();
        EXPECT_EQ(c.lookup(c.scaler, "PET"), 0);
        EXPECT_TRUE(ErrorIsSet());
        ASSERT_EQ(ui.messages.shown.size(), 1u);
        EXPECT_EQ(ui.messages.shown[0].text, QStringLiteral("Invalid scaler number"));
        EXPECT_EQ(ui.messages.shown[0].title, c.title);
        EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    }
}

// Raising scaler 2's count to 7 is expected to give 0 with a Critical box rather than an
// Exclamation one.
TEST_F(InstrumentLookups, ACountBeyondTheTableIsARunTimeFailureNotARead) {
    Instrument().NumberOfCrystals[2] = 7;
    EXPECT_EQ(MiscGetCrystalIndex(2, "nothing"), 0);
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("MiscGetCrystalIndex"));
}

// The outputs start at sentinel values so the test can tell which ones were written.
TEST_F(InstrumentLookups, CrystalParametersFillTheOutputsOrWarnWithTheFile) {
    float twoD = -1;
    float k = -1;
    QString first = "untouched";
    QString xray = "untouched";
    MiscGetCrystalParameters(" lif", twoD, k, first, xray);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_FLOAT_EQ(twoD, 4.0267f);
    EXPECT_FLOAT_EQ(k, 0.000058f);
    EXPECT_EQ(first, QStringLiteral("Lithium fluoride"));
    EXPECT_EQ(xray, QStringLiteral("ka"));

    twoD = -1;
    first = "untouched";
    // On a miss, the outputs keep their sentinels, and the message names the crystals file
    // configured in Files().
    MiscGetCrystalParameters("QTZ", twoD, k, first, xray);
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_EQ(twoD, -1);
    EXPECT_EQ(first, QStringLiteral("untouched"));
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(
        ui.messages.shown[0].text,
        QStringLiteral("Crystal name not found in crystal list from /opt/Zelmarin/CRYSTALS.DAT"));
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("MiscGetCrystalParameters"));
}
