// Fuzzes the free-format reader and the whole data loading over arbitrary
// data files.
//
// Input layout: byte 0 picks the instrument (fixed, tunable and stage counts,
// debug mode, calibration in use, the Faraday cup check); the rest is split
// at the byte 0xFF into the contents of CRYSTALS.DAT, ELEMENTS.DAT,
// MOTORS.DAT, SCALERS.DAT, CHARGES.DAT, DETECTORS.DAT and ZELMARIN-KA.CAL (a
// missing part leaves that file out, so the creation of CHARGES.DAT and
// DETECTORS.DAT runs too). Any outcome but a crash, a hang or a sanitizer
// report is fine: a message, a failure, or the end of the program.

#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/CodeINIT2.h"
#include "data/FreeFormatReader.h"
#include "log/DiskLog.h"
#include "platform/ProgramFile.h"
#include "shell/ProgramState.h"
#include "util/ErrorFlag.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

const std::array<const char*, 7> kParts{"CRYSTALS.DAT",   "ELEMENTS.DAT", "MOTORS.DAT",
                                        "SCALERS.DAT",    "CHARGES.DAT",  "DETECTORS.DAT",
                                        "ZELMARIN-KA.CAL"};

QTemporaryDir& ProgramDirectory() {
    static std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/zelm-fuzz-XXXXXX");
        // The files that only have to exist.
        for (const char* name :
             {"STANDARD.MDB", "XLINE.DAT", "XEDGE.DAT", "XFLUR.DAT", "ABSORB.DAT", "EMPMAC.DAT",
              "EMPAPF.DAT", "EMPFAC.DAT", "EMPPHA.DAT", "LINEMU.DAT", "CITZMU.DAT"}) {
            QFile file(made->filePath(QString::fromLatin1(name)));
            file.open(QIODevice::WriteOnly);
            file.write("x\r\n");
        }
        return made;
    }();
    return *dir;
}

void SetUpState(std::uint8_t config) {
    ResetProgramState();

    QTemporaryDir& dir = ProgramDirectory();
    ExecutableFile().directory = dir.path();
    ExecutableFile().fileName = QStringLiteral("search");
    auto& files = Files();
    files.ProgramDirectory = dir.path() + u'/';
    auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    files.ConfigurationFile = path("ZELMARIN.INI");
    files.XLineFile = path("XLINE.DAT");
    files.XEdgeFile = path("XEDGE.DAT");
    files.XFlurFile = path("XFLUR.DAT");
    files.AbsorbFile = path("ABSORB.DAT");
    files.EmpMacFile = path("EMPMAC.DAT");
    files.EmpApfFile = path("EMPAPF.DAT");
    files.EmpFacFile = path("EMPFAC.DAT");
    files.EmpPhaFile = path("EMPPHA.DAT");
    files.ElementsFile = path("ELEMENTS.DAT");
    files.CrystalsFile = path("CRYSTALS.DAT");
    files.MotorsFile = path("MOTORS.DAT");
    files.ScalersFile = path("SCALERS.DAT");
    files.ChargesFile = path("CHARGES.DAT");
    files.DetectorsFile = path("DETECTORS.DAT");
    const std::array<const char*, 6> cal{"ZELMARIN-KA.CAL", "ZELMARIN-KB.CAL", "ZELMARIN-LA.CAL",
                                         "ZELMARIN-LB.CAL", "ZELMARIN-MA.CAL", "ZELMARIN-MB.CAL"};
    for (std::size_t i = 0; i < cal.size(); ++i) {
        files.CalibrationFiles[i] = path(cal[i]);
    }

    // Counts within what the configuration accepts.
    auto& settings = Settings();
    settings.Hardware.NumberOfTunableSpecs = static_cast<short>(config % 7);     // 0..6
    settings.Hardware.NumberOfFixedSpecs = static_cast<short>((config / 7) % 4); // 0..3
    const short stage[] = {0, 2, 3, 4};
    settings.Hardware.NumberOfStageMotors = stage[(config / 28) % 4];
    settings.General.DebugMode = (config & 0x80) != 0;
    settings.Software.UseMultiplePeakCalibrationOffset = (config & 0x40) != 0;
    settings.Faraday.FaradayStagePresent = (config & 0x20) != 0;
}

void WriteParts(const QByteArray& rest) {
    const QList<QByteArray> parts = rest.split('\xff');
    QTemporaryDir& dir = ProgramDirectory();
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        const QString path = dir.filePath(QString::fromLatin1(kParts[i]));
        QFile::remove(path);
        if (i < static_cast<std::size_t>(parts.size())) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(parts[static_cast<qsizetype>(i)]);
            }
        }
    }
}

void ReadEveryKindOfField(const QByteArray& bytes) {
    FreeFormatReader reader = FreeFormatReader::fromBytes(bytes);
    try {
        for (int i = 0; i < 4096 && !reader.atEnd(); ++i) {
            switch (i % 4) {
            case 0:
                reader.readText();
                break;
            case 1:
                reader.readShort();
                break;
            case 2:
                reader.readSingle();
                break;
            default:
                reader.readDouble();
                break;
            }
        }
    } catch (const RuntimeFailure&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const QByteArray rest(reinterpret_cast<const char*>(data + 1),
                          static_cast<qsizetype>(size - 1));
    ReadEveryKindOfField(rest);

    SetUpState(data[0]);
    WriteParts(rest);
    try {
        InitData();
    } catch (const ProgramEnded&) {
    }
    DiskLogClose();
    return 0;
}
