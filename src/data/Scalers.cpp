// SCALERS.DAT: 35 attribute rows, one field per spectrometer (fixed ones
// first, then tunable), each row ending with its description.
//
//  1 label                         19 peaking start size (tunable)
//  2 fixed element symbol          20 peaking stop size, 0 < stop < start (tunable)
//  3 fixed x-ray symbol            21 integer 5..50 (tunable)
//  4 crystal flip flag 0..4        22 2..200 (tunable)
//  5 > 0 when tunable, flag > 1    23 >= 10 (tunable)
//  6 number of crystals 1..6       24-32 > 0
//  7-12 crystal names 1..6         33 -1 or >= 0
// 13 time constant, 0.1..10 us     34 0 or less -> 400
// 14-16 travel divisors 20..500    35 integer; 0 -> row 13 in us, rounded;
// 17 integer 5..200 (tunable)         then 1..10
// 18 integer 5..50 (tunable)

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/AttributeRows.h"
#include "data/CodeINIT2.h"
#include "data/InstrumentTables.h"
#include "util/ErrorFlag.h"
#include "util/Lookups.h"
#include "util/NumberFormat.h"
#include "util/NumberText.h"

#include <cmath>

namespace {
struct ScalerCheck {
    bool failed = false;
    QString message;
};

class ScalerRowsReader {
public:
    ScalerRowsReader(FreeFormatReader& file, int fixedSpecs, int tunableSpecs)
        : rows_(file, QStringLiteral("Scalers Configuration Information:")), fixed_(fixedSpecs),
          count_(fixedSpecs + tunableSpecs) {}

    // Reads every row; false after the first failed check, whose message is in `check`.
    bool read(ScalerCheck& check);

private:
    QString onLine() const { return QStringLiteral(" on line ") + NumberText(rows_.row()); }
    QString scalersFile() const { return Files().ScalersFile; }
    void fail(ScalerCheck& check, const QString& message) const {
        check.failed = true;
        check.message = message;
    }
    void failValues(ScalerCheck& check) const {
        fail(check, QStringLiteral("Invalid scaler data values in ") + scalersFile() + onLine());
    }
    bool readValue(int s, short row, ScalerCheck& check);

    AttributeRowReader rows_;
    int fixed_;
    int count_;
    // Row 13 as written, in microseconds. Row 35 rounds this value rather
    // than the stored seconds times 1 000 000, whose single-precision error
    // would decide which way a half goes (4.5 would become 5).
    List1<float, kMaxSpectrometers> timeConstantsInMicroseconds_{};
};

QString CountWithBlank(double value) {
    return FieldOf8(PlainNumberText(value) + u' ');
}

bool ScalerRowsReader::read(ScalerCheck& check) {
    for (short row = 1; row <= kScalerRows; ++row) {
        if (row == 6) {
            rows_.renderRowWith(CountWithBlank);
        }
        for (int s = 1; s <= count_; ++s) {
            if (!readValue(s, row, check)) {
                return false;
            }
        }
        rows_.endRow();
    }
    return true;
}

bool ScalerRowsReader::readValue(int s, short row, ScalerCheck& check) {
    auto& t = Instrument();
    const auto i = static_cast<std::size_t>(s);
    const auto r = static_cast<std::size_t>(row);
    const bool tunable = s > fixed_;
    const auto motor = static_cast<std::size_t>(s - fixed_); // meaningful when tunable

    if (row == 1) {
        t.ScalerLabels[i] = rows_.readText();
        return true;
    }
    if (row == 2 || row == 3) {
        const QString symbol = rows_.readText();
        if (row == 2) {
            t.FixedElementSymbols[i] = BlankWhenEmpty(symbol);
            if (!tunable && IPOS1(kMaxElements, symbol, Entries(t.ElementSymbols)) == 0) {
                fail(check, QStringLiteral("Bad fixed spectrometer element symbol") + onLine() +
                                QStringLiteral(" in ") + scalersFile());
                return false;
            }
        } else {
            t.FixedXraySymbols[i] = BlankWhenEmpty(symbol);
            if (!tunable && IPOS1(kMaxXrayLines, symbol, Entries(t.XraySymbols)) == 0) {
                fail(check, QStringLiteral("Bad fixed element xray symbol") + onLine() +
                                QStringLiteral(" in ") + scalersFile());
                return false;
            }
        }
        return true;
    }
    if (row >= 7 && row <= 12) {
        const auto c = static_cast<std::size_t>(row - 6);
        const QString name = rows_.readText();
        t.ScalerCrystalNames[i][c] = BlankWhenEmpty(name);
        if (static_cast<int>(c) <= t.NumberOfCrystals[i] &&
            IPOS1(kMaxCrystals, name, Entries(t.CrystalNames)) == 0) {
            fail(check, QStringLiteral("Crystal name ") + name + QStringLiteral(", on line ") +
                            NumberText(rows_.row()) + QStringLiteral(" in ") + scalersFile() +
                            QStringLiteral(" does not match any crystal from ") +
                            Files().CrystalsFile);
            return false;
        }
        return true;
    }

    // Integer rows.
    if (row == 4 || row == 6 || row == 17 || row == 18 || row == 21 || row == 35) {
        short n = rows_.readShort();
        bool valid = true;
        switch (row) {
        case 4:
            t.CrystalFlipFlags[i] = n;
            if (n < 0 || n > 4) {
                fail(check, QStringLiteral("Invalid crystal flip flag") + onLine() +
                                QStringLiteral(" in ") + scalersFile());
                return false;
            }
            break;
        case 6:
            t.NumberOfCrystals[i] = n;
            if (n < 1 || n > kMaxCrystalsPerSpec) {
                fail(check, QStringLiteral("Invalid number of crystals on scaler ") +
                                NumberText(static_cast<short>(s)) + onLine() +
                                QStringLiteral(" in ") + scalersFile());
                return false;
            }
            break;
        case 17:
            valid = !tunable || (n >= 5 && n <= 200);
            break;
        case 18:
        case 21:
            valid = !tunable || (n >= 5 && n <= 50);
            break;
        case 35:
            if (n == 0) {
                n = CInt(static_cast<double>(timeConstantsInMicroseconds_[i]));
            }
            valid = n >= 1 && n <= 10;
            break;
        default:
            break;
        }
        t.ScalerRowValues[r][i] = n;
        if (!valid) {
            failValues(check);
        }
        return valid;
    }

    // Single-precision rows.
    float v = rows_.readSingle();
    bool valid = true;
    switch (row) {
    case 5:
        valid = !(tunable && t.CrystalFlipFlags[i] > 1) || v > 0.0f;
        break;
    case 13:
        valid = v >= 0.1f && v <= 10.0f;
        if (valid) {
            timeConstantsInMicroseconds_[i] = v;
            v = static_cast<float>(static_cast<double>(v) / 1000000.0);
            t.ScalerTimeConstants[i] = v;
        }
        break;
    case 14:
    case 15:
    case 16:
        t.TravelDivisors[i][static_cast<std::size_t>(row - 13)] = v;
        valid = !tunable || (v >= 20.0f && v <= 500.0f);
        break;
    case 19: {
        t.PeakingStartSizes[i] = v;
        if (!tunable) {
            break;
        }
        const float travelUnit =
            std::fabs(t.MotorHighLimits[motor] - t.MotorLowLimits[motor]) / 6000.0f;
        if (travelUnit > v) {
            fail(check,
                 QStringLiteral("Peaking start size is too small in ") + scalersFile() + onLine());
            return false;
        }
        if (v > 100.0f * travelUnit) {
            fail(check,
                 QStringLiteral("Peaking start size is too large in ") + scalersFile() + onLine());
            return false;
        }
        break;
    }
    case 20:
        t.PeakingStopSizes[i] = v;
        if (!tunable) {
            break;
        }
        if (!(v > 0.0f)) {
            valid = false;
        } else if (v >= t.PeakingStartSizes[i]) {
            fail(check,
                 QStringLiteral("Peaking stop size is greater than or equal to peaking start "
                                "size in ") +
                     scalersFile() + onLine());
            return false;
        }
        break;
    case 22:
        valid = !tunable || (v >= 2.0f && v <= 200.0f);
        break;
    case 23:
        valid = !tunable || v >= 10.0f;
        break;
    case 33:
        valid = v == -1.0f || v >= 0.0f;
        break;
    case 34:
        if (v <= 0.0f) {
            v = 400.0f;
        }
        t.OffsetDivisors[i] = v;
        break;
    default: // 24 to 32
        valid = v > 0.0f;
        break;
    }
    t.ScalerRowValues[r][i] = v;
    if (!valid) {
        failValues(check);
    }
    return valid;
}
} // namespace

void InitScalers(FreeFormatReader& file) {
    const QString title = QStringLiteral("InitScalers");
    Procedure(title, [&] {
        const auto& hardware = Settings().Hardware;
        const int fixed = hardware.NumberOfFixedSpecs;
        const int tunable = hardware.NumberOfTunableSpecs;
        if (fixed < 0 || tunable < 0 || tunable > kMaxTunableSpecs ||
            fixed + tunable > kMaxSpectrometers) {
            Fail(errors::kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        }
        ScalerRowsReader reader(file, fixed, tunable);
        ScalerCheck check;
        if (!reader.read(check)) {
            WarnAndSetError(title, check.message);
        }
    });
}
