// Where the suite's files lie: the program directory, the shared data files,
// the first-run copy of the sample data, and the check of the files the
// program cannot run without.

#include "config/CodeINIT.h"

#include "platform/ProfileFile.h"
#include "platform/ProgramFile.h"
#include "util/ErrorFlag.h"
#include "util/Lookups.h"
#include "util/PathHelpers.h"
#include "util/WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

// The directory used when the alternate executable's ini file gives no program path or an empty
// one.
const QString kDefaultTiverelPath = QStringLiteral("/opt/Zelmarin/");

// Copied into a new "UserData" directory only when present.
constexpr std::array kOptionalSampleFiles{"JEOLOX.MDB", "JEOLEL.MDB", "GRIDMIN.DAT",
                                          "XYSCAN.BAS", "XYSCAN.BLN", "XYSCAN.DAT"};
// Copied into a new "UserData" directory; each must be present.
constexpr std::array kRequiredSampleFiles{"QUILLON.DAT",    "MODAL.DAT",      "NISTBIN.DAT",
                                          "POUCHOU.DAT",    "AUAGCU2.DAT",    "NISTBINA20.DAT",
                                          "NISTBINZ10.DAT", "POUCHOUA20.DAT", "POUCHOUZ10.DAT",
                                          "DHZ.DAT",        "SRM.DAT",        "ORE.DAT"};

// The position of each name here is the index it fills in CalibrationFiles.
constexpr std::array kCalibrationFileNames{"ZELMARIN-KA.CAL", "ZELMARIN-KB.CAL", "ZELMARIN-LA.CAL",
                                           "ZELMARIN-LB.CAL", "ZELMARIN-MA.CAL", "ZELMARIN-MB.CAL"};

// Capitalises only the first letter: "aBC" becomes "Abc", and an empty name stays empty.
QString ProgramNameOf(const QString& baseName) {
    return baseName.left(1).toUpper() + baseName.mid(1).toLower();
}

// Adds a slash only when the directory lacks one, so the result never has a doubled separator.
QString InDirectory(const QString& directory, const QString& name) {
    return directory.endsWith(QLatin1Char('/')) ? directory + name
                                                : directory + QLatin1Char('/') + name;
}

// Every path goes through ProgramDirectoryFile, so ProgramDirectory must be set first.
// ConfigurationFile set here is the path that IniSection appends to its warnings.
void FormDataFilePaths() {
    FileLocations& files = Files();
    const auto path = [](const char* name) { return ProgramDirectoryFile(QLatin1String(name)); };
    files.XLineFile = path("XLINE.DAT");
    files.XEdgeFile = path("XEDGE.DAT");
    files.XFlurFile = path("XFLUR.DAT");
    files.AbsorbFile = path("ABSORB.DAT");
    files.EmpMacFile = path("EMPMAC.DAT");
    files.EmpApfFile = path("EMPAPF.DAT");
    files.EmpFacFile = path("EMPFAC.DAT");
    files.EmpPhaFile = path("EMPPHA.DAT");
    files.ConfigurationFile = path("ZELMARIN.INI");
    files.ElementsFile = path("ELEMENTS.DAT");
    files.CrystalsFile = path("CRYSTALS.DAT");
    files.MotorsFile = path("MOTORS.DAT");
    files.ScalersFile = path("SCALERS.DAT");
    files.ChargesFile = path("CHARGES.DAT");
    files.DetectorsFile = path("DETECTORS.DAT");
    for (std::size_t i = 0; i < kCalibrationFileNames.size(); ++i) {
        files.CalibrationFiles[i] = path(kCalibrationFileNames[i]);
    }
}

// "UserData" found ignoring letter case, whatever kind of entry it is.
bool UserDataEntryExists(const QString& programDirectory) {
    // A plain file named "userdata" also counts as present, and in that case no directory is
    // created.
    return !FindEntryIgnoringCase(programDirectory, QStringLiteral("UserData")).isEmpty();
}

void CopySampleFile(const QString& source, const QString& targetDirectory) {
    const QString target = targetDirectory + QLatin1Char('/') + QFileInfo(source).fileName();
    // QFile::copy does not overwrite an existing target, so a file already present at the target
    // is reported as an access failure.
    if (!QFile::copy(source, target)) {
        Fail(errors::PathFileAccess);
    }
}

// The first run creates "UserData" and fills it with the suite's sample data.
void CreateUserData(const QString& programDirectory) {
    // Relies on programDirectory ending in a slash.
    const QString userData = programDirectory + QStringLiteral("UserData");
    // mkdir also fails when the directory already exists or its parent is missing.
    if (!QDir().mkdir(userData)) {
        Fail(errors::PathFileAccess.number,
             UnableToWriteMessage(QStringLiteral("create the directory"), userData,
                                  errors::PathFileAccess.text, WritableProgramDirectoryAdvice()));
    }
    // Optional samples are skipped silently when they are absent.
    for (const char* name : kOptionalSampleFiles) {
        const QString source = ProgramDirectoryFile(QLatin1String(name));
        if (QFileInfo(source).isFile()) {
            CopySampleFile(source, userData);
        }
    }
    // Required samples are copied after the optional ones, so a missing required file is reported
    // with the optional files already in place.
    for (const char* name : kRequiredSampleFiles) {
        const QString source = ProgramDirectoryFile(QLatin1String(name));
        if (!QFileInfo(source).isFile()) {
            Fail(errors::FileNotFound);
        }
        CopySampleFile(source, userData);
    }
}

} // namespace

// The steps run in order: program name, program directory, help file, working directory, data-file
// paths, then the first-run sample data.
void InitFiles() {
    Procedure(QStringLiteral("InitFiles"), [] {
        FileLocations& files = Files();
        const ProgramFile& program = ExecutableFile();
        const QString executableName = program.baseName();
        files.ProgramName = ProgramNameOf(executableName);

        // The trailing slash is added so that ProgramDirectoryFile and the "UserData"
        // concatenation produce well-formed paths.
        files.ProgramDirectory = program.directory;
        if (!files.ProgramDirectory.endsWith(QLatin1Char('/'))) {
            files.ProgramDirectory += QLatin1Char('/');
        }

        // Under the name Tiverel the suite's directory comes from Tiverel.ini
        // beside the executable, used exactly as written there.
        if (MiscStringsAreSame(executableName, QStringLiteral("Tiverel"))) {
            // The ini file is looked up beside the executable, not in ProgramDirectory, with its
            // letter case resolved against the disk.
            const QString iniFile =
                ResolveFileNameCase(InDirectory(program.directory, QStringLiteral("Tiverel.ini")));
            QString path = InitGetINIData(iniFile, QStringLiteral("Software"),
                                          QStringLiteral("ProgramPath"), kDefaultTiverelPath);
            // A failed load also returns an empty value, so the default is used in that case too.
            if (path.isEmpty()) {
                path = kDefaultTiverelPath;
            }
            // No slash is added here; the path is stored exactly as the ini file gives it.
            files.ProgramDirectory = path;
        }

        // The help file depends only on the executable's name, compared through
        // MiscStringsAreSame.
        QString helpFile = QStringLiteral("ZELMARIN.HLP");
        if (MiscStringsAreSame(executableName, QStringLiteral("Orvane"))) {
            helpFile = QStringLiteral("ORVANE.HLP");
        } else if (MiscStringsAreSame(executableName, QStringLiteral("Tiverel"))) {
            helpFile = QStringLiteral("TIVEREL.HLP");
        }
        files.HelpFile = ProgramDirectoryFile(helpFile);

        // The working directory becomes the executable's directory even when ProgramDirectory was
        // redirected. On error the data paths and the sample data are not set up.
        MiscChangePath(program.directory);
        if (ErrorIsSet()) {
            return;
        }

        FormDataFilePaths();

        // Any existing entry means this is not a first run, so nothing is copied.
        if (UserDataEntryExists(files.ProgramDirectory)) {
            return;
        }
        CreateUserData(files.ProgramDirectory);
    });
}

// Loads the whole file on every call. On a load error it warns, sets the error flag and returns an
// empty string rather than defaultValue.
QString InitGetINIData(const QString& file, const QString& section, const QString& key,
                       const QString& defaultValue) {
    const QString title = QStringLiteral("InitGetINIData");
    QString value;
    Procedure(title, [&] {
        platform::ProfileFileError error = platform::ProfileFileError::None;
        const platform::ProfileFile profile = platform::ProfileFile::load(file, &error);
        if (error != platform::ProfileFileError::None) {
            WarnAndSetError(title, UnableToOpenMessage(file, error));
            return;
        }
        value = profile.readText(section, key, defaultValue);
    });
    return value;
}

// The paths come from Files(), so FormDataFilePaths must have run. Files are checked in the listed
// order, and the first missing one shows its path and ends the program.
void InitCheckFiles() {
    Procedure(QStringLiteral("InitCheckFiles"), [] {
        const FileLocations& files = Files();
        // Three of these files are not held in Files(), so they are resolved here from the program
        // directory.
        const QString required[] = {ProgramDirectoryFile(QStringLiteral("STANDARD.MDB")),
                                    files.XLineFile,
                                    files.XEdgeFile,
                                    files.XFlurFile,
                                    files.ElementsFile,
                                    files.AbsorbFile,
                                    files.EmpMacFile,
                                    files.EmpApfFile,
                                    ProgramDirectoryFile(QStringLiteral("LINEMU.DAT")),
                                    ProgramDirectoryFile(QStringLiteral("CITZMU.DAT")),
                                    files.EmpFacFile,
                                    files.EmpPhaFile};
        for (const QString& path : required) {
            if (!QFileInfo(path).isFile()) {
                ShowWarning(QStringLiteral("InitCheckFiles"),
                            QStringLiteral("The ") + path + QStringLiteral(" file was not found"));
                EndProgram();
            }
        }
    });
}
