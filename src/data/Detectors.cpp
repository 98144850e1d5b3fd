// DETECTORS.DAT: 69 attribute rows, one field per spectrometer, each row
// ending with its description. Four option groups (slit sizes, slit
// positions, detector modes and an unused group) each have a count, twelve
// names, an exchange flag, an exchange position, a Rowland value and a
// default index. Start-up writes a default file when it is missing.

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/AttributeRows.h"
#include "data/CodeINIT2.h"
#include "data/InstrumentTables.h"
#include "util/ErrorFlag.h"
#include "util/Lookups.h"
#include "util/NumberFormat.h"
#include "util/NumberText.h"

#include <array>

namespace {
constexpr int kGroups = 4; // slit sizes, slit positions, detector modes, unused

// Rows 2 to 53 hold the four groups one after the other: the count of group
// g in row 2 + 13 g, its twelve names in the rows after it.
constexpr short kFlagRow = 54;     // 54..57
constexpr short kPositionRow = 58; // 58..61
constexpr short kRowlandRow = 62;  // 62..65
constexpr short kDefaultRow = 66;  // 66..69

const std::array<QString, kGroups> kGroupNames{
    QStringLiteral("Slit Size"), QStringLiteral("Slit Position"), QStringLiteral("Detector Mode"),
    QStringLiteral("Unused")};
const std::array<QString, kGroups> kTooMany{QStringLiteral("Too many slit sizes defined in "),
                                            QStringLiteral("Too many slit positions defined in "),
                                            QStringLiteral("Too many detector modes defined in "),
                                            QStringLiteral("Too many unused defined in ")};

QString CountDescription(int g) {
    return g == 3 ? QStringLiteral("Number of Unused")
                  : QStringLiteral("Number of ") + kGroupNames[static_cast<std::size_t>(g)] + u's';
}

// The description of each row as the default file carries it.
QString RowDescription(short row) {
    const QString exchange = QStringLiteral(" [0=none, 1=any position, 2=at position]");
    if (row == 1) {
        return QStringLiteral("Scaler Labels");
    }
    if (row < kFlagRow) {
        const int g = (row - 2) / 13;
        const int k = (row - 2) % 13;
        if (k == 0) {
            return CountDescription(g);
        }
        return kGroupNames[static_cast<std::size_t>(g)] + QStringLiteral(" Strings [") +
               QString::number(k) + u']';
    }
    const auto g = static_cast<std::size_t>((row - kFlagRow) % kGroups);
    switch ((row - kFlagRow) / kGroups) {
    case 0:
        return kGroupNames[g] + QStringLiteral(" Exchange Flags") + exchange;
    case 1:
        return kGroupNames[g] + QStringLiteral(" Exchange Positions");
    case 2:
        return kGroupNames[g] + QStringLiteral(" Exchange Rowlands");
    default:
        return QStringLiteral("Default ") + kGroupNames[g] + QStringLiteral(" Indexes [1 to ") +
               CountDescription(static_cast<int>(g)) + u']';
    }
}

// The tables of one option group, or null for the unused group.
struct GroupTables {
    List1<short, kMaxSpectrometers>* count;
    List1<List1<QString, kMaxDetectorOptions>, kMaxSpectrometers>* names;
    List1<short, kMaxSpectrometers>* flags;
    List1<float, kMaxSpectrometers>* positions;
    List1<float, kMaxSpectrometers>* rowlands;
    List1<short, kMaxSpectrometers>* defaults;
};

struct UnusedGroup {
    List1<short, kMaxSpectrometers> count{};
    List1<List1<QString, kMaxDetectorOptions>, kMaxSpectrometers> names{};
    List1<short, kMaxSpectrometers> flags{};
    List1<float, kMaxSpectrometers> positions{};
    List1<float, kMaxSpectrometers> rowlands{};
    List1<short, kMaxSpectrometers> defaults{};
};

std::array<GroupTables, kGroups> Groups(UnusedGroup& unused) {
    auto& t = Instrument();
    return {{{&t.NumberOfSlitSizes, &t.SlitSizeStrings, &t.SlitSizeExchangeFlags,
              &t.SlitSizeExchangePositions, &t.SlitSizeExchangeRowlands, &t.DefaultSlitSizeIndexes},
             {&t.NumberOfSlitPositions, &t.SlitPositionStrings, &t.SlitPositionExchangeFlags,
              &t.SlitPositionExchangePositions, &t.SlitPositionExchangeRowlands,
              &t.DefaultSlitPositionIndexes},
             {&t.NumberOfDetectorModes, &t.DetectorModeStrings, &t.DetectorModeExchangeFlags,
              &t.DetectorModeExchangePositions, &t.DetectorModeExchangeRowlands,
              &t.DefaultDetectorModeIndexes},
             {&unused.count, &unused.names, &unused.flags, &unused.positions, &unused.rowlands,
              &unused.defaults}}};
}

int SpectrometerCount(int& fixed) {
    const auto& hardware = Settings().Hardware;
    fixed = hardware.NumberOfFixedSpecs;
    const int count = fixed + hardware.NumberOfTunableSpecs;
    if (fixed < 0 || hardware.NumberOfTunableSpecs < 0 ||
        hardware.NumberOfTunableSpecs > kMaxTunableSpecs || count > kMaxSpectrometers) {
        Fail(errors::kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    }
    return count;
}
} // namespace

void InitDetectors(FreeFormatReader& file) {
    const QString title = QStringLiteral("InitDetectors");
    Procedure(title, [&] {
        auto& t = Instrument();
        int fixed = 0;
        const int count = SpectrometerCount(fixed);
        UnusedGroup unused;
        const auto groups = Groups(unused);
        const QString path = Files().DetectorsFile;
        AttributeRowReader rows(file, QStringLiteral("Detectors Configuration Information:"));
        auto warn = [&](const QString& text) {
            WarnAndSetError(title,
                            text + path + QStringLiteral(" on line ") + NumberText(rows.row()));
        };

        for (short row = 1; row <= kDetectorRows; ++row) {
            for (int s = 1; s <= count; ++s) {
                const auto i = static_cast<std::size_t>(s);
                const bool tunable = s > fixed;
                if (row == 1) {
                    const QString label = rows.readText();
                    if (!MiscStringsAreSame(label, t.ScalerLabels[i])) {
                        WarnAndSetError(title,
                                        QStringLiteral("Invalid scaler labels in ") + path +
                                            QStringLiteral(" (must be the same as those in ") +
                                            Files().ScalersFile + u')');
                        return;
                    }
                } else if (row < kFlagRow) {
                    const int g = (row - 2) / 13;
                    const int k = (row - 2) % 13;
                    const auto& group = groups[static_cast<std::size_t>(g)];
                    if (k == 0) {
                        const short n = rows.readShort();
                        (*group.count)[i] = n;
                        if (n > kMaxDetectorOptions) {
                            warn(kTooMany[static_cast<std::size_t>(g)]);
                            return;
                        }
                    } else {
                        const QString name = rows.readText();
                        (*group.names)[i][static_cast<std::size_t>(k)] =
                            name.isEmpty() ? QStringLiteral(" ") : name;
                    }
                } else if (row < kPositionRow) {
                    const short flag = rows.readShort();
                    (*groups[static_cast<std::size_t>(row - kFlagRow)].flags)[i] = flag;
                    if (flag < 0 || flag > 2) {
                        warn(QStringLiteral("Invalid detector data values in "));
                        return;
                    }
                } else if (row < kRowlandRow) {
                    const auto g = static_cast<std::size_t>(row - kPositionRow);
                    const float position = rows.readSingle();
                    (*groups[g].positions)[i] = position;
                    // The unused group's position is not checked.
                    if (g < 3 && tunable && (*groups[g].flags)[i] == 2 &&
                        !MiscMotorInBounds(static_cast<short>(s - fixed), position)) {
                        warn(QStringLiteral("Position out of range in "));
                        return;
                    }
                } else if (row < kDefaultRow) {
                    (*groups[static_cast<std::size_t>(row - kRowlandRow)].rowlands)[i] =
                        rows.readSingle();
                } else {
                    const auto g = static_cast<std::size_t>(row - kDefaultRow);
                    const short index = rows.readShort();
                    (*groups[g].defaults)[i] = index;
                    if (g == 3) {
                        continue; // the unused group's default is not checked
                    }
                    if (index < 0) {
                        warn(QStringLiteral("Invalid detector data values in "));
                        return;
                    }
                    const short defined = (*groups[g].count)[i];
                    if (defined > 0 && (index < 1 || index > defined)) {
                        warn(QStringLiteral("Detector default index out of range in "));
                        return;
                    }
                }
            }
            rows.endRow();
        }
    });
}

void InitDetectorsCreate(DataFileWriter& file) {
    Procedure(QStringLiteral("InitDetectorsCreate"), [&] {
        const auto& t = Instrument();
        int fixed = 0;
        const int count = SpectrometerCount(fixed);
        for (short row = 1; row <= kDetectorRows; ++row) {
            QString value;
            if (row < kFlagRow && (row - 2) % 13 == 0) {
                value = QStringLiteral("0");
            } else if (row < kFlagRow && row > 1) {
                value = QStringLiteral("\"\"");
            } else if (row >= kFlagRow && row < kPositionRow) {
                value = QStringLiteral("0");
            } else if (row >= kPositionRow && row < kDefaultRow) {
                value = QStringLiteral("0.0");
            } else if (row >= kDefaultRow) {
                value = QStringLiteral("1");
            }
            QString line;
            for (int s = 1; s <= count; ++s) {
                line += FieldOf8(
                    row == 1 ? u'"' + t.ScalerLabels[static_cast<std::size_t>(s)] + u'"' : value);
            }
            file.writeLine(line + QStringLiteral("        \"") + RowDescription(row) + u'"');
        }
        file.flush();
    });
}
