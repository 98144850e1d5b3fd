#pragma once
// Lookups in the instrument tables filled at start-up.

#include <QString>

short MiscElementToNumber(const QString& symbol); // warns when unknown
QString MiscGetSymbolFromString(const QString& text);

// Slot of a name among the entries of one spectrometer (scaler number 1 to
// fixed plus tunable spectrometers); the last matching slot wins.
short MiscGetCrystalIndex(short scaler, const QString& crystalName);
short MiscGetSlitSizeIndex(short scaler, const QString& slitSize);
short MiscGetSlitPositionIndex(short scaler, const QString& slitPosition);
short MiscGetDetectorModeIndex(short scaler, const QString& detectorMode);

// The crystal list's entry of that name; warns and leaves the outputs alone
// when there is none.
void MiscGetCrystalParameters(const QString& crystalName, float& twoD, float& kConstant,
                              QString& firstField, QString& xraySymbol);
