// Reading the configuration file section by section at start-up.

#include "config/CodeINIT.h"
#include "config/IniReading.h"
#include "util/ErrorFlag.h"

#include <QFileInfo>

void InitINI() {
    Procedure(QStringLiteral("InitINI"), [] {
        const QString& path = Files().ConfigurationFile;
        if (!QFileInfo(path).isFile()) {
            ShowWarning(QStringLiteral("InitINI"), QStringLiteral("Unable to open file ") + path);
            EndProgram();
        }
        ReadConfiguration(platform::ProfileFile::load(path));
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
