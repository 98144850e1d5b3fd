// The third start-up step: the instrument data files, in an order that
// each file's checks rely on (crystals before elements, elements and motors
// before spectrometers, spectrometers before detectors and calibrations).

#include "config/CodeINIT.h"
#include "config/FileLocations.h"
#include "config/Settings.h"
#include "data/CodeINIT2.h"
#include "data/InstrumentTables.h"
#include "data/OutputFormat.h"
#include "data/SampleRecord.h"
#include "data/Vocabularies.h"
#include "log/DiskLog.h"
#include "log/LogWindowBuffer.h"
#include "platform/Boundary.h"
#include "platform/ProgramFile.h"
#include "util/ErrorFlag.h"
#include "util/NumberText.h"
#include "util/WriteFailure.h"

#include <QFile>

#include <array>

namespace {
void SetMenuCheck(platform::MenuItem item, bool checked) {
    if (auto* menus = platform::ui().menus) {
        menus->setChecked(item, checked);
    }
}

// Debug mode's disk log in the program directory. A directory the user may
// not write to (an install owned by the administrator) must not stop the
// program: debug mode goes on without the disk log, after one message.
bool OpenDebugDiskLog() {
    const QString path =
        Files().ProgramDirectory + ExecutableFile().baseName() + QStringLiteral(".OUT");
    try {
        DiskLogOpen(path, true);
    } catch (const RuntimeFailure& failure) {
        ShowWarning(QStringLiteral("InitData"),
                    UnableToWriteMessage(
                        QStringLiteral("open the disk log"), path, failure.text,
                        QStringLiteral("Debug mode goes on without a disk log; choose one in a "
                                       "directory you may write to with Save To Disk Log in "
                                       "the Output menu.")));
        return false;
    }
    return true;
}

void SetDebugModeAndMenus() {
    ErrorConvention().debugMode = Settings().General.DebugMode;
    OutputFormat().extendedFormat = Settings().Software.ExtendedFormat;
    SetMenuCheck(platform::MenuItem::DebugMode, ErrorConvention().debugMode);
    SetMenuCheck(platform::MenuItem::ExtendedFormat, OutputFormat().extendedFormat);
    SetMenuCheck(platform::MenuItem::SaveToDiskLog,
                 ErrorConvention().debugMode && OpenDebugDiskLog());
}

// Opens `path`, runs `reader` over it, and ends the program when the reader failed.
template <class Reader> void LoadDataFile(const QString& path, Reader reader) {
    FreeFormatReader file = OpenDataInput(path);
    reader(file);
    if (ErrorIsSet()) {
        EndProgram();
    }
}

// Creates the file with `create` when it is missing, then loads it with `reader`.
template <class Creator, class Reader>
void CreateAndLoadDataFile(const QString& path, Creator create, Reader reader) {
    if (!QFile::exists(path)) {
        DataFileWriter output(path);
        create(output);
        if (ErrorIsSet()) {
            EndProgram(); // the unfinished file is dropped with the writer
        }
        output.close();
    }
    LoadDataFile(path, reader);
}

void CheckFaradayCupPosition() {
    const auto& faraday = Settings().Faraday;
    if (!faraday.FaradayStagePresent) {
        return;
    }
    static const std::array<QString, 4> kAxes{QStringLiteral("X"), QStringLiteral("Y"),
                                              QStringLiteral("Z"), QStringLiteral("W")};
    const auto& t = Instrument();
    const int tunable = Settings().Hardware.NumberOfTunableSpecs;
    for (std::size_t axis = 0; axis < kAxes.size(); ++axis) {
        const auto motor = static_cast<std::size_t>(tunable) + 1 + axis;
        if (motor > static_cast<std::size_t>(kMaxMotors)) {
            Fail(errors::SubscriptOutOfRange);
        }
        const float position = faraday.FaradayStagePositions[axis];
        if (position < t.MotorLowLimits[motor] || position > t.MotorHighLimits[motor]) {
            ShowWarning(QStringLiteral("InitData"),
                        QStringLiteral("Faraday Cup ") + kAxes[axis] +
                            QStringLiteral(" Stage Position out of range in ") +
                            Files().ConfigurationFile);
            EndProgram();
        }
    }
}

void WriteWelcomeBanner() {
    auto& t = Instrument();
    if (t.WelcomeShown) {
        return;
    }
    t.WelcomeShown = true;
    if (ErrorConvention().debugMode) {
        IOWriteLog(QString());
    }
    IOWriteLog(QStringLiteral("Welcome to ") + ExecutableFile().baseName() +
               QStringLiteral(", Zelmarin NT/2000 (32 bit, Enterprise Edition) v. ") +
               NumberText(t.ProgramVersion));
    IOWriteLog(QString());
    IOWriteLog(QStringLiteral("Press the F1 key in any window for context sensitive help"));
    IOWriteLog(QString());
}
} // namespace

void InitData() {
    Procedure(QStringLiteral("InitData"), [&] {
        Instrument().ProgramVersion = kProgramVersion;
        SetDebugModeAndMenus();

        InitStandard();
        if (ErrorIsSet()) {
            return;
        }
        InitStandardIndex();
        if (ErrorIsSet()) {
            return;
        }
        FillVocabularies();

        InitCheckFiles();
        if (ErrorIsSet()) {
            EndProgram();
        }

        const auto& files = Files();
        LoadDataFile(files.CrystalsFile, InitCrystals);
        LoadDataFile(files.ElementsFile, InitElements);
        LoadDataFile(files.MotorsFile, InitMotors);
        LoadDataFile(files.ScalersFile, InitScalers);
        CreateAndLoadDataFile(files.ChargesFile, InitChargesCreate, InitCharges);
        CreateAndLoadDataFile(files.DetectorsFile, InitDetectorsCreate, InitDetectors);

        for (short line = 0; line <= 2; ++line) {
            InitCoefficients(line);
            if (ErrorIsSet()) {
                EndProgram();
            }
        }

        CheckFaradayCupPosition();
        WriteWelcomeBanner();
    });
}
