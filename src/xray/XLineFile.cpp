/*
 * Reads one element's record of XLINE.DAT afresh on every call and decodes its six energies from
 * little-endian bytes into floats.
 */
#include "xray/XLineFile.h"

#include "config/FileLocations.h"
#include "util/ErrorFlag.h"

#include <QFile>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstdint>

std::array<float, kXLineEnergies> ReadXLineEnergies(int atomicNumber) {
    QFile file(Files().XLineFile);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(errors::FileNotFound);
    }
    constexpr qint64 kBytes = kXLineEnergies * 4;
    // Iron, atomic number 26, starts at byte 27 × 188 = 5076, which is the header's record 28.
    const qint64 offset = static_cast<qint64>(atomicNumber + 1) * kXLineRecordLength;
    QByteArray bytes;
    if (file.seek(offset)) {
        bytes = file.read(kBytes);
    }
    // A failed seek leaves bytes empty, so it fails here in the same way as a short read.
    if (bytes.size() != kBytes) {
        Fail(errors::InputPastEnd);
    }
    std::array<float, kXLineEnergies> energies{};
    for (std::size_t i = 0; i < energies.size(); ++i) {
        const auto raw = qFromLittleEndian<std::uint32_t>(bytes.constData() + 4 * i);
        energies[i] = std::bit_cast<float>(raw);
    }
    return energies;
}

// A NaN already fails the comparison with 0; isfinite also excludes positive infinity.
bool HasLineEnergy(float energy) {
    // A NaN or infinite value in a damaged file counts as no data.
    return energy > 0 && std::isfinite(energy);
}
