// ELEMENTS.DAT: 100 records of atomic number, symbol, formula symbol,
// default x-ray line, default crystal, atomic weight and the cation and
// oxygen counts of the default oxide.

#include "config/FileLocations.h"
#include "data/CodeINIT2.h"
#include "data/InstrumentTables.h"
#include "util/ErrorFlag.h"
#include "util/Lookups.h"
#include "util/NumberText.h"

// Records are read in file order and stored at their record number, 1 to kMaxElements. The reader
// takes fields one after another whatever the line breaks, so each record's eight fields must come
// in exactly the order below.
void InitElements(FreeFormatReader& file) {
    const QString title = QStringLiteral("InitElements");
    Procedure(title, [&] {
        auto& t = Instrument();
        for (short record = 1; record <= kMaxElements; ++record) {
            const auto i = static_cast<std::size_t>(record);
            t.AtomicNumbers[i] = file.readShort();
            t.ElementSymbols[i] = file.readText();
            t.FormulaSymbols[i] = file.readText();
            t.DefaultXraySymbols[i] = file.readText();
            t.DefaultCrystalNames[i] = file.readText();
            t.AtomicWeights[i] = file.readSingle();
            t.CationCounts[i] = file.readShort();
            t.OxygenCounts[i] = file.readShort();

            // A record passes only when all of these hold: its atomic number lies in
            // 1..kMaxElements, its two symbols agree by MiscStringsAreSame, and its default x-ray
            // line and crystal are found in tables already filled. Its weight must also lie in
            // 1..254, its cation count in 1..9 and its oxygen count in 0..9.
            const bool valid =
                t.AtomicNumbers[i] >= 1 && t.AtomicNumbers[i] <= kMaxElements &&
                MiscStringsAreSame(t.ElementSymbols[i], t.FormulaSymbols[i]) &&
                IPOS1(kMaxXrayLines, t.DefaultXraySymbols[i], Entries(t.XraySymbols)) > 0 &&
                IPOS1(kMaxCrystals, t.DefaultCrystalNames[i], Entries(t.CrystalNames)) > 0 &&
                t.AtomicWeights[i] >= 1.0f && t.AtomicWeights[i] <= 254.0f &&
                t.CationCounts[i] >= 1 && t.CationCounts[i] <= 9 && t.OxygenCounts[i] >= 0 &&
                t.OxygenCounts[i] <= 9;
            if (!valid) {
                WarnAndSetError(title, QStringLiteral("Invalid element data in ") +
                                           Files().ElementsFile + QStringLiteral(" on line ") +
                                           NumberText(record));
                // The first bad record ends the reading with the error set, leaving later records
                // unread; InitData then ends the program.
                return;
            }
        }
    });
}
