#pragma once
// XLINE.DAT: fixed-length records of 188 bytes; record n + 2 belongs to the
// element of atomic number n and starts with the six line energies in eV
// (ka kb la lb ma mb) as little-endian single-precision numbers.

#include <array>

inline constexpr int kXLineRecordLength = 188;
inline constexpr int kXLineEnergies = 6;

// The six energies of element `atomicNumber` (1 to 100) from the XLINE.DAT
// of the file locations. A missing or short file is a run-time failure
// raised with Fail().
std::array<float, kXLineEnergies> ReadXLineEnergies(int atomicNumber);

// True when the file holds an energy for the line: above 0 and finite.
bool HasLineEnergy(float energy);
