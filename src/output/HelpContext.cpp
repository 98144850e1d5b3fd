// Help context numbers of the windows, from the suite's help map.
#include "output/CodeIO.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFile.h"
#include "util/ErrorFlag.h"
#include "util/NumberConversion.h"
#include "util/PathHelpers.h"

#include <QDir>

short IOGetHelpContextID(const QString& windowName) {
    short result = 1;
    Procedure(QStringLiteral("IOGetHelpContextID"), [&] {
        // The main window asks before the start-up chain has worked out the
        // program directory; the executable's directory is known from the
        // start.
        const QString directory = QDir(ExecutableFile().directory).absolutePath();
        const QString entry = FindEntryIgnoringCase(directory, QStringLiteral("ZELMHELP.INI"));
        if (entry.isEmpty()) {
            return;
        }
        const auto map = platform::ProfileFile::load(directory + QLatin1Char('/') + entry);
        const QString section = ExecutableFile().baseName();
        const int base = map.readInteger(section, QStringLiteral("FormMAIN"), 1);
        const int number = windowName.isEmpty() ? base : map.readInteger(section, windowName, base);
        result = CInt(number);
    });
    return result;
}
