// The wave-calibration files ZELMARIN-KA.CAL ... : one record per crystal
// of each tunable spectrometer, holding up to five calibration points and
// the three coefficients of the position offset.

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/CodeINIT2.h"
#include "data/InstrumentTables.h"
#include "util/ErrorFlag.h"
#include "util/Lookups.h"
#include "util/Subscript.h"

#include <QFile>
#include <QRegularExpression>

namespace {
// The fields of a calibration record. The calibration program writes these
// files; a number field holding text means the file is damaged, and its
// coefficients must not load as 0. An empty field still reads 0.
class CalibrationFields {
public:
    explicit CalibrationFields(FreeFormatReader& file) : file_(file) {}

    QString text() { return file_.readText(); }
    short integer() { return number().readShort(); }
    float single() { return number().readSingle(); }

private:
    // Each number is converted by a fresh FreeFormatReader over the trimmed field, so it is parsed
    // just as the file reader parses numbers. The pattern accepts "1.5", ".5", "3.", "-2E+03" and
    // "1.2D-4", and rejects "1,5" or "N/A".
    FreeFormatReader number() {
        static const QRegularExpression decimal(
            QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([EeDd][+-]?[0-9]+)?$"));
        const QString field = file_.readNumberField().trimmed();
        if (field.isEmpty()) {
            // An empty field reads as the text "0", giving 0.
            return FreeFormatReader(QStringLiteral("0"));
        }
        if (!decimal.match(field).hasMatch()) {
            Fail(errors::TypeMismatch);
        }
        return FreeFormatReader(field);
    }

    FreeFormatReader& file_;
};
} // namespace

void WaveCalibrateReadWrite2(FreeFormatReader& file, CalibrationRecord& record) {
    Procedure(QStringLiteral("WaveCalibrateReadWrite2"), [&] {
        CalibrationFields fields(file);
        // The record's fields come in this order: a number, the crystal name, the point count,
        // then per point two texts, two singles and a flag, then the spectrometer and three
        // coefficients.
        fields.integer(); // spectrometer number before the points
        record.CrystalName = fields.text();
        const short points = fields.integer();
        // Bounding the count keeps Points[1..points] inside the array of six; a count of 0 reads
        // no points.
        if (points < 0 || points > kMaxCalibrationPoints) {
            Fail(errors::SubscriptOutOfRange);
        }
        record.NumberOfPoints = points;
        for (std::size_t p = 1; p <= static_cast<std::size_t>(points); ++p) {
            auto& point = record.Points[p];
            point.Text1 = fields.text();
            point.Text2 = fields.text();
            point.Value1 = fields.single();
            point.Value2 = fields.single();
            point.Flag = fields.integer();
        }
        record.Spectrometer = fields.integer();
        for (auto& coefficient : record.Coefficients) {
            coefficient = fields.single();
        }
    });
}

void InitCoefficients(short line) {
    Procedure(QStringLiteral("InitCoefficients"), [&] {
        if (!Settings().Software.UseMultiplePeakCalibrationOffset) {
            return;
        }
        const QString path = At(Files().CalibrationFiles, line);
        if (!QFile::exists(path)) {
            return;
        }
        const auto& hardware = Settings().Hardware;
        const int fixed = hardware.NumberOfFixedSpecs;
        const int tunable = hardware.NumberOfTunableSpecs;
        // These bounds are checked before fixed + k is used as a scaler index and k as a tunable
        // index.
        if (fixed < 0 || tunable < 0 || tunable > kMaxTunableSpecs ||
            fixed + tunable > kMaxSpectrometers) {
            Fail(errors::SubscriptOutOfRange);
        }

        FreeFormatReader file = OpenDataInput(path);
        auto& t = Instrument();
        const auto l = static_cast<std::size_t>(line);
        // Records are matched by position: spectrometer 1's crystals in slot order, then
        // spectrometer 2's, and so on.
        for (int k = 1; k <= tunable; ++k) {
            const auto scaler = static_cast<std::size_t>(fixed + k);
            const auto spec = static_cast<std::size_t>(k);
            const int crystals = t.NumberOfCrystals[scaler];
            // Crystals beyond kMaxCrystalsPerSpec are neither read nor loaded.
            for (int c = 1; c <= crystals && c <= kMaxCrystalsPerSpec; ++c) {
                const auto slot = static_cast<std::size_t>(c);
                CalibrationRecord record;
                WaveCalibrateReadWrite2(file, record);
                // A failed read ends the loading; slots already done keep their new offsets, later
                // ones keep what they held.
                if (ErrorIsSet()) {
                    return;
                }
                // A record for the wrong spectrometer or crystal still takes up its place in the
                // file, so the records after it stay aligned; only its slot's three offsets become
                // 0.
                const bool matches =
                    record.Spectrometer == k &&
                    MiscStringsAreSame(record.CrystalName, t.ScalerCrystalNames[scaler][slot]);
                // Offsets are indexed by tunable number k, whereas crystal names are indexed by
                // scaler number fixed + k.
                t.OffsetConstants[spec][slot][l] = matches ? record.Coefficients[0] : 0.0f;
                t.OffsetLinears[spec][slot][l] = matches ? record.Coefficients[1] : 0.0f;
                t.OffsetQuadratics[spec][slot][l] = matches ? record.Coefficients[2] : 0.0f;
            }
        }
    });
}
