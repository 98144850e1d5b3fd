#pragma once
// A small instrument for the x-ray arithmetic: one fixed and two tunable
// spectrometers, the reference crystal of 2d 4 and motor 1 with a scale
// factor of 0.0001 (so a wavelength of 1 A sits at position 10000), and an
// XLINE.DAT of its own holding a few elements.

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/InstrumentTables.h"
#include "data/SampleRecord.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <map>

// Energies in eV of ka kb la lb ma mb by atomic number.
using LineTable = std::map<int, std::array<float, 6>>;

inline QByteArray XLineBytes(const LineTable& lines, int elements) {
    QByteArray bytes(static_cast<qsizetype>(elements + 2) * 188, '\0');
    for (const auto& [z, energies] : lines) {
        for (std::size_t i = 0; i < energies.size(); ++i) {
            const auto raw = std::bit_cast<std::uint32_t>(energies[i]);
            qToLittleEndian(raw, bytes.data() + (z + 1) * 188 + static_cast<qsizetype>(4 * i));
        }
    }
    return bytes;
}

class XrayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInstrumentTables();
        Settings().Hardware.NumberOfFixedSpecs = 1;
        Settings().Hardware.NumberOfTunableSpecs = 2;
        Settings().Hardware.NumberOfStageMotors = 3;
        InstrumentTables& t = Instrument();
        const char* lines[] = {"ka", "kb", "la", "lb", "ma", "mb"};
        for (std::size_t i = 1; i <= 6; ++i) {
            t.XraySymbols[i] = QString::fromLatin1(lines[i - 1]);
        }
        t.ElementSymbols[14] = "si";
        t.DefaultXraySymbols[14] = "ka";
        t.ElementSymbols[26] = "fe";
        t.DefaultXraySymbols[26] = "ka";
        t.ElementSymbols[30] = "zn";
        t.DefaultXraySymbols[30] = "la";
        t.CrystalNames[1] = "TAP";
        t.Crystal2d[1] = 25.757f;
        t.CrystalNames[3] = "LIF";
        t.Crystal2d[3] = 4.0f; // the reference spacing
        t.CrystalNames[4] = "PET";
        t.Crystal2d[4] = 8.0f;
        t.CrystalK[4] = 0.5f;
        for (std::size_t m = 1; m <= 2; ++m) {
            t.MotorScaleFactors[m] = 0.0001f;
            t.MotorLowLimits[m] = 0;
            t.MotorHighLimits[m] = 50000;
        }
        t.NumberOfCrystals[2] = 2; // tunable spectrometer 1 is scaler 2
        t.ScalerCrystalNames[2][1] = "LIF";
        t.ScalerCrystalNames[2][2] = "PET";

        lines_[14] = {1739.98f, 1835.94f, 0, 0, 0, 0};
        lines_[26] = {12398.54f, 7057.98f, 705.0f, 718.5f, 0, 0};
        lines_[30] = {8638.86f, 9572.0f, 1011.7f, 1034.7f, 0, 0};
        writeXLine();
    }
    void TearDown() override { ResetInstrumentTables(); }

    void writeXLine() { Files().XLineFile = dir_.write("XLINE.DAT", XLineBytes(lines_, 100)); }

    // Channel i measuring `element` `xray` on tunable spectrometer `motor`
    // with the reference crystal.
    void useChannel(int i, const QString& element, const QString& xray, short motor) {
        const auto ch = static_cast<std::size_t>(i);
        sample_.ElementSymbol[ch] = element;
        sample_.XraySymbol[ch] = xray;
        sample_.MotorNumber[ch] = motor;
        sample_.CrystalName[ch] = "LIF";
        sample_.ChannelCrystal2d[ch] = 4.0f;
        sample_.ChannelCrystalK[ch] = 0.0f;
        if (sample_.LastChannel < i) {
            sample_.LastChannel = static_cast<short>(i);
        }
    }

    FakePlatform ui_;
    TempDir dir_;
    LineTable lines_;
    SampleRecord sample_;
};

#include "log/LogState.h"

// Everything written to the log so far, in the window or still pending.
inline QString LogText(const FakePlatform& ui) {
    return ui.log.text() + Log().pending;
}
