// Conversions between spectrometer positions and wavelengths, and the
// multi-peak position calibration.

#include "xray/CodeXRAY3.h"

#include "config/Settings.h"
#include "data/InstrumentLookups.h"
#include "data/InstrumentTables.h"
#include "log/LogWindowBuffer.h"
#include "util/ErrorFlag.h"
#include "util/Lookups.h"
#include "util/NumberText.h"
#include "util/Subscript.h"
#include "xray/XrayArithmetic.h"

using xray::Divide;
using xray::Single;

namespace {
// The count of tunable spectrometers; the motor checks here accept motor numbers 1 to this count.
short Tunable() {
    return Settings().Hardware.NumberOfTunableSpecs;
}

// The count of fixed spectrometers, which is added to a tunable motor number to form the number
// the crystal lookup takes.
short Fixed() {
    return Settings().Hardware.NumberOfFixedSpecs;
}

// The 2d spacing that the spectrometer scale factors refer to: the third
// crystal of the crystal list.
double ReferenceSpacing() {
    return Instrument().Crystal2d[3];
}

// Wavelength per unit of spectrometer position for the channel's crystal.
double PositionFactor(const SampleRecord& sample, short channel) {
    // Computes scale factor × 2d × (1 − k) / reference spacing. With a scale of 1, k of 0 and the
    // channel's 2d equal to the reference, the factor is 1 and the position equals the wavelength.
    const short motor = At1(sample.MotorNumber, channel);
    return Divide(static_cast<double>(At(Instrument().MotorScaleFactors, motor)) *
                      At1(sample.ChannelCrystal2d, channel) *
                      (1.0 - static_cast<double>(At1(sample.ChannelCrystalK, channel))),
                  ReferenceSpacing());
}

// The three calibration coefficients of tunable spectrometer `motor`,
// crystal position `crystal` and line index `line`.
struct Coefficients {
    float constant = 0;
    float linear = 0;
    float quadratic = 0;
};

Coefficients CalibrationOf(short motor, short crystal, int line) {
    const InstrumentTables& t = Instrument();
    // Motor and crystal are 1-based and the line index is 0-based; any value out of range is a
    // subscript failure.
    return {At(At1(At1(t.OffsetConstants, motor), crystal), line),
            At(At1(At1(t.OffsetLinears, motor), crystal), line),
            At(At1(At1(t.OffsetQuadratics, motor), crystal), line)};
}

QString Number(float value) {
    return NumberText(value);
}
} // namespace

void XrayGetTheoritical(short channel, float& position, SampleRecord& sample) {
    Procedure(QStringLiteral("XrayGetTheoritical"), [&] {
        const QString element = At1(sample.ElementSymbol, channel);
        float energy = 0;
        float wavelength = 0;
        XrayGetKevLambda(element, At1(sample.XraySymbol, channel), energy, wavelength);
        // After a failed lookup, position keeps the caller's value.
        if (ErrorIsSet()) {
            return;
        }
        // When the scale or the 2d is 0, the answer is the on-peak position, since the factor
        // would otherwise be 0.
        position = sample.OnPeakPosition[static_cast<std::size_t>(channel)];
        const short motor = sample.MotorNumber[static_cast<std::size_t>(channel)];
        const float scale = At(Instrument().MotorScaleFactors, motor);
        const float twoD = sample.ChannelCrystal2d[static_cast<std::size_t>(channel)];
        if (scale == 0 || twoD == 0) {
            return;
        }
        // Divides the wavelength by the factor: 2.0 A with a factor of 0.01 gives 200.
        position = Single(Divide(static_cast<double>(wavelength), PositionFactor(sample, channel)));
    });
}

float XrayConvert(short motor, float position, float offset) {
    const QString title = QStringLiteral("XrayConvert");
    // Stays 0 unless every check passes and a crystal is found.
    float result = 0;
    Procedure(title, [&] {
        // A motor out of range or a position that is not positive (including NaN) warns, sets the
        // error flag and leaves the result 0.
        if (motor < 1 || motor > Tunable()) {
            WarnAndSetError(title, QStringLiteral("Bad spectrometer number"));
            return;
        }
        if (!(position > 0)) {
            WarnAndSetError(title, QStringLiteral("Bad spectrometer position"));
            return;
        }
        const InstrumentTables& t = Instrument();
        // Looks up the crystal in place on the motor by name in the crystal list, to reach its 2d
        // and k.
        const short crystal =
            IPOS1(kMaxCrystals, At1(t.MotorCrystalNames, motor), Entries(t.CrystalNames));
        if (crystal == 0) {
            return; // no crystal in place that the crystal list knows
        }
        const auto c = static_cast<std::size_t>(crystal);
        // The offset is added before scaling: position 99, offset 1 and a factor of 0.01 give 1.0
        // A.
        result = Single(Divide((static_cast<double>(position) + offset) *
                                   At1(t.MotorScaleFactors, motor) * t.Crystal2d[c] *
                                   (1.0 - static_cast<double>(t.CrystalK[c])),
                               ReferenceSpacing()));
    });
    return result;
}

float XrayCalculateActualPosition(short lineIndex, short motor, const QString& crystalName,
                                  float position) {
    // The result starts as the passed position, so every early return yields it uncorrected.
    float result = position;
    Procedure(QStringLiteral("XrayCalculateActualPosition"), [&] {
        if (!Settings().Software.UseMultiplePeakCalibrationOffset || motor < 1 ||
            motor > Tunable()) {
            return;
        }
        const short crystal = MiscGetCrystalIndex(static_cast<short>(Fixed() + motor), crystalName);
        // A failed lookup or a crystal index of 0 or less leaves the position uncorrected.
        if (ErrorIsSet() || crystal <= 0) {
            return;
        }
        const Coefficients c = CalibrationOf(motor, crystal, lineIndex);
        // All three coefficients at 0 means an uncalibrated line, which is left as is.
        if (c.constant != 0 || c.linear != 0 || c.quadratic != 0) {
            const double p = position;
            // Subtracts the fitted offset at p: p = 100 with constant 1, linear 0.01 and quadratic
            // 0 gives 100 − 2 = 98.
            result = Single(p - (c.constant + c.linear * p + c.quadratic * p * p));
        }
    });
    return result;
}

float XrayConvertSpecAng(short mode, short channel, float position, SampleRecord& sample) {
    const QString title = QStringLiteral("XrayConvertSpecAng");
    float result = 0;
    Procedure(title, [&] {
        const auto ch = static_cast<std::size_t>(channel);
        // A zero position fails before any lookup; for modes above 0 the message names the on-peak
        // position.
        if (position == 0) {
            WarnAndSetError(title, mode > 0 ? QStringLiteral("OnPos position is zero")
                                            : QStringLiteral("Lambda position is zero"));
            return;
        }
        const short motor = At1(sample.MotorNumber, channel);
        if (motor == 0) {
            WarnAndSetError(title, QStringLiteral("No spectrometer number"));
            return;
        }
        // A zero 2d would make the factor 0, so every later division by it would fail.
        if (sample.ChannelCrystal2d[ch] == 0) {
            WarnAndSetError(title, QStringLiteral("Crystal 2d is zero"));
            return;
        }
        const double f = PositionFactor(sample, channel);

        // Without the calibration, the sample's constant offset is used in modes 1 and 2.
        double offset = sample.PositionOffset[ch];
        // With the calibration, the offset varies with position. The calibrated prediction at the
        // theoretical position is compared with the measured on-peak position. That difference
        // shifts the intercept of the calibration curve, and the curve is then evaluated at the
        // passed position.
        if (Settings().Software.UseMultiplePeakCalibrationOffset) {
            float theoretical = 0;
            XrayGetTheoritical(channel, theoretical, sample);
            if (ErrorIsSet()) {
                return;
            }
            const InstrumentTables& t = Instrument();
            const short line = IPOS1(kMaxXrayLines, sample.XraySymbol[ch], Entries(t.XraySymbols));
            float predicted = sample.OnPeakPosition[ch];
            // An x-ray symbol that is not in the list keeps the on-peak position as the
            // prediction, so the constant offset becomes 0.
            if (line > 0) {
                predicted = XrayCalculateActualPosition(static_cast<short>(line - 1), motor,
                                                        sample.CrystalName[ch], theoretical);
                if (ErrorIsSet()) {
                    return;
                }
            }
            // Continuing the example above, on-peak 99 and predicted 98 give a constant offset of
            // 1.
            const float constantOffset = Single(static_cast<double>(sample.OnPeakPosition[ch]) -
                                                static_cast<double>(predicted));
            const short crystal =
                MiscGetCrystalIndex(static_cast<short>(Fixed() + motor), sample.CrystalName[ch]);
            if (ErrorIsSet()) {
                return; // the lookup has said why
            }
            // A crystal that the spectrometer does not carry has no
            // calibration on it, as XrayCalculateActualPosition already took
            // it: its coefficients count as 0, and the offset is then the
            // plain one of the theoretical position.
            const Coefficients c =
                crystal > 0 && line > 0 ? CalibrationOf(motor, crystal, line - 1) : Coefficients{};
            const float intercept = Single(static_cast<double>(c.constant) - constantOffset);
            // Mode 1 uses the passed position as it is; every other mode divides the passed value
            // by the factor.
            const double q = mode == 1 ? static_cast<double>(position) : Divide(position, f);
            // In the example, constant 1 gives an intercept of 0, and linear 0.01 at q = 100 gives
            // a variable offset of 1.
            const float variable = Single(intercept + c.linear * q + c.quadratic * q * q);
            // The debug log shows each intermediate value of the variable offset.
            if (ErrorConvention().debugMode) {
                IOWriteLog(QStringLiteral("\r\nXrayConvert (variable) Calculations for: ") +
                           sample.ElementSymbol[ch] + QLatin1Char(' ') + sample.XraySymbol[ch] +
                           QStringLiteral(", on spec ") + NumberText(motor) + QLatin1Char(' ') +
                           sample.CrystalName[ch]);
                IOWriteLog(QStringLiteral("Position (on-peak): ") +
                           Number(sample.OnPeakPosition[ch]) +
                           QStringLiteral(", position (theoritical): ") + Number(theoretical) +
                           QStringLiteral(", position (predicted): ") + Number(predicted));
                IOWriteLog(QStringLiteral("Offset (constant): ") +
                           Number(sample.PositionOffset[ch]) +
                           QStringLiteral(", offset (variable): ") + Number(constantOffset));
                IOWriteLog(QStringLiteral("Intercept coefficient (original): ") +
                           Number(c.constant) + QStringLiteral(", intercept (modified): ") +
                           Number(intercept));
                IOWriteLog(QStringLiteral("Passed position: ") + Number(position) +
                           QStringLiteral(", calculated variable offset at passed position: ") +
                           Number(variable));
            }
            offset = variable;
        }

        switch (mode) {
        case 1:
            // Converts spectrometer position to wavelength: position 100, offset 1 and a factor of
            // 0.01 give 1.01 A.
            result = Single((position + offset) * f);
            if (ErrorConvention().debugMode) {
                IOWriteLog(QStringLiteral("Passed position (spectrometer): ") + Number(position) +
                           QStringLiteral(", returned position (angstroms): ") + Number(result));
            }
            break;
        case 2:
            // This is the inverse of mode 1 when the offset is the same: 1.01 A with a factor of
            // 0.01 and an offset of 1 gives 100. With the calibration, though, the offset is
            // evaluated at q = 101 (the passed value over the factor), not at the returned
            // position.
            result = Single(Divide(position, f) - offset);
            if (ErrorConvention().debugMode) {
                IOWriteLog(QStringLiteral("Passed position (angstrom): ") + Number(position) +
                           QStringLiteral(", returned position (spectrometer): ") + Number(result));
            }
            break;
        case 3:
            // Modes 3 and 4 scale by the factor alone, with no offset.
            result = Single(position * f);
            break;
        case 4:
            result = Single(Divide(position, f));
            break;
        default:
            result = Single(f);
            break;
        }
    });
    // 0 after any failure or early return.
    return result;
}
