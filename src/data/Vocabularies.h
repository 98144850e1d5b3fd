/*
 * Declares the program version, the filler of the instrument tables' symbol lists, and constant
 * arrays of correction method names. Each array is an inline variable, so every file that includes
 * the header shares one object. Some lists start with an empty entry and hold names from index 1;
 * others hold a name at index 0, so each must be indexed by its own numbering.
 */
#pragma once
// The fixed vocabularies of the suite: x-ray line and absorption edge
// symbols (filled into the instrument tables at start-up) and the names of
// the correction methods, kept for the suite's shared modules. Each list is
// indexed as the suite numbers it; unused leading entries are empty.

#include <QString>

#include <array>

// A float, the same type as InstrumentTables::ProgramVersion.
inline constexpr float kProgramVersion = 6.09f;

// Fills XraySymbols and EdgeSymbols of the instrument tables.
void FillVocabularies();

// Five names at indexes 0 to 4, with no empty leading entry.
inline const std::array<QString, 5> CorrectionTypeNames{
    QStringLiteral("ZAF or Phi-Rho-Z calculations"),
    QStringLiteral("Constant Alpha Factors (single coefficient)"),
    QStringLiteral("Linear Alpha Factors (double coefficient)"),
    QStringLiteral("Polynomial Alpha Factors (triple coefficient)"),
    QStringLiteral("Calibration Curve (multi-standard)")};

// Index 0 is empty; indexes 1 and 2 hold the two states.
inline const std::array<QString, 3> EmpiricalAlphaNames{
    QString(), QStringLiteral("Empirical Alpha Factors Not Used"),
    QStringLiteral("Empirical Alpha Factors Used")};

// Eleven names at indexes 0 to 10; index 0 names the choice of individual corrections rather than
// a set method.
inline const std::array<QString, 11> CorrectionMethodNames{
    QStringLiteral("Select Individual Corrections"),
    QStringLiteral("Armstrong/Love Scott (default)"),
    QStringLiteral("Conventional Philibert/Duncumb-Reed"),
    QStringLiteral("Heinrich/Duncumb-Reed"),
    QStringLiteral("Love-Scott I"),
    QStringLiteral("Love-Scott II"),
    QStringLiteral("Packwood Phi(pz) (EPQ-91)"),
    QStringLiteral("Bastin (original) Phi(pz)"),
    QStringLiteral("Bastin PROZA Phi(pz) (EPQ-91)"),
    QStringLiteral("Pouchou and Pichoir - Full"),
    QStringLiteral("Pouchou and Pichoir - Simplified")};

// Index 0 is empty; the nine names sit at indexes 1 to 9.
inline const std::array<QString, 10> MeanIonizationNames{
    QString(),
    QStringLiteral("Mean Ionization of Berger-Seltzer"),
    QStringLiteral("Mean Ionization of Duncumb-Da Casa"),
    QStringLiteral("Mean Ionization of Ruste and Zeller"),
    QStringLiteral("Mean Ionization of Springer"),
    QStringLiteral("Mean Ionization of Wilson"),
    QStringLiteral("Mean Ionization of Heinrich"),
    QStringLiteral("Mean Ionization of Bloch (Love-Scott)"),
    QStringLiteral("Mean Ionization of Armstrong (Springer-Berger)"),
    QStringLiteral("Mean Ionization of Joy (Wilson-Berger)")};

// Index 0 is empty; the names sit at indexes 1 to 4.
inline const std::array<QString, 5> BackscatterCoefficientNames{
    QString(), QStringLiteral("Backscatter Coefficient of Heinrich"),
    QStringLiteral("Backscatter Coefficient of Love-Scott"),
    QStringLiteral("Backscatter Coefficient of Pouchou and Pichoir"),
    QStringLiteral("Backscatter Coefficient of Hungler-Kuchler (A-W Mod.)")};

// Index 0 is empty; the names sit at indexes 1 to 7.
inline const std::array<QString, 8> PhiPzEquationNames{
    QString(),
    QStringLiteral("Phi(pz) Equation of Reuter"),
    QStringLiteral("Phi(pz) Equation of Love-Scott"),
    QStringLiteral("Phi(pz) Equation of Riveros"),
    QStringLiteral("Phi(pz) Equation of Pouchou and Pichoir"),
    QStringLiteral("Phi(pz) Equation of Karduck and Rehbach"),
    QStringLiteral("Phi(pz) Equation of August and Wernisch"),
    QStringLiteral("Phi(pz) Equation of Packwood")};

// Index 0 is empty; the names sit at indexes 1 to 6.
inline const std::array<QString, 7> StoppingPowerNames{
    QString(),
    QStringLiteral("Stopping Power of Duncumb-Reed (FRAME)"),
    QStringLiteral("Stopping Power of Philibert and Tixier"),
    QStringLiteral("Stopping Power (Numerical Integration)"),
    QStringLiteral("Stopping Power of Love-Scott"),
    QStringLiteral("Stopping Power of Pouchou and Pichoir"),
    QStringLiteral("Stopping Power of Phi(pz) Integration")};

// Ten names at indexes 0 to 9; index 0 is the no-backscatter choice, so it holds text rather than
// being empty.
inline const std::array<QString, 10> BackscatterNames{
    QStringLiteral("No Backscatter (used for Packwood and Bastin original)"),
    QStringLiteral("Backscatter of Duncumb-Reed (FRAME-I)"),
    QStringLiteral("Backscatter of Duncumb-Reed (COR-II) and Heinrich"),
    QStringLiteral("Backscatter of Duncumb-Reed (COR-II) and Heinrich"),
    QStringLiteral("Backscatter of Love-Scott"),
    QStringLiteral("Backscatter of Myklebust-I"),
    QStringLiteral("Backscatter of Myklebust and Fiori (not implemented)"),
    QStringLiteral("Backscatter of Pouchou and Pichoir"),
    QStringLiteral("Backscatter of August, Razka and Wernisch"),
    QStringLiteral("Backscatter of Springer")};

// Sixteen entries: index 0 empty, names at 1 to 15; the entries from index 7 on are the Phi(pz)
// absorption choices.
inline const std::array<QString, 16> AbsorptionNames{
    QString(),
    QStringLiteral("Absorption of Philibert (FRAME)"),
    QStringLiteral("Absorption of Heinrich (Quadratic Anal. Chem.)"),
    QStringLiteral("Absorption of Heinrich (Duplex 1989 MAS)"),
    QStringLiteral("Absorption of Love-Scott (1983 J. Phys. D.)"),
    QStringLiteral("Absorption of Sewell-Love-Scott (1985-I J. Phys. D.)"),
    QStringLiteral("Absorption of Sewell-Love-Scott (1985-II J. Phys. D.)"),
    QStringLiteral("Phi(pz) Absorption of Packwood-Brown 1982/XRS Alpha"),
    QStringLiteral("Phi(pz) Absorption of Bastin 1984/XRS Alpha"),
    QStringLiteral("Phi(pz) Absorption of Armstrong/Packwood-Brown 1981 MAS"),
    QStringLiteral("Phi(pz) Absorption of Bastin 1986/Scanning"),
    QStringLiteral("Phi(pz) Absorption of Riveros 1987/XRS"),
    QStringLiteral("Phi(pz) Absorption of Pouchou and Pichoir (Full)"),
    QStringLiteral("Phi(pz) Absorption of Pouchou and Pichoir (Simplified)"),
    QStringLiteral("Phi(pz) Absorption of Packwood (New)"),
    QStringLiteral("Phi(pz) Absorption of Bastin Proza (EPQ-91)")};

// The table name is padded to a column of 9 characters.
inline const std::array<QString, 6> MacTableNames{
    QString(),
    QStringLiteral("LINEMU   Henke (1985) < 10KeV / CITZMU > 10KeV"),
    QStringLiteral("CITZMU   Heinrich (1966) and Henke and Ebisu (1974)"),
    QStringLiteral("MCMASTER McMaster (modified by Rivers)"),
    QStringLiteral("MAC30    Heinrich (1987)"),
    QStringLiteral("MACJTA   Armstrong (1992)")};

// Index 0 is empty; the names sit at indexes 1 to 4.
inline const std::array<QString, 5> ReedJtaNames{
    QString(), QStringLiteral("Reed/JTA w/ M-Line Correction and JTA Intensity Mod."),
    QStringLiteral("Reed/JTA (CITZAF.BAS- original with no M-Line Correction)"),
    QStringLiteral("Reed/JTA w/ M-Line Correction Only"),
    QStringLiteral("Reed/JTA w/ M-Line Correction and Reed Intensity Mod.")};
