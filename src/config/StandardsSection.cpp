// [Standards]: standard acquisition defaults, the stage bit maps and the
// standard position entries.

#include "config/CodeINIT.h"
#include "config/FileLocations.h"
#include "config/IniReading.h"
#include "config/Settings.h"
#include "util/ErrorFlag.h"
#include "util/NumberText.h"
#include "util/TextRules.h"

#include <QFileInfo>

#include <span>

namespace {

// A name that says where the file is: a directory separator of either
// system, or a drive letter as in "C:\maps\a.wmf" or "C:a.wmf" (configuration
// files are often carried over from Windows).
bool NamesADirectory(const QString& name) {
    // Only an ASCII letter counts as a drive. "C:a.wmf" gives true (size 7, ':' at index 1, 'C' at
    // index 0), while "a.wmf" gives false.
    const bool driveLetter =
        name.size() >= 2 && name[1] == u':' &&
        ((name[0] >= u'A' && name[0] <= u'Z') || (name[0] >= u'a' && name[0] <= u'z'));
    return driveLetter || name.contains(u'/') || name.contains(u'\\');
}

// A stage bit map must be a metafile named plainly in the program directory:
// a name with a directory in it is refused, so the configuration cannot point
// the program at files elsewhere.
void CheckStageBitMapName(const QString& name) {
    const QString& path = Files().ConfigurationFile;
    const QString& programDirectory = Files().ProgramDirectory;
    // The extension test looks for ".WMF" anywhere in the name, in any letter case.
    if (!name.contains(QLatin1String(".WMF"), Qt::CaseInsensitive)) {
        IniSection::failWithText(QStringLiteral("Stage Bit Map File ") + name +
                                 QStringLiteral(" in ") + path +
                                 QStringLiteral(" is not a Windows MetaFile (.WMF)"));
    }
    if (NamesADirectory(name)) {
        IniSection::failWithText(
            QStringLiteral("Stage Bit Map File string ") + name + QStringLiteral(" in ") + path +
            QStringLiteral(", specifies a full path. Please move the file to the ") +
            programDirectory +
            QStringLiteral(" directory and edit the INI entry so that only the actual file name "
                           "is specified."));
    }
    // The name is looked up in the program directory, and isFile refuses a directory of that name
    // as well as a missing entry.
    if (!QFileInfo(ProgramDirectoryFile(name)).isFile()) {
        IniSection::failWithText(QStringLiteral("Stage Bit Map File ") + name +
                                 QStringLiteral(" in ") + path + QStringLiteral(" was not found"));
    }
}

// A missing key gives the text "0.0", which fills only entry 1. If both StageBitMapXmin and
// StageBitMapXmax are missing, map 1 gets 0.0 for both and is refused by the equality check below.
void ReadExtents(const IniSection& ini, const char* key, short count, std::span<float> extents) {
    InitParseStringToReal(ini.readText(QLatin1String(key), QStringLiteral("0.0")), count, extents);
    // The parse helper reports an empty text or a count below one through the error flag rather
    // than a return value, so the flag is tested after each call.
    if (ErrorIsSet()) {
        EndProgram();
    }
}

void ReadStageBitMaps(const IniSection& ini, StandardsSettings& s) {
    const short count = s.StageBitMapCount;
    const QString files = ini.readText(QStringLiteral("StageBitMapFile"), QString());
    if (TrimSpaces(files).isEmpty()) {
        IniSection::fail(QStringLiteral("Stage Bit Map File string is empty in "));
    }
    // Names beyond the count are ignored, and missing ones leave their entries as they were.
    // Example: with a count of 3 and "a.wmf,b.wmf", entry 3 keeps its empty text and then fails
    // the .WMF test.
    InitParseStringToString(files, count, s.StageBitMapFile);
    if (ErrorIsSet()) {
        EndProgram();
    }
    for (int i = 0; i < count; ++i) {
        CheckStageBitMapName(s.StageBitMapFile[static_cast<std::size_t>(i)]);
    }

    ReadExtents(ini, "StageBitMapXmin", count, s.StageBitMapXmin);
    ReadExtents(ini, "StageBitMapXmax", count, s.StageBitMapXmax);
    ReadExtents(ini, "StageBitMapYmin", count, s.StageBitMapYmin);
    ReadExtents(ini, "StageBitMapYmax", count, s.StageBitMapYmax);

    // A map of zero width or height is refused; a min above its max passes this check.
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (s.StageBitMapXmin[at] == s.StageBitMapXmax[at] ||
            s.StageBitMapYmin[at] == s.StageBitMapYmax[at]) {
            IniSection::failWithText(QStringLiteral("Stage Bit Map ") + NumberText(i + 1) +
                                     QStringLiteral(" X or Y min and max values are equal for ") +
                                     s.StageBitMapFile[at] + QStringLiteral(" in ") +
                                     Files().ConfigurationFile);
        }
    }
}

} // namespace

void ReadStandardsSection(const platform::ProfileFile& file) {
    const IniSection ini(file, "Standards");
    StandardsSettings& s = Settings().Standards;
    // clang-format off
    ini.read({
        Integer("IncrementXForAdditionalPoints",   s.IncrementXForAdditionalPoints,   0, Between(-100, 100),            "Increment X For Additional Points is out of range in "),
        Integer("IncrementYForReStandardizations", s.IncrementYForReStandardizations, 0, Between(-100, 100),            "Increment Y For Re-Standardizations is out of range in "),
        Integer("StandardPointsToAcquire",         s.StandardPointsToAcquire,         5, Between(0, 50),                "Standard Points To Acquire is out of range in "),
        Integer("StageBitMapCount",                s.StageBitMapCount,                0, Between(0, kMaxStageBitMaps), "Stage Bit Map Count is out of range in "),
    });
    // clang-format on
    if (s.StageBitMapCount > 0) {
        // With a count of 0, none of the bit map keys is read, and the arrays keep their values
        // from before reading.
        ReadStageBitMaps(ini, s);
    }

    // Each position key is read on its own, with an empty default and no check: STDPOS1 goes to
    // element 0 and STDPOS99 to element 98.
    for (int i = 1; i <= kMaxStandardPositions; ++i) {
        ini.read(Text(QStringLiteral("STDPOS") + QString::number(i),
                      s.STDPOS[static_cast<std::size_t>(i - 1)], QString()));
    }
}
