/*
 * Writes the fixed x-ray line and absorption edge symbols into the instrument tables; entry 0 of
 * each list is left empty so that a symbol's position is its 1-based number.
 */
#include "data/Vocabularies.h"

#include "data/InstrumentTables.h"

void FillVocabularies() {
    auto& tables = Instrument();
    // Eight entries: empty, the six lines, and an empty last entry outside the six that lookups
    // search.
    tables.XraySymbols = {QString(),
                          QStringLiteral("ka"),
                          QStringLiteral("kb"),
                          QStringLiteral("la"),
                          QStringLiteral("lb"),
                          QStringLiteral("ma"),
                          QStringLiteral("mb"),
                          QString()};
    tables.EdgeSymbols = {QString(),
                          QStringLiteral("k"),
                          QStringLiteral("l1"),
                          QStringLiteral("l2"),
                          QStringLiteral("l3"),
                          QStringLiteral("m1"),
                          QStringLiteral("m2"),
                          QStringLiteral("m3"),
                          QStringLiteral("m4"),
                          QStringLiteral("m5")};
}
