// The search criteria: filling the controls at start-up, keeping the element
// and spectrometer choices consistent, and checking every criterion into the
// search sample when Search is clicked.
#include "config/Settings.h"
#include "data/InstrumentLookups.h"
#include "data/InstrumentTables.h"
#include "data/SampleRecord.h"
#include "platform/Boundary.h"
#include "search/CodeSEARCH.h"
#include "util/ErrorFlag.h"
#include "util/Lookups.h"
#include "util/NumberConversion.h"
#include "util/NumberText.h"
#include "util/PlatformParts.h"
#include "util/Subscript.h"

namespace {

using platform::Combo;

// The element combo's entry selected at start-up: atomic number 14.
constexpr int kStartElementIndex = 13;
// Written into the standard number box by SearchLoad.
constexpr short kStartStandardNumber = 14;
// Of the x-ray lines, "ka", "kb" and "la" become an element's default line
// when searched with.
constexpr short kLastDefaultableXray = 3;

short FixedSpectrometers() {
    return Settings().Hardware.NumberOfFixedSpecs;
}

// Fixed plus tunable spectrometers; more than the tables hold is a failure
// rather than a read past them.
int SpectrometerCount() {
    const int count = static_cast<int>(Settings().Hardware.NumberOfFixedSpecs) +
                      static_cast<int>(Settings().Hardware.NumberOfTunableSpecs);
    // A negative total is clamped to zero, so loops over the spectrometers then run no times.
    if (count > kMaxSpectrometers) {
        Fail(errors::SubscriptOutOfRange);
    }
    return count < 0 ? 0 : count;
}

int CrystalCount(short scaler) {
    // The table is indexed by the scaler position itself; the count is limited the same way,
    // failing above the table's size and clamped to zero below.
    const short count = Instrument().NumberOfCrystals[static_cast<std::size_t>(scaler)];
    if (count > kMaxCrystalsPerSpec) {
        Fail(errors::SubscriptOutOfRange);
    }
    return count < 0 ? 0 : count;
}

short ElementPosition(const QString& text) {
    // The callers take a result of 0 as no match.
    return IPOS1(kMaxElements, text, Entries(Instrument().ElementSymbols));
}

short ScalerPosition(const QString& text) {
    // Only the labels of the configured spectrometers are searched, so a label beyond them also
    // gives 0.
    return IPOS1(SpectrometerCount(), text, Entries(Instrument().ScalerLabels));
}

// The sample type stored for each option button: "Standard", "Unknown",
// "Wavescan", "All Samples".
short SampleTypeCode(int optionIndex) {
    // The index is the option button's 0-based position: option 1 (Unknown) gives 2, and option 3
    // (All Samples) gives 0.
    static constexpr std::array<short, 4> codes{1, 2, 3, 0};
    return At(codes, optionIndex);
}

} // namespace

void SearchLoad() {
    Procedure(QStringLiteral("SearchLoad"), [&] {
        platform::CriteriaControls& controls = parts::Criteria();
        const InstrumentTables& tables = Instrument();

        controls.comboClear(Combo::Element);
        // The tables are 1-based, so entries 1 to kMaxElements fill the combo, whose list indexes
        // start at 0.
        for (int i = 1; i <= kMaxElements; ++i) {
            controls.comboAddItem(Combo::Element, At(tables.ElementSymbols, i));
        }
        controls.comboClear(Combo::XRay);
        for (int i = 1; i <= kMaxXrayLines; ++i) {
            controls.comboAddItem(Combo::XRay, At(tables.XraySymbols, i));
        }
        // Selecting raises the click event, which proposes the x-ray line.
        controls.comboSetListIndex(Combo::Element, kStartElementIndex);

        controls.comboClear(Combo::Motor);
        const int spectrometers = SpectrometerCount();
        for (int i = 1; i <= spectrometers; ++i) {
            controls.comboAddItem(Combo::Motor, At(tables.ScalerLabels, i));
        }
        // A combo with no configured spectrometers has no index 0 to select.
        if (controls.comboCount(Combo::Motor) > 0) {
            controls.comboSetListIndex(Combo::Motor, 0);
        }

        // The keV box starts from the settings, the sample name box starts empty and the first
        // sample type is chosen.
        controls.setText(platform::TextBox::KeV, NumberText(Settings().General.KiloVolts));
        controls.setText(platform::TextBox::Standard, NumberText(kStartStandardNumber));
        controls.setText(platform::TextBox::SampleName, QString());
        controls.selectSampleType(0);
        controls.setDirectory(Settings().Software.UserDataDirectory);
    });
}

void SearchChangeElement() {
    Procedure(QStringLiteral("SearchChangeElement"), [&] {
        platform::CriteriaControls& controls = parts::Criteria();
        const short element = ElementPosition(controls.comboText(Combo::Element));
        // A symbol the table does not know leaves the x-ray line as it was.
        if (element == 0) {
            return;
        }
        // SearchSave writes this table, so the line proposed is the last defaultable line searched
        // with for that element.
        controls.comboSetText(Combo::XRay, At(Instrument().DefaultXraySymbols, element));
    });
}

void SearchChangeMotor() {
    Procedure(QStringLiteral("SearchChangeMotor"), [&] {
        platform::CriteriaControls& controls = parts::Criteria();
        const InstrumentTables& tables = Instrument();
        const short scaler = ScalerPosition(controls.comboText(Combo::Motor));
        if (scaler == 0) {
            return;
        }
        const auto& crystals = At(tables.ScalerCrystalNames, scaler);

        // Positions 1 to FixedSpectrometers() are fixed spectrometers, each tied to one element,
        // line and crystal list whose first entry is shown; higher positions are tunable.
        if (scaler <= FixedSpectrometers()) {
            // The element's change event proposes its own default line
            // first; the spectrometer's line set afterwards wins.
            controls.comboSetText(Combo::Element, At(tables.FixedElementSymbols, scaler));
            controls.comboSetText(Combo::XRay, At(tables.FixedXraySymbols, scaler));
            controls.comboSetText(Combo::Crystal, At(crystals, 1));
            return;
        }

        // The crystal combo is rebuilt for a tunable spectrometer, and the element's default
        // crystal is chosen when it is in the list; if several entries compare the same, the last
        // one stays chosen.
        const short element = ElementPosition(controls.comboText(Combo::Element));
        controls.comboClear(Combo::Crystal);
        const int count = CrystalCount(scaler);
        for (int i = 1; i <= count; ++i) {
            const QString& crystal = At(crystals, i);
            controls.comboAddItem(Combo::Crystal, crystal);
            if (element > 0 &&
                MiscStringsAreSame(crystal, At(tables.DefaultCrystalNames, element))) {
                controls.comboSetText(Combo::Crystal, crystal);
            }
        }
    });
}

void SearchSave() {
    const QString title = QStringLiteral("SearchSave");
    Procedure(title, [&] {
        platform::CriteriaControls& controls = parts::Criteria();
        InstrumentTables& tables = Instrument();
        SampleRecord& sample = SearchSample();

        // Cleared first, so that an empty box or an invalid symbol leaves no element in the
        // sample.
        sample.ElementSymbol[1].clear();
        const QString elementText = controls.comboText(Combo::Element);
        if (elementText.isEmpty()) {
            // An empty element box is no failure: it raises no warning, and nothing after it is
            // checked or stored.
            return;
        }
        const short element = ElementPosition(elementText);
        if (element == 0) {
            WarnAndSetError(title, QStringLiteral("Element ") + elementText +
                                       QStringLiteral(" is an invalid element symbol"));
            return;
        }
        sample.ElementSymbol[1] = elementText;

        const QString xrayText = controls.comboText(Combo::XRay);
        const short xray = IPOS1(kMaxXrayLines, xrayText, Entries(tables.XraySymbols));
        if (xray == 0) {
            WarnAndSetError(title, QStringLiteral("Xray ") + xrayText +
                                       QStringLiteral(" is an invalid xray symbol"));
            return;
        }
        sample.XraySymbol[1] = xrayText;
        // Only the first lines replace the element's proposed line: searching element 14 with "kb"
        // (position 2) sets entry 14 to "kb", and the next time element 14 is chosen, "kb" is
        // proposed.
        if (xray <= kLastDefaultableXray) {
            tables.DefaultXraySymbols[static_cast<std::size_t>(element)] = xrayText;
        }

        // Reset before the check; a fixed spectrometer keeps 0.
        sample.MotorNumber[1] = 0;
        const QString motorText = controls.comboText(Combo::Motor);
        const short scaler = ScalerPosition(motorText);
        if (scaler == 0) {
            WarnAndSetError(title, QStringLiteral("Invalid spectrometer motor number or fixed "
                                                  "element symbol, try again"));
            return;
        }
        if (scaler > FixedSpectrometers()) {
            // A tunable spectrometer's label starts with its motor number.
            sample.MotorNumber[1] = CInt(Val(motorText));
        }

        sample.CrystalName[1].clear();
        // The crystal is looked up among the chosen spectrometer's own crystals, and 0 means it is
        // not one of them.
        const short slot = MiscGetCrystalIndex(scaler, controls.comboText(Combo::Crystal));
        if (slot == 0) {
            WarnAndSetError(title, QStringLiteral("Crystal name is not valid for this "
                                                  "spectrometer, try a different motor number or "
                                                  "crystal name"));
            return;
        }
        // The name is stored as the table spells it at that slot, not as typed.
        sample.CrystalName[1] = At(At(tables.ScalerCrystalNames, scaler), slot);

        // The text boxes are read only after every combo criterion has passed, and they are
        // converted without any check.
        sample.KiloVolts = CSng(Val(controls.text(platform::TextBox::KeV)));
        sample.Number = CInt(Val(controls.text(platform::TextBox::Standard)));
        sample.Name = controls.text(platform::TextBox::SampleName);
        sample.Type = SampleTypeCode(controls.sampleTypeIndex());
    });
}
