#pragma once
// X-ray line energies and spectrometer positions: the line energies of
// XLINE.DAT, conversions between spectrometer positions and wavelengths for a
// crystal on a tunable spectrometer, the multi-peak position calibration, the
// default peak and off-peak positions, and the checks of a sample's offsets.

#include "data/SampleRecord.h"

#include <QString>

// Energy in keV of line 1 to 6 (ka kb la lb ma mb) of element 1 to 100.
void XrayGetEnergy(short atomicNumber, short line, float& energy);

// Energy (keV) and wavelength (angstrom) of an element's line; an empty
// x-ray symbol is replaced, for the caller too, by the element's default line.
void XrayGetKevLambda(const QString& elementSymbol, QString& xraySymbol, float& energy,
                      float& wavelength);

// The spectrometer position of the channel's line. An empty x-ray symbol of
// the channel receives the element's default line.
void XrayGetTheoritical(short channel, float& position, SampleRecord& sample);

// The wavelength at a position (plus offset) of tunable spectrometer `motor`
// with the crystal in place on it; 0 when that crystal is not in the crystal list.
float XrayConvert(short motor, float position, float offset);

// The position corrected by the multi-peak calibration of the motor's crystal
// for line index 0 to 5, when that calibration is in use.
float XrayCalculateActualPosition(short lineIndex, short motor, const QString& crystalName,
                                  float position);

// Mode 1: spectrometer position to wavelength; 2: wavelength to spectrometer
// position; 3: times the channel's position factor; 4: divided by it; any
// other mode gives the factor itself.
float XrayConvertSpecAng(short mode, short channel, float position, SampleRecord& sample);

// Mode 0: peak position of a wavelength; 1 to 6: off-peak positions above and
// below `position`; 7 and 8: near the high and low travel ends; 9 and 10:
// peaking start and stop step sizes.
float XrayCalculatePositions(short mode, short motor, short crystalOrder, float twoD,
                             float kConstant, float position);

// Fills each spectrometer channel's on-peak position offset; except in mode
// 1, writes warnings about doubtful peak and off-peak positions to the log.
void XrayGetOffsets(short mode, SampleRecord& sample);
