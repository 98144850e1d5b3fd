// MOTORS.DAT: 19 attribute rows, one field per motor (tunable spectrometer
// motors, then the stage motors), each row ending with its description.
//
//  1 label               8-14 DCX motion parameters, above 0
//  2 low limit           15   DCX motion parameter, 7 or 11
//  3 high limit          16-17 joystick parameters, above 0
//  4 value, not 0        18   0 -> 0.002; |v| in 0.00001..0.1 (not W)
//  5 scale factor, not 0 19   0 -> high limit (spectrometer) or middle of
//  6 integer, >= 1            the travel (stage); within the limits (not W)
//  7 |v| >= 10 (not W)

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/AttributeRows.h"
#include "data/CodeINIT2.h"
#include "data/InstrumentTables.h"
#include "util/ErrorFlag.h"
#include "util/NumberFormat.h"

namespace {
// Adapts the single-precision formatter to the double cell values of the row reader by narrowing
// first; rows 4 and 5 use it to render their values.
QString AutoFormatted(double value) {
    return MiscAutoFormat(static_cast<float>(value));
}
} // namespace

// Reads the 19 rows of MOTORS.DAT through ReadAttributeRows, one field per motor. Row 3's check
// and row 19's replacement and check read MotorLowLimits and MotorHighLimits by cell index, so
// rows 2 and 3 must be stored before them. MiscMotorInBounds and the travel unit of the scaler
// checks also read those limits afterwards.
void InitMotors(FreeFormatReader& file) {
    const QString title = QStringLiteral("InitMotors");
    Procedure(title, [&] {
        auto& t = Instrument();
        const auto& hardware = Settings().Hardware;
        const int tunable = hardware.NumberOfTunableSpecs;
        const int motors = tunable + hardware.NumberOfStageMotors;
        // Checked before any row is read, because the motor count sets the fields of every row and
        // cell indexes reach into arrays of kMaxMotors + 1 entries; for example 4 tunable and 4
        // stage motors give 8 fields a row.
        if (tunable < 0 || motors < 0 || tunable > kMaxTunableSpecs || motors > kMaxMotors) {
            Fail(errors::SubscriptOutOfRange);
        }

        // The W stage motor, the fourth stage motor, is not checked against
        // the rows that bound a position or a step.
        const CellTest notW = [w = tunable + 4](const RowCell& c) { return c.unit != w; };
        // High must exceed low strictly: low 100 with high 100 fails with the low-high message.
        const CellTest aboveLow = [&t](const RowCell& c) {
            return static_cast<double>(t.MotorLowLimits[c.index]) < c.number;
        };
        // A zero in row 19 becomes the high limit for a spectrometer motor (unit up to tunable),
        // or the middle of the travel for a stage motor; with low 0 and high 50000 a stage motor
        // gets 25000. Both lie inside the limits, so withinLimits accepts them. A non-zero value
        // is kept as read.
        const CellReplacement zeroByTravel = [&t, tunable](const RowCell& c) {
            const float low = t.MotorLowLimits[c.index];
            const float high = t.MotorHighLimits[c.index];
            if (c.number != 0.0) {
                return c.number;
            }
            return static_cast<double>(c.unit <= tunable ? high : low + (high - low) / 2.0f);
        };
        // Both limits are inclusive: with limits 0 and 100, 100 passes and 100.5 fails.
        const CellTest withinLimits = [&t](const RowCell& c) {
            return !(c.number < static_cast<double>(t.MotorLowLimits[c.index]) ||
                     c.number > static_cast<double>(t.MotorHighLimits[c.index]));
        };
        const RowMessage lowHigh =
            InFileOnLine(QStringLiteral("Low is greater than or equal to high in "));
        const RowMessage motorData = InFileOnLine(QStringLiteral("Invalid motor data in "));
        const RowMessage dcx = InFileOnLine(QStringLiteral("Invalid DCX motion data in "));
        const RowMessage joystick = InFileOnLine(QStringLiteral("Invalid joystick data in "));

        // motors gives the number of fields per row; RowValuesIn collects the numeric rows into
        // MotorRowValues.
        const AttributeFile motorsFile{title, Files().MotorsFile,
                                       QStringLiteral("Motors Configuration Information:"), motors,
                                       RowValuesIn(t.MotorRowValues)};
        // clang-format off
        ReadAttributeRows(file, motorsFile, {
            Texts   (1)     .into(TextsIn(t.MotorLabels)),
            Singles (2)     .into(NumbersIn(t.MotorLowLimits)),
            Singles (3)     .into(NumbersIn(t.MotorHighLimits))  .check(aboveLow,                         lowHigh),
            Singles (4)                                          .check(NotZero(),                        motorData).renderedWith(AutoFormatted),
            Singles (5)     .into(NumbersIn(t.MotorScaleFactors)).check(NotZero(),                        motorData).renderedWith(AutoFormatted),
            Integers(6)                                          .check(AtLeast(1),                       motorData),
            Singles (7)                                          .check(MagnitudeAtLeast(10),             motorData, notW),
            Doubles (8, 14)                                      .check(Above(0),                         dcx),
            Integers(15)                                         .check(OneOf({7, 11}),                   dcx),
            Singles (16, 17)                                     .check(Above(0),                         joystick),
            Singles (18)    .replacing(ZeroBecomes(0.002f))      .check(MagnitudeBetween(0.00001f, 0.1f), motorData, notW),
            Singles (19)    .replacing(zeroByTravel)             .check(withinLimits,                     motorData, notW),
        });
        // clang-format on
    });
}

// True when the position lies within the motor's limits, both inclusive: with limits 0 and 100,
// 100 is in bounds and 100.5 is not. Motor 0 returns true unchecked; a number below 0 or above the
// configured motors warns, sets the error flag and also returns true.
bool MiscMotorInBounds(short motor, float position) {
    bool inBounds = true;
    Procedure(QStringLiteral("MiscMotorInBounds"), [&] {
        if (motor == 0) {
            return;
        }
        const auto& hardware = Settings().Hardware;
        const int motors = hardware.NumberOfTunableSpecs + hardware.NumberOfStageMotors;
        if (motor < 0 || motor > motors) {
            WarnAndSetError(QStringLiteral("MiscMotorInBounds"),
                            QStringLiteral("Invalid motor number"));
            return;
        }
        // A configured count above the table size fails here rather than indexing past the arrays.
        if (motor > kMaxMotors) {
            Fail(errors::SubscriptOutOfRange);
        }
        const auto& t = Instrument();
        const auto i = static_cast<std::size_t>(motor);
        inBounds = position >= t.MotorLowLimits[i] && position <= t.MotorHighLimits[i];
    });
    return inBounds;
}
