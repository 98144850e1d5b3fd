// CRYSTALS.DAT: name, 2d spacing, K constant, a free text and an x-ray
// symbol per record, at most 40 records.

#include "config/FileLocations.h"
#include "data/CodeINIT2.h"
#include "data/InstrumentTables.h"
#include "util/ErrorFlag.h"
#include "util/Lookups.h"
#include "util/NumberText.h"

void InitCrystals(FreeFormatReader& file) {
    const QString title = QStringLiteral("InitCrystals");
    Procedure(title, [&] {
        auto& t = Instrument();
        for (short record = 1; record <= kMaxCrystals && !file.atEnd(); ++record) {
            const auto i = static_cast<std::size_t>(record);
            t.CrystalNames[i] = file.readText();
            t.Crystal2d[i] = file.readSingle();
            t.CrystalK[i] = file.readSingle();
            t.CrystalTexts[i] = file.readText();
            t.CrystalXraySymbols[i] = file.readText();

            // A record without a name is a placeholder and is taken as it stands.
            if (t.CrystalNames[i].isEmpty()) {
                continue;
            }
            const bool valid =
                t.Crystal2d[i] > 1.0f && t.Crystal2d[i] <= 300.0f && t.CrystalK[i] >= 0.0f &&
                IPOS1(kMaxXrayLines, t.CrystalXraySymbols[i], Entries(t.XraySymbols)) > 0;
            if (!valid) {
                WarnAndSetError(title, QStringLiteral("Invalid crystal data in ") +
                                           Files().CrystalsFile + QStringLiteral(" on line ") +
                                           NumberText(record));
                return;
            }
        }
    });
}
