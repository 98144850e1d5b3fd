// Arbitrary bytes as a configuration file: the profile reader, the number
// conversion of every value, and the whole reading of every section with its
// checks, repairs and ends.

#include "config/FileLocations.h"
#include "config/IniReading.h"
#include "config/Settings.h"
#include "log/LogState.h"
#include "platform/ProfileFile.h"
#include "util/ErrorFlag.h"
#include "util/NumberConversion.h"

#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

void ConvertEveryLine(const QByteArray& bytes) {
    const QString text = platform::DecodeWindowsText(bytes);
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        try {
            const double value = Val(line.toString());
            (void)CSng(value);
        } catch (const RuntimeFailure&) {
            // an overflow is the conversion's documented failure
        }
        (void)platform::LeadingDecimalInteger(line.toString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const platform::ProfileFile file = platform::ProfileFile::parse(bytes);
    (void)file.readText(QStringLiteral("General"), QStringLiteral("KiloVolts"),
                        QStringLiteral("15"));
    (void)file.readInteger(QStringLiteral("hardware"), QStringLiteral("interfacetype"), 0);
    ConvertEveryLine(bytes);

    ResetSettings();
    ResetLogState();
    ResetErrorState();
    // An empty program directory: stage bit map names are looked up in it.
    static const QTemporaryDir programDirectory;
    Files().ProgramDirectory = programDirectory.path() + QStringLiteral("/");
    Files().ConfigurationFile = Files().ProgramDirectory + QStringLiteral("ZELMARIN.INI");
    try {
        ReadConfiguration(file);
    } catch (const ProgramEnded&) {
        // a refused value that ends the program
    } catch (const RuntimeFailure&) {
        // an overflow while reading, which InitINI reports
    }
    return 0;
}
