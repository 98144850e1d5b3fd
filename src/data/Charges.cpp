// CHARGES.DAT: 100 records of atomic number, quoted symbol and charge. When
// the file is missing, start-up derives the charges from the default oxides.

#include "config/FileLocations.h"
#include "data/CodeINIT2.h"
#include "data/InstrumentTables.h"
#include "util/ErrorFlag.h"
#include "util/NumberConversion.h"
#include "util/NumberText.h"

#include <array>

void InitCharges(FreeFormatReader& file) {
    const QString title = QStringLiteral("InitCharges");
    Procedure(title, [&] {
        auto& t = Instrument();
        for (short record = 1; record <= kMaxElements; ++record) {
            const auto i = static_cast<std::size_t>(record);
            file.readShort(); // atomic number, not checked
            file.readText();  // symbol, not checked
            t.ElementCharges[i] = file.readSingle();
            if (t.ElementCharges[i] < -10.0f || t.ElementCharges[i] > 10.0f) {
                WarnAndSetError(title, QStringLiteral("Invalid charge data in ") +
                                           Files().ChargesFile + QStringLiteral(" on line ") +
                                           NumberText(record));
                return;
            }
        }
    });
}

namespace {
// Charge of element i from its default oxide, with the fixed exceptions.
short DerivedCharge(std::size_t i) {
    static constexpr std::array<std::size_t, 6> kNobleGases{2, 10, 18, 36, 54, 86};
    const auto& t = Instrument();
    for (const std::size_t gas : kNobleGases) {
        if (i == gas) {
            return 0;
        }
    }
    if (i == 8) {
        return -2; // oxygen
    }
    if (t.OxygenCounts[i] == 0) {
        return -1;
    }
    if (t.CationCounts[i] == 0) {
        Fail(errors::DivisionByZero);
    }
    return CInt(2.0 * t.OxygenCounts[i] / t.CationCounts[i]);
}
} // namespace

void InitChargesCreate(DataFileWriter& file) {
    Procedure(QStringLiteral("InitChargesCreate"), [&] {
        const auto& t = Instrument();
        for (std::size_t i = 1; i <= kMaxElements; ++i) {
            const QString number = NumberText(t.AtomicNumbers[i]) + u' ';
            const QString symbol = u'"' + t.FormulaSymbols[i] + u'"';
            // Columns 14 characters apart keep the file readable by eye.
            file.writeLine(number.leftJustified(14) + symbol.leftJustified(14) +
                           NumberText(DerivedCharge(i)) + u' ');
        }
        file.flush();
    });
}
