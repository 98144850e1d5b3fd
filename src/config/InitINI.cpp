// Reading the configuration file section by section at start-up.

#include "config/CodeINIT.h"
#include "config/IniReading.h"
#include "util/ErrorFlag.h"

void InitINI() {
    Procedure(QStringLiteral("InitINI"), [] {
        const QString& path = Files().ConfigurationFile;
        // A file that cannot be read is refused as a missing one is: reading
        // on would silently give every key its default.
        platform::ProfileFileError error = platform::ProfileFileError::None;
        const platform::ProfileFile file = platform::ProfileFile::load(path, &error);
        if (error != platform::ProfileFileError::None) {
            ShowWarning(QStringLiteral("InitINI"), UnableToOpenMessage(path, error));
            EndProgram();
        }
        ReadConfiguration(file);
    });
}

void ReadConfiguration(const platform::ProfileFile& file) {
    ReadGeneralSection(file);
    ReadSoftwareSection(file);
    ReadHardwareSection(file);
    ReadImageSection(file);
    ReadFaradaySection(file);
    ReadCountingSection(file);
    ReadPHASection(file);
    ReadPlotSection(file);
    ReadStandardsSection(file);
    ReadSerialSection(file);
}

QString UnableToOpenMessage(const QString& path, platform::ProfileFileError error) {
    QString text = QStringLiteral("Unable to open file ") + path;
    if (error == platform::ProfileFileError::TooLarge) {
        text += QStringLiteral(": the file is larger than %1 MiB, too large for a configuration "
                               "file")
                    .arg(platform::kProfileReadLimit / (1024 * 1024));
    }
    return text;
}
