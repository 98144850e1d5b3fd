// DETECTORS.DAT: 69 attribute rows, one field per spectrometer, each row
// ending with its description. Four option groups (slit sizes, slit
// positions, detector modes and an unused group) each have a count, twelve
// names, an exchange flag, an exchange position, a Rowland value and a
// default index. Start-up writes a default file when it is missing.
//
//  1     labels, the same as SCALERS.DAT's (letter case and blanks aside)
//  2-53  per group, 13 rows: the count, at most 12; twelve names
// 54-57  exchange flags 0..2
// 58-61  exchange positions; on the motor's travel when the spectrometer is
//        tunable and its flag is 2 (not the unused group)
// 62-65  Rowland values
// 66-69  default indexes >= 0; 1..count when the count is above 0 (not the
//        unused group)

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

// Where the default file's rows change from one kind to the next. Rows 2
// to 53 hold the four groups one after the other: the count of group g in
// row 2 + 13 g, its twelve names in the rows after it.
constexpr short kFlagRow = 54;     // 54..57
constexpr short kPositionRow = 58; // 58..61, then the Rowland values 62..65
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

int SpectrometerCount(int& fixed) {
    const auto& hardware = Settings().Hardware;
    fixed = hardware.NumberOfFixedSpecs;
    const int count = fixed + hardware.NumberOfTunableSpecs;
    if (fixed < 0 || hardware.NumberOfTunableSpecs < 0 ||
        hardware.NumberOfTunableSpecs > kMaxTunableSpecs || count > kMaxSpectrometers) {
        Fail(errors::SubscriptOutOfRange);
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

        const CellTest sameAsScalers = [&t](const RowCell& c) {
            return MiscStringsAreSame(c.text, t.ScalerLabels[c.index]);
        };
        const RowMessage labelsDiffer = [](const RowCell&, const QString& path) {
            return QStringLiteral("Invalid scaler labels in ") + path +
                   QStringLiteral(" (must be the same as those in ") + Files().ScalersFile + u')';
        };
        // An exchange position is checked on a tunable spectrometer whose
        // exchange happens at that position.
        using Flags = List1<short, kMaxSpectrometers>;
        const auto tunableAtPosition = [fixed](const Flags& flags) -> CellTest {
            return
                [fixed, &flags](const RowCell& c) { return c.unit > fixed && flags[c.index] == 2; };
        };
        const CellTest onTheMotorsTravel = [fixed](const RowCell& c) {
            return MiscMotorInBounds(static_cast<short>(c.unit - fixed),
                                     static_cast<float>(c.number));
        };
        // A default index is checked when the group has options.
        using Counts = List1<short, kMaxSpectrometers>;
        const auto withinCount = [](const Counts& counts) -> CellTest {
            return [&counts](const RowCell& c) {
                const short defined = counts[c.index];
                return !(defined > 0 && (c.number < 1 || c.number > defined));
            };
        };
        const auto tooMany = [](int group) {
            return InFileOnLine(kTooMany[static_cast<std::size_t>(group)]);
        };
        const RowMessage invalid = InFileOnLine(QStringLiteral("Invalid detector data values in "));
        const RowMessage outOfRange = InFileOnLine(QStringLiteral("Position out of range in "));
        const RowMessage defaultOutOfRange =
            InFileOnLine(QStringLiteral("Detector default index out of range in "));

        // The unused group is read and its count and flags checked; nothing
        // of it is kept.
        const AttributeFile detectorsFile{title,
                                          Files().DetectorsFile,
                                          QStringLiteral("Detectors Configuration Information:"),
                                          count,
                                          {}};
        // clang-format off
        ReadAttributeRows(file, detectorsFile, {
            Texts   (1)                                                        .check(sameAsScalers,           labelsDiffer),
            Integers(2)      .into(NumbersIn(t.NumberOfSlitSizes))             .check(AtMost(kMaxDetectorOptions), tooMany(0)),
            Texts   (3, 14)  .into(TextColumnsOrBlankIn(t.SlitSizeStrings, 3)),
            Integers(15)     .into(NumbersIn(t.NumberOfSlitPositions))         .check(AtMost(kMaxDetectorOptions), tooMany(1)),
            Texts   (16, 27) .into(TextColumnsOrBlankIn(t.SlitPositionStrings, 16)),
            Integers(28)     .into(NumbersIn(t.NumberOfDetectorModes))         .check(AtMost(kMaxDetectorOptions), tooMany(2)),
            Texts   (29, 40) .into(TextColumnsOrBlankIn(t.DetectorModeStrings, 29)),
            Integers(41)                                                       .check(AtMost(kMaxDetectorOptions), tooMany(3)),
            Texts   (42, 53),
            Integers(54)     .into(NumbersIn(t.SlitSizeExchangeFlags))         .check(Between(0, 2),           invalid),
            Integers(55)     .into(NumbersIn(t.SlitPositionExchangeFlags))     .check(Between(0, 2),           invalid),
            Integers(56)     .into(NumbersIn(t.DetectorModeExchangeFlags))     .check(Between(0, 2),           invalid),
            Integers(57)                                                       .check(Between(0, 2),           invalid),
            Singles (58)     .into(NumbersIn(t.SlitSizeExchangePositions))     .check(onTheMotorsTravel,       outOfRange, tunableAtPosition(t.SlitSizeExchangeFlags)),
            Singles (59)     .into(NumbersIn(t.SlitPositionExchangePositions)) .check(onTheMotorsTravel,       outOfRange, tunableAtPosition(t.SlitPositionExchangeFlags)),
            Singles (60)     .into(NumbersIn(t.DetectorModeExchangePositions)) .check(onTheMotorsTravel,       outOfRange, tunableAtPosition(t.DetectorModeExchangeFlags)),
            Singles (61),
            Singles (62)     .into(NumbersIn(t.SlitSizeExchangeRowlands)),
            Singles (63)     .into(NumbersIn(t.SlitPositionExchangeRowlands)),
            Singles (64)     .into(NumbersIn(t.DetectorModeExchangeRowlands)),
            Singles (65),
            Integers(66)     .into(NumbersIn(t.DefaultSlitSizeIndexes))        .check(AtLeast(0),              invalid)
                                                                               .check(withinCount(t.NumberOfSlitSizes), defaultOutOfRange),
            Integers(67)     .into(NumbersIn(t.DefaultSlitPositionIndexes))    .check(AtLeast(0),              invalid)
                                                                               .check(withinCount(t.NumberOfSlitPositions), defaultOutOfRange),
            Integers(68)     .into(NumbersIn(t.DefaultDetectorModeIndexes))    .check(AtLeast(0),              invalid)
                                                                               .check(withinCount(t.NumberOfDetectorModes), defaultOutOfRange),
            Integers(69),
        });
        // clang-format on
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
