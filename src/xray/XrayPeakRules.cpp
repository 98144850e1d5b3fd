// Default peak, off-peak and travel-end positions, peaking step sizes, and
// the checks of a sample's peak and off-peak positions.

#include "xray/CodeXRAY3.h"

#include "config/Settings.h"
#include "data/CodeINIT2.h"
#include "data/InstrumentTables.h"
#include "log/LogWindowBuffer.h"
#include "util/NumberFormat.h"
#include "util/NumberText.h"
#include "util/Subscript.h"
#include "xray/XrayArithmetic.h"

#include <cmath>

using xray::Divide;
using xray::Single;

namespace {
// The number of fixed spectrometers, read from the settings anew on each call.
short Fixed() {
    return Settings().Hardware.NumberOfFixedSpecs;
}

// The scaler number of tunable spectrometer `motor`.
int ScalerOf(short motor) {
    // Tunable spectrometers' scalers are numbered after the fixed ones: with 2 fixed
    // spectrometers, motor 1 has scaler 3.
    return Fixed() + motor;
}

// How far off-peak positions and peaking steps reach: grows with the
// crystal's spacing (doubled for the large spacings of multilayers) and
// with the square root of the high limit over the position.
double OffPeakScale(short motor, float twoD, float position, bool& negative) {
    const InstrumentTables& t = Instrument();
    // The spacing is measured against the fourth entry of Crystal2d. A negative ratio is reported
    // through Fail before pow, which would give NaN for a negative base with a fractional
    // exponent.
    const double ratio = Divide(twoD, t.Crystal2d[3]);
    if (ratio < 0) {
        Fail(errors::InvalidCall);
    }
    // The exponent is close to a cube root: a ratio of 8 gives about 2.
    double s = std::pow(ratio, 0.3333);
    // Only spacings strictly above 30 double the scale; a twoD of exactly 30 does not.
    if (twoD > 30) {
        s *= 2;
    }
    const double low = At(t.MotorLowLimits, motor);
    const double high = At(t.MotorHighLimits, motor);
    // With low 10000 and high 90000, e is 90000 / position; at position 45000 that is 2, so the
    // scale is s times about 1.414. `negative` is written on every call, and its zero result must
    // not be used when it is set.
    const double e = Divide(low + std::fabs(high - low), position);
    negative = e < 0;
    return negative ? 0 : s * std::sqrt(e);
}

// Names a channel in the warnings: element symbol, a space, X-ray symbol, then " on spectrometer "
// and the motor number.
QString ChannelText(const SampleRecord& sample, std::size_t i) {
    return sample.ElementSymbol[i] + QLatin1Char(' ') + sample.XraySymbol[i] +
           QStringLiteral(" on spectrometer ") + NumberText(sample.MotorNumber[i]);
}
} // namespace

// Mode 0 converts a position, 1 to 6 give off-peaks, 7 and 8 travel ends, 9 and 10 peaking start
// and stop sizes. The result stays 0 when a check fails, with the error set by WarnAndSetError.
float XrayCalculatePositions(short mode, short motor, short crystalOrder, float twoD,
                             float kConstant, float position) {
    const QString title = QStringLiteral("XrayCalculatePositions");
    float result = 0;
    Procedure(title, [&] {
        if (motor == 0) {
            WarnAndSetError(title, QStringLiteral("No spectrometer number specified"));
            return;
        }
        if (position == 0) {
            WarnAndSetError(title, mode > 0 ? QStringLiteral("OnPos position is zero")
                                            : QStringLiteral("Lambda position is zero"));
            return;
        }
        if (crystalOrder == 0) {
            WarnAndSetError(title, QStringLiteral("Crystal order is zero"));
            return;
        }
        if (twoD == 0) {
            WarnAndSetError(title, QStringLiteral("Crystal 2d is zero"));
            return;
        }
        const InstrumentTables& t = Instrument();
        // Mode 0 divides the position by the motor's scale factor, multiplies by the fourth
        // Crystal2d entry, and divides by twoD times (1 - kConstant). It returns before the bounds
        // clamp below.
        if (mode == 0) {
            result =
                Single(Divide(Divide(position, At(t.MotorScaleFactors, motor)) * t.Crystal2d[3],
                              static_cast<double>(twoD) * (1.0 - kConstant)));
            return;
        }
        // Modes outside 0 to 10 return 0 without setting any error.
        if (mode < 0 || mode > 10) {
            return;
        }
        bool negative = false;
        const double s = OffPeakScale(motor, twoD, position, negative);
        if (negative) {
            WarnAndSetError(title, QStringLiteral("Negative result prior to square root"));
            return;
        }
        const float low = At(t.MotorLowLimits, motor);
        const float high = At(t.MotorHighLimits, motor);
        const double travel = std::fabs(static_cast<double>(high) - low);
        const int scaler = ScalerOf(motor);
        // Each scaler has its own row set in TravelDivisors. Both modes of a pair read the same
        // row.
        const auto divisor = [&](int row) { return At1(At1(t.TravelDivisors, scaler), row); };

        double value = 0;
        switch (mode) {
        case 1:
        case 3:
        case 5:
            // (mode + 1) / 2 maps modes 1, 3 and 5 to rows 1, 2 and 3, and mode / 2 maps 2, 4 and
            // 6 to the same rows, so each pair is symmetric about the position. With travel 80000,
            // divisor 100 and s 1.5, the offset is 1200: position 45000 gives 46200 and 43800.
            value = position + Divide(travel, divisor((mode + 1) / 2)) * s;
            break;
        case 2:
        case 4:
        case 6:
            value = position - Divide(travel, divisor(mode / 2)) * s;
            break;
        case 7:
            // Travel ends lie 1/500 of the travel inside the limits: 160 for a travel of 80000.
            value = high - travel / 500;
            break;
        case 8:
            value = low + travel / 500;
            break;
        case 9:
            // Step sizes are scaled by s and returned without the bounds clamp.
            result = Single(At1(t.PeakingStartSizes, scaler) * s);
            return;
        default: // 10
            result = Single(At1(t.PeakingStopSizes, scaler) * s);
            return;
        }
        result = Single(value);
        // Off-peak and travel-end positions stay within the motor's travel:
        // the odd modes lie above the position, the even ones below.
        if (!MiscMotorInBounds(motor, result)) {
            // An odd mode (1, 3, 5, 7) that falls outside the motor's bounds is set to the high
            // limit; an even mode (2, 4, 6, 8) is set to the low limit.
            result = mode % 2 == 1 ? high : low;
        }
    });
    return result;
}

// Channels run from 1 to LastChannel, and those with a motor number of zero or less are skipped.
// Mode 1 only fills PositionOffset; other modes also log three kinds of warning.
void XrayGetOffsets(short mode, SampleRecord& sample) {
    Procedure(QStringLiteral("XrayGetOffsets"), [&] {
        const InstrumentTables& t = Instrument();
        const int last = sample.LastChannel;
        if (last > kMaxChannels) {
            Fail(errors::SubscriptOutOfRange);
        }
        const auto spectrometer = [&](int i) {
            return sample.MotorNumber[static_cast<std::size_t>(i)];
        };

        for (int i = 1; i <= last; ++i) {
            if (spectrometer(i) <= 0) {
                continue;
            }
            float theoretical = 0;
            // An error here ends the whole call: offsets already written for earlier channels
            // stay, and no warnings are logged.
            XrayGetTheoritical(static_cast<short>(i), theoretical, sample);
            if (ErrorIsSet()) {
                return;
            }
            const auto ch = static_cast<std::size_t>(i);
            // The offset is theoretical minus on-peak, computed in double. The warning below
            // prints its negation.
            sample.PositionOffset[ch] = Single(static_cast<double>(theoretical) -
                                               static_cast<double>(sample.OnPeakPosition[ch]));
        }
        if (mode == 1) {
            return;
        }

        // The closest an off-peak may come to the peak, and the largest
        // offset that passes unremarked: a fraction of the motor's travel.
        const auto limitOf = [&](int i, float& limit) {
            const short motor = spectrometer(i);
            const float divisor = At1(t.OffsetDivisors, ScalerOf(motor));
            // The negated test also rejects NaN. A zero or negative divisor skips that channel's
            // warnings.
            if (!(divisor > 0)) {
                return false;
            }
            // With high 90000, low 10000 and divisor 200, the limit is 400.
            limit = Single(
                (static_cast<double>(At(t.MotorHighLimits, motor)) - At(t.MotorLowLimits, motor)) /
                divisor);
            return true;
        };

        for (int i = 1; i <= last; ++i) {
            const auto ch = static_cast<std::size_t>(i);
            float limit = 0;
            if (spectrometer(i) <= 0 || !limitOf(i, limit)) {
                continue;
            }
            // Only an offset strictly larger than the limit warns.
            if (std::fabs(sample.PositionOffset[ch]) > std::fabs(limit)) {
                IOWriteLog(QStringLiteral("Warning: On-peak position offset for ") +
                           ChannelText(sample, ch) + QStringLiteral(" is ") +
                           MiscAutoFormat(-sample.PositionOffset[ch]));
            }
        }

        for (int i = 1; i <= last; ++i) {
            const auto ch = static_cast<std::size_t>(i);
            float limit = 0;
            if (spectrometer(i) <= 0 || !limitOf(i, limit)) {
                continue;
            }
            const float onPeak = sample.OnPeakPosition[ch];
            // With a limit of 400 and an on-peak of 45000, a hi off-peak at 45300 is 300 away and
            // warns.
            if (std::fabs(limit) > std::fabs(sample.HiPeakPosition[ch] - onPeak)) {
                IOWriteLog(
                    QStringLiteral("Warning: Hi off-peak is close to on-peak position for ") +
                    ChannelText(sample, ch));
            }
            if (std::fabs(limit) > std::fabs(sample.LoPeakPosition[ch] - onPeak)) {
                IOWriteLog(
                    QStringLiteral("Warning: Lo off-peak is close to on-peak position for ") +
                    ChannelText(sample, ch));
            }
        }

        for (int i = 1; i <= last; ++i) {
            const auto ch = static_cast<std::size_t>(i);
            if (spectrometer(i) <= 0) {
                continue;
            }
            const float onPeak = sample.OnPeakPosition[ch];
            const float hi = sample.HiPeakPosition[ch];
            const float lo = sample.LoPeakPosition[ch];
            // Only off-peaks strictly on the same side of the on-peak are checked. Straddling
            // off-peaks, or one equal to the on-peak, skip this warning.
            const bool bothBelow = hi < onPeak && lo < onPeak;
            const bool bothAbove = hi > onPeak && lo > onPeak;
            if (!bothBelow && !bothAbove) {
                continue;
            }
            const float diff = hi - lo;
            // The distance runs from the on-peak to the off-peaks' midpoint. With lo 46000, hi
            // 46400 and on-peak 45000, the midpoint is 46200 and the distance 1200, so 400 / 1200
            // ≈ 0.33 is below 0.5 and warns.
            const float distance = std::fabs(onPeak - (lo + diff / 2));
            if (Single(Divide(std::fabs(diff), distance)) < 0.5f) {
                IOWriteLog(QStringLiteral("Warning: Large same side off-peak extrapolation for ") +
                           ChannelText(sample, ch));
            }
        }
    });
}
