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
#include "util/NumberText.h"

#include <cmath>

namespace {
enum class MotorProblem { None, LowNotBelowHigh, MotorData, DcxData, JoystickData };

QString MotorMessage(MotorProblem problem, short row) {
    const QString where = Files().MotorsFile + QStringLiteral(" on line ") + NumberText(row);
    switch (problem) {
    case MotorProblem::LowNotBelowHigh:
        return QStringLiteral("Low is greater than or equal to high in ") + where;
    case MotorProblem::DcxData:
        return QStringLiteral("Invalid DCX motion data in ") + where;
    case MotorProblem::JoystickData:
        return QStringLiteral("Invalid joystick data in ") + where;
    default:
        return QStringLiteral("Invalid motor data in ") + where;
    }
}

QString AutoFormatted(double value) {
    return MiscAutoFormat(static_cast<float>(value));
}
} // namespace

void InitMotors(FreeFormatReader& file) {
    const QString title = QStringLiteral("InitMotors");
    Procedure(title, [&] {
        auto& t = Instrument();
        const auto& hardware = Settings().Hardware;
        const int tunable = hardware.NumberOfTunableSpecs;
        const int motors = tunable + hardware.NumberOfStageMotors;
        if (tunable < 0 || motors < 0 || tunable > kMaxTunableSpecs || motors > kMaxMotors) {
            Fail(errors::kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        }
        const int wMotor = tunable + 4;

        AttributeRowReader rows(file, QStringLiteral("Motors Configuration Information:"));
        for (short row = 1; row <= kMotorRows; ++row) {
            if (row == 4 || row == 5) {
                rows.renderRowWith(AutoFormatted);
            }
            for (int m = 1; m <= motors; ++m) {
                const auto i = static_cast<std::size_t>(m);
                const bool isW = m == wMotor;
                MotorProblem problem = MotorProblem::None;
                double value = 0.0;
                if (row == 1) {
                    t.MotorLabels[i] = rows.readText();
                    continue;
                }
                if (row == 6 || row == 15) {
                    const short n = rows.readShort();
                    value = n;
                    if (row == 6 && n < 1) {
                        problem = MotorProblem::MotorData;
                    } else if (row == 15 && n != 7 && n != 11) {
                        problem = MotorProblem::DcxData;
                    }
                } else if (row >= 8 && row <= 14) {
                    value = rows.readDouble();
                    if (!(value > 0.0)) {
                        problem = MotorProblem::DcxData;
                    }
                } else {
                    float v = rows.readSingle();
                    switch (row) {
                    case 2:
                        t.MotorLowLimits[i] = v;
                        break;
                    case 3:
                        t.MotorHighLimits[i] = v;
                        if (!(t.MotorLowLimits[i] < v)) {
                            problem = MotorProblem::LowNotBelowHigh;
                        }
                        break;
                    case 4:
                        if (v == 0.0f) {
                            problem = MotorProblem::MotorData;
                        }
                        break;
                    case 5:
                        t.MotorScaleFactors[i] = v;
                        if (v == 0.0f) {
                            problem = MotorProblem::MotorData;
                        }
                        break;
                    case 7:
                        if (!isW && !(std::fabs(v) >= 10.0f)) {
                            problem = MotorProblem::MotorData;
                        }
                        break;
                    case 16:
                    case 17:
                        if (!(v > 0.0f)) {
                            problem = MotorProblem::JoystickData;
                        }
                        break;
                    case 18:
                        if (v == 0.0f) {
                            v = 0.002f;
                        }
                        if (!isW && (std::fabs(v) < 0.00001f || std::fabs(v) > 0.1f)) {
                            problem = MotorProblem::MotorData;
                        }
                        break;
                    case 19: {
                        const float low = t.MotorLowLimits[i];
                        const float high = t.MotorHighLimits[i];
                        if (v == 0.0f) {
                            v = m <= tunable ? high : low + (high - low) / 2.0f;
                        }
                        if (!isW && (v < low || v > high)) {
                            problem = MotorProblem::MotorData;
                        }
                        break;
                    }
                    default:
                        break;
                    }
                    value = v;
                }
                t.MotorRowValues[static_cast<std::size_t>(row)][i] = value;
                if (problem != MotorProblem::None) {
                    WarnAndSetError(title, MotorMessage(problem, rows.row()));
                    return;
                }
            }
            rows.endRow();
        }
    });
}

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
        if (motor > kMaxMotors) {
            Fail(errors::kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        }
        const auto& t = Instrument();
        const auto i = static_cast<std::size_t>(motor);
        inBounds = position >= t.MotorLowLimits[i] && position <= t.MotorHighLimits[i];
    });
    return inBounds;
}
