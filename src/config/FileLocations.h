#pragma once
// Where the suite's shared files lie, worked out by InitFiles at start-up.
//
// Every path is the program directory followed by the file's name. Files of
// the program directory are looked up ignoring letter case, so a path holds
// the name as it is on disk when such an entry exists (elements.dat), else
// the suite's own spelling (ELEMENTS.DAT).

#include <QChar>
#include <QString>

#include <array>

// The shared characters; the comma separates the items of multi-value
// configuration texts.
inline constexpr QChar kQuoteChar{u'"'};
inline constexpr QChar kApostropheChar{u'\''};
inline constexpr QChar kCommaChar{u','};
inline constexpr QChar kTabChar{u'\t'};

// Calibration files by x-ray line: ka, kb, la, lb, ma, mb.
inline constexpr int kCalibrationFileCount = 6;

struct FileLocations {
    // The executable's name without extension, first letter upper-cased and
    // the rest lower-cased ("Search").
    QString ProgramName;
    // The directory of the executable, always ending with "/" (except a
    // Tiverel ProgramPath, which is used exactly as configured).
    QString ProgramDirectory;
    QString HelpFile; // ZELMARIN.HLP (ORVANE.HLP, TIVEREL.HLP under those names)

    QString XLineFile;         // XLINE.DAT
    QString XEdgeFile;         // XEDGE.DAT
    QString XFlurFile;         // XFLUR.DAT
    QString AbsorbFile;        // ABSORB.DAT
    QString EmpMacFile;        // EMPMAC.DAT
    QString EmpApfFile;        // EMPAPF.DAT
    QString EmpFacFile;        // EMPFAC.DAT
    QString EmpPhaFile;        // EMPPHA.DAT
    QString ConfigurationFile; // ZELMARIN.INI
    QString ElementsFile;      // ELEMENTS.DAT
    QString CrystalsFile;      // CRYSTALS.DAT
    QString MotorsFile;        // MOTORS.DAT
    QString ScalersFile;       // SCALERS.DAT
    QString ChargesFile;       // CHARGES.DAT
    QString DetectorsFile;     // DETECTORS.DAT

    // ZELMARIN-KA.CAL ... ZELMARIN-MB.CAL, indexed 0 to 5 (ka, kb, la, lb, ma, mb).
    std::array<QString, kCalibrationFileCount> CalibrationFiles;
};

FileLocations& Files();
void ResetFileLocations();

// The path of `name` in the program directory: the directory followed by the
// entry of that name found ignoring letter case, or by `name` itself when the
// directory holds no such entry.
QString ProgramDirectoryFile(const QString& name);
