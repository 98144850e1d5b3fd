/*
 * Builds the demo laboratory's three Jet database files: two acquisition runs handed to
 * jetwriter::writeRunDatabase and a standards database assembled table by table. A static list of
 * 21 standards feeds both paths. AddStandards turns standard numbers into a run's standard
 * samples, and WriteStandardDatabase writes their names, densities and weight percents. Every
 * writer reports failure by returning false and, through Fail, by copying the text into the
 * caller's optional error string.
 */
#include "demodb/DemoDatabases.h"

#include "jetwriter/JetWriter.h"

#include <QDir>

#include <utility>
#include <vector>

namespace demodb {

namespace {

using jetwriter::Column;
using jetwriter::ColumnType;
using jetwriter::ElementRow;
using jetwriter::SampleRow;
using jetwriter::Value;

// The number is the key shared by FindStandard, the runs' sample rows and the Composition rows.
// weightPercents pairs an element symbol with its weight percent, and each listed standard's
// percents add up to 100.
struct Standard {
    int number;
    const char* name;
    const char* description;
    double density;
    bool oxide;
    std::vector<std::pair<const char*, double>> weightPercents;
};

// The standards of the demo laboratory; the oxide run uses 11 to 21, the
// alloy run 30 to 39.
const std::vector<Standard>& Standards() {
    // The function-local static is built once on first call and lives to the end of the program,
    // so pointers returned by FindStandard stay valid.
    static const std::vector<Standard> standards = {
        {11,
         "Albite",
         "Amelia albite, NaAlSi3O8",
         2.62,
         true,
         {{"Na", 8.77}, {"Al", 10.29}, {"Si", 32.13}, {"O", 48.81}}},
        {12, "MgO", "Synthetic periclase", 3.58, true, {{"Mg", 60.30}, {"O", 39.70}}},
        {13, "Al2O3", "Synthetic corundum", 3.98, true, {{"Al", 52.93}, {"O", 47.07}}},
        {14, "SiO2", "Synthetic quartz", 2.65, true, {{"Si", 46.74}, {"O", 53.26}}},
        {15,
         "Orthoclase",
         "Orthoclase MAD-10, KAlSi3O8",
         2.56,
         true,
         {{"K", 14.05}, {"Al", 9.69}, {"Si", 30.27}, {"O", 45.99}}},
        {16,
         "Diopside",
         "Chesterman diopside, CaMgSi2O6",
         3.40,
         true,
         {{"Ca", 18.51}, {"Mg", 11.22}, {"Si", 25.94}, {"O", 44.33}}},
        {17, "TiO2", "Synthetic rutile", 4.23, true, {{"Ti", 59.93}, {"O", 40.07}}},
        {18, "Cr2O3", "Synthetic eskolaite", 5.22, true, {{"Cr", 68.42}, {"O", 31.58}}},
        {19, "MnO", "Synthetic manganosite", 5.37, true, {{"Mn", 77.44}, {"O", 22.56}}},
        {20, "Fe2O3", "Synthetic hematite", 5.26, true, {{"Fe", 69.94}, {"O", 30.06}}},
        {21,
         "Fayalite",
         "Rockport fayalite, Fe2SiO4",
         4.39,
         true,
         {{"Fe", 54.81}, {"Si", 13.78}, {"O", 31.41}}},
        {30, "Ni metal", "Nickel, 99.99%", 8.90, false, {{"Ni", 100.0}}},
        {31, "Co metal", "Cobalt, 99.9%", 8.90, false, {{"Co", 100.0}}},
        {32, "Cr metal", "Chromium, 99.99%", 7.19, false, {{"Cr", 100.0}}},
        {33, "Ti metal", "Titanium, 99.9%", 4.51, false, {{"Ti", 100.0}}},
        {34, "Al metal", "Aluminium, 99.999%", 2.70, false, {{"Al", 100.0}}},
        {35, "Mo metal", "Molybdenum, 99.95%", 10.28, false, {{"Mo", 100.0}}},
        {36, "W metal", "Tungsten, 99.95%", 19.25, false, {{"W", 100.0}}},
        {37, "Cu metal", "Copper, 99.999%", 8.96, false, {{"Cu", 100.0}}},
        {38, "Si metal", "Silicon wafer", 2.33, false, {{"Si", 100.0}}},
        {39, "Graphite", "Vitreous carbon", 1.50, false, {{"C", 100.0}}},
    };
    return standards;
}

// A linear search by number; it returns nullptr when no standard has that number.
const Standard* FindStandard(int number) {
    for (const Standard& standard : Standards()) {
        if (standard.number == number) {
            return &standard;
        }
    }
    return nullptr;
}

// The standard samples of a run, in the order they were acquired.
void AddStandards(std::vector<SampleRow>& samples, std::initializer_list<int> numbers,
                  double kilovolts) {
    // Unknown numbers are skipped silently, so the run gets fewer standard samples and no error.
    for (const int number : numbers) {
        const Standard* standard = FindStandard(number);
        if (standard == nullptr) {
            continue;
        }
        // These runs give every standard sample a leading 1, against 2 for unknowns and 3 for the
        // wavescan, and reuse the standard's number as the sample number.
        samples.push_back({1, kilovolts, number, QString::fromLatin1(standard->name)});
    }
}

// Always returns false, so a caller can store the text and bail out in a single return; with a
// null pointer the text is dropped.
bool Fail(QString* error, const QString& text) {
    if (error != nullptr) {
        *error = text;
    }
    return false;
}

// An oxide run at 15 kV on the demo's five tunable spectrometers: silicate
// and oxide standards, mineral unknowns and a wavescan.
jetwriter::RunDatabase OxideRun() {
    // Each element entry gives symbol, line, spectrometer 1 to 5 and crystal. Samples follow in
    // acquisition order: standards 11 to 21, unknowns 1 to 6, then wavescan 7.
    jetwriter::RunDatabase run;
    run.format = jetwriter::JetFormat::Jet4;
    run.seed = 1507;
    run.elements = {
        {"Na", "ka", 5, "TAPH"}, {"Mg", "ka", 1, "TAP"},  {"Al", "ka", 1, "TAP"},
        {"Si", "ka", 5, "TAPH"}, {"K", "ka", 4, "PET"},   {"Ca", "ka", 4, "PET"},
        {"Ti", "ka", 3, "PETH"}, {"Cr", "ka", 3, "LIFH"}, {"Mn", "ka", 2, "LIF"},
        {"Fe", "ka", 2, "LIF"},
    };
    AddStandards(run.samples, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, 15.0);
    run.samples.push_back({2, 15.0, 1, QStringLiteral("Olivine grain 1 core")});
    run.samples.push_back({2, 15.0, 2, QStringLiteral("Olivine grain 1 rim")});
    run.samples.push_back({2, 15.0, 3, QStringLiteral("Clinopyroxene phenocryst")});
    run.samples.push_back({2, 15.0, 4, QStringLiteral("Plagioclase An65")});
    run.samples.push_back({2, 15.0, 5, QStringLiteral("Basaltic glass BCR-2G")});
    run.samples.push_back({2, 15.0, 6, QStringLiteral("Spinel inclusion in olivine")});
    run.samples.push_back({3, 15.0, 7, QStringLiteral("Wavescan Ti ka and Cr ka on spinel")});
    run.bulkTables = 2;
    run.bulkRowsPerTable = 400;
    return run;
}

// An alloy run at 20 kV, written in the older Jet 3 format as an older
// acquisition computer would have: pure-metal standards, superalloy and
// hard-facing unknowns and a wavescan. It measures no iron.
jetwriter::RunDatabase AlloyRun() {
    // Laid out like the oxide run, but with standards 30 to 39 and with Mo and W measured on their
    // la lines.
    jetwriter::RunDatabase run;
    run.format = jetwriter::JetFormat::Jet3;
    run.seed = 2011;
    run.elements = {
        {"Al", "ka", 1, "TAP"},  {"Si", "ka", 5, "TAPH"}, {"Ti", "ka", 4, "PET"},
        {"Cr", "ka", 4, "LIF"},  {"Co", "ka", 3, "LIFH"}, {"Ni", "ka", 2, "LIF"},
        {"Cu", "ka", 3, "LIFH"}, {"Mo", "la", 3, "PETH"}, {"W", "la", 2, "LIF"},
        {"C", "ka", 1, "LDE2"},
    };
    AddStandards(run.samples, {30, 31, 32, 33, 34, 35, 36, 37, 38, 39}, 20.0);
    run.samples.push_back({2, 20.0, 1, QStringLiteral("CMSX-4 dendrite core")});
    run.samples.push_back({2, 20.0, 2, QStringLiteral("CMSX-4 interdendritic")});
    run.samples.push_back({2, 20.0, 3, QStringLiteral("Stellite 6 matrix")});
    run.samples.push_back({2, 20.0, 4, QStringLiteral("Stellite 6 carbide")});
    run.samples.push_back({2, 20.0, 5, QStringLiteral("Cupronickel 70/30")});
    run.samples.push_back({2, 20.0, 6, QStringLiteral("NiAl bond coat")});
    run.samples.push_back({3, 20.0, 7, QStringLiteral("Wavescan C ka on Stellite carbide")});
    run.bulkTables = 2;
    run.bulkRowsPerTable = 300;
    return run;
}

// One Jet 4 database with a File header row, one Standard row per standard and one Composition row
// per element of each standard, linked by the standard's number.
bool WriteStandardDatabase(const QString& path, QString* error) {
    jetwriter::Database db(jetwriter::JetFormat::Jet4);
    // Text columns default to length 50 unless a length is given, such as 2 for Symbol.
    const auto column = [](const char* name, ColumnType type, int length = 50) {
        Column c;
        c.name = QString::fromLatin1(name);
        c.type = type;
        c.length = length;
        return c;
    };
    jetwriter::Table* file = db.addTable(QStringLiteral("File"), jetwriter::fileTableColumns());
    jetwriter::Table* standards =
        db.addTable(QStringLiteral("Standard"),
                    {column("Number", ColumnType::Integer), column("Name", ColumnType::Text, 64),
                     column("Description", ColumnType::Text, 255),
                     column("Density", ColumnType::Single), column("Oxide", ColumnType::Boolean)});
    jetwriter::Table* composition =
        db.addTable(QStringLiteral("Composition"),
                    {column("Number", ColumnType::Integer), column("Symbol", ColumnType::Text, 2),
                     column("WeightPercent", ColumnType::Double)});
    // addTable reports failure with nullptr, and the database's error then holds the reason.
    if (file == nullptr || standards == nullptr || composition == nullptr) {
        return Fail(error, db.error());
    }
    // Not a run database: the search passes it by.
    bool ok = file->addRow({QStringLiteral("STANDARD"), 6.09, QStringLiteral("Standards"),
                            QStringLiteral("demo laboratory"), QStringLiteral("demo microprobe"),
                            Value::oleDate(45000.375), static_cast<int>(Standards().size()),
                            QStringLiteral("Compositions of the laboratory's standards.")});
    // Because of the `ok && ...` short-circuit, no further rows are attempted after the first
    // failed addRow, though the loops still run to the end.
    for (const Standard& standard : Standards()) {
        ok = ok && standards->addRow({standard.number, QString::fromLatin1(standard.name),
                                      QString::fromLatin1(standard.description), standard.density,
                                      standard.oxide});
        for (const auto& [symbol, percent] : standard.weightPercents) {
            ok = ok && composition->addRow({standard.number, symbol, percent});
        }
    }
    if (!ok) {
        // The three tables' errors are joined because any one of them may have refused a row.
        return Fail(error, file->error() + standards->error() + composition->error());
    }
    if (!db.write(path)) {
        return Fail(error, db.error());
    }
    return true;
}

} // namespace

// Writes JEOLOX.MDB, JEOLEL.MDB and STANDARD.MDB into the directory, in that order. The && chain
// stops at the first failure, so files written before it are left in place and error holds only
// the failing step's text.
bool writeDemoDatabases(const QString& directory, QString* error) {
    const QDir dir(directory);
    return jetwriter::writeRunDatabase(dir.filePath(QStringLiteral("JEOLOX.MDB")), OxideRun(),
                                       error) &&
           jetwriter::writeRunDatabase(dir.filePath(QStringLiteral("JEOLEL.MDB")), AlloyRun(),
                                       error) &&
           WriteStandardDatabase(dir.filePath(QStringLiteral("STANDARD.MDB")), error);
}

} // namespace demodb
