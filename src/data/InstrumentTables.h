#pragma once
// The instrument description filled at start-up from the data files, and the
// fixed vocabularies set with it.
//
// Every list is 1-based: entry 0 of each array is never used, so that element
// n of an array is entry n of the list (atomic number n, motor number n,
// scaler number n...). Hand a list to the lookups (IPOS1 and friends) with
// Entries(), which gives the span that starts at entry 1.
//
// The tables live in one structure reached through Instrument(). The bounds
// shared with [Hardware] (spectrometers, motors) are defined with its settings.

#include "config/Settings.h"

#include <QString>

#include <array>
#include <cstddef>
#include <span>

// ---------------------------------------------------------------- bounds

inline constexpr int kMaxElements = 100;
inline constexpr int kMaxCrystals = 40;        // entries of the crystal list
inline constexpr int kMaxCrystalsPerSpec = 6;  // crystal positions of one spectrometer
inline constexpr int kMaxDetectorOptions = 12; // slit sizes, slit positions, modes
inline constexpr int kMaxXrayLines = 6;        // ka kb la lb ma mb
inline constexpr int kMaxEdges = 9;

// Rows of the attribute-row files.
inline constexpr int kMotorRows = 19;
inline constexpr int kScalerRows = 35;
inline constexpr int kDetectorRows = 69;

// 1-based list of n entries (index 0 unused).
template <class T, std::size_t N> using List1 = std::array<T, N + 1>;

// The span over entries 1.. of a 1-based list, as the lookups take it.
template <class T, std::size_t N> std::span<const T> Entries(const std::array<T, N>& list) {
    return std::span<const T>(list).subspan(1);
}

struct InstrumentTables {
    // Shown in the welcome line and the About box.
    float ProgramVersion = 0.0f;
    // The welcome banner is written at the first pass of the start-up chain only.
    bool WelcomeShown = false;

    // ------------------------------------------------------------ vocabularies
    // "ka", "kb", "la", "lb", "ma", "mb" and an empty seventh entry; lookups
    // search the first six, and the position found is the x-ray line number.
    List1<QString, kMaxXrayLines + 1> XraySymbols{};
    // "k", "l1", "l2", "l3", "m1" ... "m5".
    List1<QString, kMaxEdges> EdgeSymbols{};

    // ------------------------------------------------------------ elements
    // By record number of ELEMENTS.DAT (the atomic number in a correct file).
    List1<short, kMaxElements> AtomicNumbers{};
    List1<QString, kMaxElements> ElementSymbols{}; // shown and searched, case ignored
    List1<QString, kMaxElements> FormulaSymbols{}; // the spelling inside chemical formulas
    List1<QString, kMaxElements> DefaultXraySymbols{};
    List1<QString, kMaxElements> DefaultCrystalNames{};
    List1<float, kMaxElements> AtomicWeights{};
    List1<short, kMaxElements> CationCounts{}; // of the element's default oxide
    List1<short, kMaxElements> OxygenCounts{};
    List1<float, kMaxElements> ElementCharges{}; // from CHARGES.DAT

    // ------------------------------------------------------------ crystals
    // By record number of CRYSTALS.DAT; entries not read stay empty. The
    // third entry's 2d is the reference spacing of the position conversions.
    List1<QString, kMaxCrystals> CrystalNames{};
    List1<float, kMaxCrystals> Crystal2d{};
    List1<float, kMaxCrystals> CrystalK{};
    List1<QString, kMaxCrystals> CrystalTexts{};
    List1<QString, kMaxCrystals> CrystalXraySymbols{};

    // ------------------------------------------------------------ motors
    // By motor number: tunable spectrometers 1..T, then the X, Y, Z, W stage motors.
    List1<QString, kMaxMotors> MotorLabels{};
    List1<float, kMaxMotors> MotorLowLimits{};
    List1<float, kMaxMotors> MotorHighLimits{};
    List1<float, kMaxMotors> MotorScaleFactors{};
    // The rows of MOTORS.DAT this program checks but does not use, by row
    // number (4, 6, 7, 8 to 19) then motor number, after the replacements of
    // rows 18 and 19.
    List1<List1<double, kMaxMotors>, kMotorRows> MotorRowValues{};
    // Crystal in place on each spectrometer motor; filled by the acquisition
    // programs of the suite, empty here.
    List1<QString, kMaxMotors> MotorCrystalNames{};

    // ------------------------------------------------------------ spectrometers
    // By scaler number: fixed spectrometers 1..F, then tunable F+1..F+T.
    List1<QString, kMaxSpectrometers> ScalerLabels{};
    List1<QString, kMaxSpectrometers> FixedElementSymbols{};
    List1<QString, kMaxSpectrometers> FixedXraySymbols{};
    List1<short, kMaxSpectrometers> CrystalFlipFlags{};
    List1<short, kMaxSpectrometers> NumberOfCrystals{};
    // Spectrometer crystal names by scaler number, then crystal position 1..6.
    List1<List1<QString, kMaxCrystalsPerSpec>, kMaxSpectrometers> ScalerCrystalNames{};
    List1<float, kMaxSpectrometers> ScalerTimeConstants{}; // row 13, in seconds
    // Rows 14, 15, 16: divisors of the motor travel for the default off-peak offsets.
    List1<List1<float, 3>, kMaxSpectrometers> TravelDivisors{};
    List1<float, kMaxSpectrometers> PeakingStartSizes{};
    List1<float, kMaxSpectrometers> PeakingStopSizes{};
    List1<float, kMaxSpectrometers> OffsetDivisors{}; // row 34 (400 for 0 or less)
    // Every numeric row of SCALERS.DAT by row number then scaler number, as
    // stored (row 13 in seconds, rows 34 and 35 after their replacements).
    List1<List1<double, kMaxSpectrometers>, kScalerRows> ScalerRowValues{};

    // ------------------------------------------------------------ detectors
    // By scaler number; the option names by scaler number then slot 1..12.
    List1<short, kMaxSpectrometers> NumberOfSlitSizes{};
    List1<List1<QString, kMaxDetectorOptions>, kMaxSpectrometers> SlitSizeStrings{};
    List1<short, kMaxSpectrometers> NumberOfSlitPositions{};
    List1<List1<QString, kMaxDetectorOptions>, kMaxSpectrometers> SlitPositionStrings{};
    List1<short, kMaxSpectrometers> NumberOfDetectorModes{};
    List1<List1<QString, kMaxDetectorOptions>, kMaxSpectrometers> DetectorModeStrings{};
    // 0 none, 1 at any position, 2 at the exchange position.
    List1<short, kMaxSpectrometers> SlitSizeExchangeFlags{};
    List1<short, kMaxSpectrometers> SlitPositionExchangeFlags{};
    List1<short, kMaxSpectrometers> DetectorModeExchangeFlags{};
    List1<float, kMaxSpectrometers> SlitSizeExchangePositions{};
    List1<float, kMaxSpectrometers> SlitPositionExchangePositions{};
    List1<float, kMaxSpectrometers> DetectorModeExchangePositions{};
    List1<float, kMaxSpectrometers> SlitSizeExchangeRowlands{};
    List1<float, kMaxSpectrometers> SlitPositionExchangeRowlands{};
    List1<float, kMaxSpectrometers> DetectorModeExchangeRowlands{};
    List1<short, kMaxSpectrometers> DefaultSlitSizeIndexes{};
    List1<short, kMaxSpectrometers> DefaultSlitPositionIndexes{};
    List1<short, kMaxSpectrometers> DefaultDetectorModeIndexes{};

    // ------------------------------------------------------------ calibration
    // By tunable spectrometer 1..T, crystal position 1..6 and x-ray line
    // index 0..5 (ka kb la lb ma mb). All three 0: no calibration applies.
    using CalibrationTable =
        List1<List1<std::array<float, kMaxXrayLines>, kMaxCrystalsPerSpec>, kMaxTunableSpecs>;
    CalibrationTable OffsetConstants{};
    CalibrationTable OffsetLinears{};
    CalibrationTable OffsetQuadratics{};
};

inline InstrumentTables& Instrument() {
    static InstrumentTables tables;
    return tables;
}

inline void ResetInstrumentTables() {
    Instrument() = InstrumentTables{};
}
