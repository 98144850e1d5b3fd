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
#include "util/NumberConversion.h"
#include "util/NumberFormat.h"
#include "util/NumberText.h"

#include <cmath>

namespace {
// Renders row 6 values as plain number text with a trailing blank, passed through FieldOf8.
QString CountWithBlank(double value) {
    return FieldOf8(PlainNumberText(value) + u' ');
}

// The smallest peaking step of the motor that drives a tunable
// spectrometer: its travel in 6000 steps.
float TravelUnit(int motor) {
    // Reads the limits filled from MOTORS.DAT, so InitMotors must run first; fabs makes reversed
    // limits give the same unit, e.g. limits 0 and 60000 give 10.
    const auto& t = Instrument();
    const auto m = static_cast<std::size_t>(motor);
    return std::fabs(t.MotorHighLimits[m] - t.MotorLowLimits[m]) / 6000.0f;
}
} // namespace

// Reads the 35 rows of SCALERS.DAT, one field per spectrometer, fixed + tunable in all; tunable
// spectrometer n (unit fixed + n) uses motor n for its travel unit. Several checks read values
// stored from earlier rows (4, 6, 13 and 19) and from the element, crystal and motor tables, so
// those tables must be filled before this runs.
void InitScalers(FreeFormatReader& file) {
    const QString title = QStringLiteral("InitScalers");
    Procedure(title, [&] {
        auto& t = Instrument();
        const auto& hardware = Settings().Hardware;
        const int fixed = hardware.NumberOfFixedSpecs;
        const int tunable = hardware.NumberOfTunableSpecs;
        // Checked before any row is read, since cell indexes reach into arrays of
        // kMaxSpectrometers + 1 entries and TravelUnit into the motor arrays.
        if (fixed < 0 || tunable < 0 || tunable > kMaxTunableSpecs ||
            fixed + tunable > kMaxSpectrometers) {
            Fail(errors::SubscriptOutOfRange);
        }

        // Units: the fixed spectrometers, then the tunable ones on motors 1, 2, ...
        const CellTest isFixed = [fixed](const RowCell& c) { return c.unit <= fixed; };
        // Rows 14 to 23 are checked on tunable spectrometers only, whose units follow the fixed
        // ones: with 2 fixed, unit 3 is the first tunable.
        const CellTest isTunable = [fixed](const RowCell& c) { return c.unit > fixed; };
        // Row 5 is checked only on tunable spectrometers whose row 4 flip flag, already stored, is
        // above 1.
        const CellTest tunableWithFlips = [&t, fixed](const RowCell& c) {
            return c.unit > fixed && t.CrystalFlipFlags[c.index] > 1;
        };

        // A position of 0 from IPOS1 counts as unknown.
        const CellTest knownElement = [&t](const RowCell& c) {
            return IPOS1(kMaxElements, c.text, Entries(t.ElementSymbols)) != 0;
        };
        // Only the first six symbols are searched, so the empty seventh entry never matches.
        const CellTest knownXray = [&t](const RowCell& c) {
            return IPOS1(kMaxXrayLines, c.text, Entries(t.XraySymbols)) != 0;
        };
        // Searches all kMaxCrystals entries of the crystal list, which must already be read.
        const CellTest knownCrystal = [&t](const RowCell& c) {
            return IPOS1(kMaxCrystals, c.text, Entries(t.CrystalNames)) != 0;
        };
        // Only the names within the spectrometer's number of crystals are checked.
        const CellTest crystalInUse = [&t](const RowCell& c) {
            // Row 7 is crystal position 1: with 2 crystals on the spectrometer, rows 7 and 8 are
            // checked and rows 9 to 12 are not.
            return c.row - 6 <= t.NumberOfCrystals[c.index];
        };
        // With a travel unit of 10, a start size of 9.5 fails and 10 passes.
        const CellTest notBelowTravelUnit = [fixed](const RowCell& c) {
            return !(static_cast<double>(TravelUnit(c.unit - fixed)) > c.number);
        };
        // The upper bound is 100 travel units, 1000 for a unit of 10; 1000 itself passes.
        const CellTest notAbove100TravelUnits = [fixed](const RowCell& c) {
            return !(c.number > static_cast<double>(100.0f * TravelUnit(c.unit - fixed)));
        };
        // Stop must be strictly below the start stored from row 19: start 5 with stop 5 fails.
        const CellTest belowStart = [&t](const RowCell& c) {
            return !(c.number >= static_cast<double>(t.PeakingStartSizes[c.index]));
        };
        // Accepts -1 and any value from 0 up; -0.5 fails.
        const CellTest minusOneOrNotNegative = [](const RowCell& c) {
            return c.number == -1.0 || c.number >= 0.0;
        };

        // Row 35 rounds the time constant as written, in microseconds,
        // rather than the stored seconds times 1 000 000, whose single-precision
        // error would decide which way a half goes (4.5 would become 5).
        List1<float, kMaxSpectrometers> microseconds{};
        // Keeps the value as written, in microseconds, for row 35, and stores seconds both in
        // ScalerTimeConstants and in row 13 of ScalerRowValues: 4.5 us becomes 0.0000045 s.
        const CellStore timeConstant = [&t, &microseconds](const RowCell& c) {
            microseconds[c.index] = static_cast<float>(c.number);
            const auto seconds = static_cast<float>(c.number / 1000000.0);
            t.ScalerTimeConstants[c.index] = seconds;
            t.ScalerRowValues[13][c.index] = static_cast<double>(seconds);
        };
        // A zero in row 35 becomes the rounded row 13 value, so row 13 must be stored first; 3 us
        // gives 3, and a time constant below 0.5 us gives 0, which then fails the 1 to 10 check.
        const CellReplacement zeroByTimeConstant = [&microseconds](const RowCell& c) {
            return c.number == 0.0 ? CInt(static_cast<double>(microseconds[c.index])) : c.number;
        };
        // Zero or a negative value becomes 400, which is stored into OffsetDivisors; this row has
        // no check.
        const CellReplacement notPositiveBy400 = [](const RowCell& c) {
            return c.number <= 0.0 ? 400.0 : c.number;
        };

        const QString path = Files().ScalersFile;
        const RowMessage values = InFileOnLine(QStringLiteral("Invalid scaler data values in "));
        const RowMessage badElement =
            OnLineInFile(QStringLiteral("Bad fixed spectrometer element symbol"));
        const RowMessage badXray = OnLineInFile(QStringLiteral("Bad fixed element xray symbol"));
        const RowMessage badFlip = OnLineInFile(QStringLiteral("Invalid crystal flip flag"));
        // Names the scaler by its unit number, 1 to fixed + tunable, and the line by the row
        // number.
        const RowMessage badCount = [](const RowCell& c, const QString& in) {
            return QStringLiteral("Invalid number of crystals on scaler ") +
                   NumberText(static_cast<short>(c.unit)) + QStringLiteral(" on line ") +
                   NumberText(c.row) + QStringLiteral(" in ") + in;
        };
        // Quotes the crystal name as read and names the crystals file the name was looked up in.
        const RowMessage unknownCrystal = [](const RowCell& c, const QString& in) {
            return QStringLiteral("Crystal name ") + c.text + QStringLiteral(", on line ") +
                   NumberText(c.row) + QStringLiteral(" in ") + in +
                   QStringLiteral(" does not match any crystal from ") + Files().CrystalsFile;
        };
        const RowMessage startTooSmall =
            InFileOnLine(QStringLiteral("Peaking start size is too small in "));
        const RowMessage startTooLarge =
            InFileOnLine(QStringLiteral("Peaking start size is too large in "));
        const RowMessage stopNotBelowStart = InFileOnLine(
            QStringLiteral("Peaking stop size is greater than or equal to peaking start size in "));

        // fixed + tunable gives the number of fields per row; RowValuesIn collects the numeric
        // rows into ScalerRowValues.
        const AttributeFile scalersFile{title, path,
                                        QStringLiteral("Scalers Configuration Information:"),
                                        fixed + tunable, RowValuesIn(t.ScalerRowValues)};
        // clang-format off
        ReadAttributeRows(file, scalersFile, {
            Texts   (1)     .into(TextsIn(t.ScalerLabels)),
            Texts   (2)     .into(TextsOrBlankIn(t.FixedElementSymbols))        .check(knownElement,          badElement, isFixed),
            Texts   (3)     .into(TextsOrBlankIn(t.FixedXraySymbols))           .check(knownXray,             badXray,    isFixed),
            Integers(4)     .into(NumbersIn(t.CrystalFlipFlags))                .check(Between(0, 4),         badFlip),
            Singles (5)                                                         .check(Above(0),              values,     tunableWithFlips),
            Integers(6)     .into(NumbersIn(t.NumberOfCrystals))                .check(Between(1, kMaxCrystalsPerSpec), badCount).renderedWith(CountWithBlank),
            Texts   (7, 12) .into(TextColumnsOrBlankIn(t.ScalerCrystalNames, 7)).check(knownCrystal,          unknownCrystal, crystalInUse),
            Singles (13)    .into(timeConstant)                                 .check(Between(0.1f, 10),     values),
            Singles (14, 16).into(NumberColumnsIn(t.TravelDivisors, 14))        .check(Between(20, 500),      values,     isTunable),
            Integers(17)                                                        .check(Between(5, 200),       values,     isTunable),
            Integers(18)                                                        .check(Between(5, 50),        values,     isTunable),
            Singles (19)    .into(NumbersIn(t.PeakingStartSizes))               .check(notBelowTravelUnit,    startTooSmall, isTunable)
                                                                                .check(notAbove100TravelUnits, startTooLarge, isTunable),
            Singles (20)    .into(NumbersIn(t.PeakingStopSizes))                .check(Above(0),              values,     isTunable)
                                                                                .check(belowStart,            stopNotBelowStart, isTunable),
            Integers(21)                                                        .check(Between(5, 50),        values,     isTunable),
            Singles (22)                                                        .check(Between(2, 200),       values,     isTunable),
            Singles (23)                                                        .check(AtLeast(10),           values,     isTunable),
            Singles (24, 32)                                                    .check(Above(0),              values),
            Singles (33)                                                        .check(minusOneOrNotNegative, values),
            Singles (34)    .replacing(notPositiveBy400).into(NumbersIn(t.OffsetDivisors)),
            Integers(35)    .replacing(zeroByTimeConstant)                      .check(Between(1, 10),        values),
        });
        // clang-format on
    });
}
