// The lookups that search the instrument tables filled at start-up.

#include "data/InstrumentLookups.h"

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/InstrumentTables.h"
#include "util/ErrorFlag.h"
#include "util/Lookups.h"
#include "util/Subscript.h"
#include "util/TextRules.h"

namespace {

// Unlike the count used when reading the detector file, this one sums the two hardware settings
// with no range check.
int SpectrometerCount() {
    const HardwareSettings& hardware = Settings().Hardware;
    return hardware.NumberOfFixedSpecs + hardware.NumberOfTunableSpecs;
}

// The slot of `name` among the `count` names of spectrometer `scaler`; the
// last match wins.
template <class Names>
short SlotOf(const QString& title, short scaler, const QString& name, short count,
             const Names& names) {
    // Stays 0 when the scaler is invalid, the count is 0 or nothing matches, so callers treat 0 as
    // not found.
    short slot = 0;
    Procedure(title, [&] {
        // Valid scalers run from 1 to the fixed plus tunable count; an invalid one is warned about
        // and sets the error.
        if (scaler <= 0 || scaler > SpectrometerCount()) {
            WarnAndSetError(title, QStringLiteral("Invalid scaler number"));
            return;
        }
        // Both the wanted name and each entry are trimmed by TrimSpaces and lower-cased, so letter
        // case never decides a match.
        const QString wanted = TrimSpaces(name).toLower();
        const auto& entries = At1(names, scaler);
        for (int i = 1; i <= count; ++i) {
            if (TrimSpaces(At1(entries, i)).toLower() == wanted) {
                slot = static_cast<short>(i);
            }
        }
    });
    return slot;
}

// Counts are indexed by scaler number. A scaler past the array gives 0, so the later call into
// SlotOf reads no entry outside it.
template <class Counts> short CountOf(const Counts& counts, short scaler) {
    // An invalid scaler number is reported by SlotOf before the count is used.
    if (scaler <= 0 || static_cast<std::size_t>(scaler) >= counts.size()) {
        return 0;
    }
    return counts[static_cast<std::size_t>(scaler)];
}
} // namespace

// Returns the symbol's position in the element table, which InitElements fills by record number,
// or 0. A failure inside IPOS1 has already set the error, so no second warning is shown.
short MiscElementToNumber(const QString& symbol) {
    short number = 0;
    Procedure(QStringLiteral("MiscElementToNumber"), [&] {
        const short found = IPOS1(kMaxElements, symbol, Entries(Instrument().ElementSymbols));
        if (ErrorIsSet()) {
            return;
        }
        if (found == 0) {
            WarnAndSetError(QStringLiteral("MiscElementToNumber"),
                            QStringLiteral("Invalid element symbol"));
            return;
        }
        number = found;
    });
    return number;
}

// Case matters, and the text's leading characters are compared with each entry's. For "Fe2O3", any
// entry starting "Fe" gives "Fe", else one starting "F" gives "F"; with no match, an empty text
// comes back without an error.
QString MiscGetSymbolFromString(const QString& text) {
    QString symbol;
    Procedure(QStringLiteral("MiscGetSymbolFromString"), [&] {
        const auto symbols = Entries(Instrument().FormulaSymbols);
        // Two letters anywhere in the list win over one letter.
        for (const QString& entry : symbols) {
            if (text.left(2) == entry.left(2)) {
                symbol = text.left(2);
                return;
            }
        }
        for (const QString& entry : symbols) {
            if (text.left(1) == entry.left(1)) {
                symbol = text.left(1);
                return;
            }
        }
    });
    return symbol;
}

// The four index lookups differ only in the count and name table they pass; each result is a slot
// counted from 1, or 0.
short MiscGetCrystalIndex(short scaler, const QString& crystalName) {
    const InstrumentTables& t = Instrument();
    return SlotOf(QStringLiteral("MiscGetCrystalIndex"), scaler, crystalName,
                  CountOf(t.NumberOfCrystals, scaler), t.ScalerCrystalNames);
}

short MiscGetSlitSizeIndex(short scaler, const QString& slitSize) {
    const InstrumentTables& t = Instrument();
    return SlotOf(QStringLiteral("MiscGetSlitSizeIndex"), scaler, slitSize,
                  CountOf(t.NumberOfSlitSizes, scaler), t.SlitSizeStrings);
}

short MiscGetSlitPositionIndex(short scaler, const QString& slitPosition) {
    const InstrumentTables& t = Instrument();
    return SlotOf(QStringLiteral("MiscGetSlitPositionIndex"), scaler, slitPosition,
                  CountOf(t.NumberOfSlitPositions, scaler), t.SlitPositionStrings);
}

short MiscGetDetectorModeIndex(short scaler, const QString& detectorMode) {
    const InstrumentTables& t = Instrument();
    return SlotOf(QStringLiteral("MiscGetDetectorModeIndex"), scaler, detectorMode,
                  CountOf(t.NumberOfDetectorModes, scaler), t.DetectorModeStrings);
}

// The outputs are written only when the crystal is found; on a miss they keep the caller's values
// and the error is set.
void MiscGetCrystalParameters(const QString& crystalName, float& twoD, float& kConstant,
                              QString& firstField, QString& xraySymbol) {
    Procedure(QStringLiteral("MiscGetCrystalParameters"), [&] {
        const InstrumentTables& t = Instrument();
        const short found = IPOS1(kMaxCrystals, crystalName, Entries(t.CrystalNames));
        if (ErrorIsSet()) {
            return;
        }
        if (found == 0) {
            WarnAndSetError(QStringLiteral("MiscGetCrystalParameters"),
                            QStringLiteral("Crystal name not found in crystal list from ") +
                                Files().CrystalsFile);
            return;
        }
        const auto p = static_cast<std::size_t>(found);
        // All four values are read from the one slot found in CrystalNames, so the parallel
        // crystal tables are indexed alike.
        twoD = t.Crystal2d[p];
        kConstant = t.CrystalK[p];
        firstField = t.CrystalTexts[p];
        xraySymbol = t.CrystalXraySymbols[p];
    });
}
