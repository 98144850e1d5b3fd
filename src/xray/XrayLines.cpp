// Line energies and wavelengths from XLINE.DAT.

#include "xray/CodeXRAY3.h"

#include "config/FileLocations.h"
#include "data/InstrumentTables.h"
#include "util/Lookups.h"
#include "util/TextRules.h"
#include "xray/XLineFile.h"
#include "xray/XrayArithmetic.h"

namespace {
// Angstrom times electronvolt: a line of 12398.54 eV has a wavelength of 1 A.
constexpr float kAngstromElectronVolts = 12398.54f;
} // namespace

void XrayGetEnergy(short atomicNumber, short line, float& energy) {
    const QString title = QStringLiteral("XrayGetEnergy");
    Procedure(title, [&] {
        if (atomicNumber < 1 || atomicNumber > kMaxElements) {
            WarnAndSetError(title, QStringLiteral("Invalid element number"));
            return;
        }
        if (line < 1 || line > kXLineEnergies) {
            WarnAndSetError(title, QStringLiteral("Invalid xray number"));
            return;
        }
        // 0 or below is the file's "no data" and goes back as it is; a NaN or
        // an infinity can only come from a damaged file and is a failure.
        const float lineEnergy =
            ReadXLineEnergies(atomicNumber)[static_cast<std::size_t>(line - 1)];
        energy = xray::Single(static_cast<double>(lineEnergy) / 1000.0);
    });
}

void XrayGetKevLambda(const QString& elementSymbol, QString& xraySymbol, float& energy,
                      float& wavelength) {
    const QString title = QStringLiteral("XrayGetKevLambda");
    Procedure(title, [&] {
        const InstrumentTables& t = Instrument();
        const short element = IPOS1(kMaxElements, elementSymbol, Entries(t.ElementSymbols));
        if (element == 0) {
            WarnAndSetError(title, QStringLiteral("Invalid element symbol"));
            return;
        }
        if (TrimSpaces(xraySymbol).isEmpty()) {
            xraySymbol = t.DefaultXraySymbols[static_cast<std::size_t>(element)];
        }
        const short line = IPOS1(kMaxXrayLines, xraySymbol, Entries(t.XraySymbols));
        if (line == 0) {
            WarnAndSetError(title, QStringLiteral("Invalid xray symbol"));
            return;
        }
        const float lineEnergy = ReadXLineEnergies(element)[static_cast<std::size_t>(line - 1)];
        if (!HasLineEnergy(lineEnergy)) {
            WarnAndSetError(title, QStringLiteral("No x-ray data found in ") + Files().XLineFile +
                                       QStringLiteral(" for ") + elementSymbol +
                                       QStringLiteral(" ") + xraySymbol);
            return;
        }
        energy = lineEnergy / 1000.0f;
        wavelength = kAngstromElectronVolts / lineEnergy;
    });
}
