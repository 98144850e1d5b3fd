// The criteria cascades through the real main window: the combos' own
// signals run the element and spectrometer handlers.
#include "app/FormMAIN.h"
#include "config/Settings.h"
#include "data/InstrumentTables.h"
#include "data/SampleRecord.h"
#include "search/CodeSEARCH.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "util/ErrorFlag.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test drives a real FormMAIN: SetUp fills the instrument tables and settings that its
// widgets are loaded from, then installs a platform whose criteria point at that form.
class SearchCriteriaWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSampleState();
        ResetInstrumentTables();
        InstrumentTables& t = Instrument();
        const char* xrays[] = {"ka", "kb", "la", "lb", "ma", "mb"};
        // The tables are indexed from 1, so entry i takes xrays[i - 1]; the six names cover
        // kMaxXrayLines only while it is at most six.
        for (std::size_t i = 1; i <= kMaxXrayLines; ++i) {
            t.XraySymbols[i] = QString::fromLatin1(xrays[i - 1]);
        }
        // Every element gets a placeholder symbol such as "E26" for z = 26, with ka on LIF. Only
        // Si, Ca and Ba get real symbols, and barium's la on PET is what the test expects to be
        // proposed.
        for (std::size_t z = 1; z <= kMaxElements; ++z) {
            t.ElementSymbols[z] = QStringLiteral("E%1").arg(z);
            t.DefaultXraySymbols[z] = QStringLiteral("ka");
            t.DefaultCrystalNames[z] = QStringLiteral("LIF");
        }
        t.ElementSymbols[14] = QStringLiteral("Si");
        t.DefaultCrystalNames[14] = QStringLiteral("TAP");
        t.ElementSymbols[20] = QStringLiteral("Ca");
        t.ElementSymbols[56] = QStringLiteral("Ba");
        t.DefaultXraySymbols[56] = QStringLiteral("la");
        t.DefaultCrystalNames[56] = QStringLiteral("PET");

        // A fixed spectrometer for calcium kb, then two tunable ones.
        Settings().Hardware.NumberOfFixedSpecs = 1;
        Settings().Hardware.NumberOfTunableSpecs = 2;
        // Scaler 1 is the fixed one labelled "Ca", with PET alone. Scalers 2 and 3 are tunable
        // with two crystals each, so motor index 2 is the entry "2", listing LIF then PET.
        const char* labels[] = {"Ca", "1", "2"};
        const std::vector<std::vector<const char*>> crystals = {
            {"PET"}, {"TAP", "PET"}, {"LIF", "PET"}};
        for (std::size_t s = 1; s <= 3; ++s) {
            t.ScalerLabels[s] = QString::fromLatin1(labels[s - 1]);
            t.NumberOfCrystals[s] = static_cast<short>(crystals[s - 1].size());
            for (std::size_t c = 1; c <= crystals[s - 1].size(); ++c) {
                t.ScalerCrystalNames[s][c] = QString::fromLatin1(crystals[s - 1][c - 1]);
            }
        }
        t.FixedElementSymbols[1] = QStringLiteral("Ca");
        t.FixedXraySymbols[1] = QStringLiteral("kb");
        Settings().General.KiloVolts = 20.0f;
        Settings().Software.UserDataDirectory = userData.path();

        // Only the criteria of a copy of the current platform are redirected, so the search's
        // widget reads and writes land on this form.
        platform::Platform installed = platform::ui();
        installed.criteria = &form;
        platform::install(installed);
    }

    QComboBox* Combo(const char* name) {
        return form.findChild<QComboBox*>(QString::fromLatin1(name));
    }

    FakePlatform ui;
    TempDir userData;
    FormMAIN form;
};

} // namespace

TEST_F(SearchCriteriaWidgetTest, LoadAndTheCombosSignalsKeepTheCriteriaConsistent) {
    SearchLoad();
    ASSERT_FALSE(ErrorIsSet());
    // The fixed first spectrometer sets element, line and crystal.
    EXPECT_EQ(Combo("ComboMotor")->currentText(), QStringLiteral("Ca"));
    EXPECT_EQ(Combo("ComboElement")->currentText(), QStringLiteral("Ca"));
    EXPECT_EQ(Combo("ComboXRay")->currentText(), QStringLiteral("kb"));
    EXPECT_EQ(Combo("ComboCrystal")->currentText(), QStringLiteral("PET"));
    // The load writes both numbers with a leading blank.
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("TextKeV"))->text(), QStringLiteral(" 20"));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("TextStandard"))->text(),
              QStringLiteral(" 14"));
    EXPECT_EQ(form.directory(), userData.path());

    // Typing an element proposes its default line.
    QLineEdit* element = Combo("ComboElement")->lineEdit();
    element->clear();
    // The lowercase "ba" still selects barium: the line proposed is la, which SetUp set for
    // element 56.
    QTest::keyClicks(element, QStringLiteral("ba"));
    EXPECT_EQ(Combo("ComboXRay")->currentText(), QStringLiteral("la"));

    // Picking a tunable spectrometer lists its crystals and picks barium's.
    QComboBox* motor = Combo("ComboMotor");
    motor->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand to run the spectrometer handler.
    Q_EMIT motor->activated(2);
    EXPECT_EQ(Combo("ComboCrystal")->currentText(), QStringLiteral("PET"));
    ASSERT_EQ(Combo("ComboCrystal")->count(), 2);
    EXPECT_EQ(Combo("ComboCrystal")->itemText(0), QStringLiteral("LIF"));

    SearchSave();
    EXPECT_FALSE(ErrorIsSet());
    // The save keeps the element as it was typed, in lowercase.
    EXPECT_EQ(SearchSample().ElementSymbol[1], QStringLiteral("ba"));
    EXPECT_EQ(SearchSample().MotorNumber[1], 2);
    EXPECT_EQ(SearchSample().CrystalName[1], QStringLiteral("PET"));
    EXPECT_EQ(SearchSample().KiloVolts, 20.0f);
    EXPECT_TRUE(ui.messages.shown.empty());
}
