#pragma once
// Start-up: the instrument data files.
//
// InitData loads them in a fixed order and ends the program on the first
// problem. Each reader takes the file InitData opened for it; each clears
// the error flag on entry and sets it on failure after its own message.

#include "data/DataFiles.h"
#include "data/FreeFormatReader.h"

#include <QString>

#include <array>

void InitData();

void InitCrystals(FreeFormatReader& file);      // CRYSTALS.DAT
void InitElements(FreeFormatReader& file);      // ELEMENTS.DAT
void InitMotors(FreeFormatReader& file);        // MOTORS.DAT
void InitScalers(FreeFormatReader& file);       // SCALERS.DAT
void InitCharges(FreeFormatReader& file);       // CHARGES.DAT
void InitChargesCreate(DataFileWriter& file);   // a new CHARGES.DAT from the element tables
void InitDetectors(FreeFormatReader& file);     // DETECTORS.DAT
void InitDetectorsCreate(DataFileWriter& file); // the default DETECTORS.DAT

// Loads the calibration file of x-ray line index 0 to 5 into the offset
// tables, when calibration is in use and the file exists.
void InitCoefficients(short line);

// One calibration point; read and not kept.
struct CalibrationPoint {
    QString Text1;
    QString Text2;
    float Value1 = 0.0f;
    float Value2 = 0.0f;
    short Flag = 0;
};

inline constexpr int kMaxCalibrationPoints = 5;

// One record of a calibration file.
struct CalibrationRecord {
    short Spectrometer = 0; // the number after the points
    QString CrystalName;
    short NumberOfPoints = 0;
    std::array<CalibrationPoint, kMaxCalibrationPoints + 1> Points{}; // 1-based
    std::array<float, 3> Coefficients{};                              // c0, c1, c2
};

// Reads one calibration record from the open calibration file.
void WaveCalibrateReadWrite2(FreeFormatReader& file, CalibrationRecord& record);

// True when `position` lies within the limits of `motor` (1 to tunable plus
// stage motors); motor 0 is always true; another number warns and gives true.
bool MiscMotorInBounds(short motor, float position);
