/*
 * Checks how the Standards and Serial sections of the INI file are read, using a table of cases.
 * Each case gives a section, key and value to write. It also gives a function that renders the
 * resulting setting as text, and the text expected from it. Optional fields give the messages
 * expected, whether reading ends, extra lines for the same section, other sections, and files to
 * create beside the INI. The helper functions turn array settings into one joined string, so a
 * single comparison covers several elements. Both tables are instantiated as suites of the
 * parameterized IniKeyTest and named through IniKeyCaseName.
 */
#include "config/IniKeyCase.h"

namespace {

// Renders the first three stage bit map file names joined by '|', so unread slots show up as empty
// fields. With two names read it gives "stage1.wmf|Stage2.WMF|", and with a count of zero it gives
// "||".
QString BitMapNames() {
    const auto& names = Settings().Standards.StageBitMapFile;
    // Taking begin() + 3 needs StageBitMapFile to hold at least three entries.
    return QStringList(names.begin(), names.begin() + 3).join(QLatin1Char('|'));
}

// Renders Xmin, Xmax, Ymin and Ymax of map 0, then " / ", then the same four of map 1, each
// through AsText. With kTwoExtents read this gives "0 100 0 50 / 10 20 30 40".
QString BitMapExtents() {
    const StandardsSettings& s = Settings().Standards;
    // Only the first two maps are shown, which is as many as any case reads.
    return QStringLiteral("%1 %2 %3 %4 / %5 %6 %7 %8")
        .arg(AsText(s.StageBitMapXmin[0]), AsText(s.StageBitMapXmax[0]),
             AsText(s.StageBitMapYmin[0]), AsText(s.StageBitMapYmax[0]),
             AsText(s.StageBitMapXmin[1]), AsText(s.StageBitMapXmax[1]),
             AsText(s.StageBitMapYmin[1]), AsText(s.StageBitMapYmax[1]));
}

// Renders STDPOS entries 0 to 4, then entry 98, joined by '|'. Key STDPOS5 fills index 4 and gives
// "||||1.0 2.0 3.0|". The lower-case key stdpos99 fills index 98 and gives "|||||last".
QString StandardPositions() {
    const auto& positions = Settings().Standards.STDPOS;
    // Indexing 98 needs STDPOS to hold at least 99 entries.
    return QStringList(positions.begin(), positions.begin() + 5).join(QLatin1Char('|')) +
           QLatin1Char('|') + positions[98];
}

// Gives both maps of a two-map case distinct extents, with minimum and maximum differing in X and
// in Y. Map 1 is X 0..100, Y 0..50 and map 2 is X 10..20, Y 30..40. Cases append this so that only
// the condition they test can produce a message.
const QByteArray kTwoExtents = "StageBitMapXmin=0,10\nStageBitMapXmax=100,20\n"
                               "StageBitMapYmin=0,30\nStageBitMapYmax=50,40\n";

// clang-format off
const IniKeyCase kStandardsCases[] = {
    {.name = "IncrementXMinus100Accepted", .section = "Standards", .key = "IncrementXForAdditionalPoints", .value = "-100", .setting = SETTING(Standards.IncrementXForAdditionalPoints), .expected = "-100"},
    {.name = "IncrementXMinus101Refused", .section = "Standards", .key = "IncrementXForAdditionalPoints", .value = "-101", .setting = SETTING(Standards.IncrementXForAdditionalPoints), .expected = "0", .messages = {"Increment X For Additional Points is out of range in %INI%"}},
    {.name = "IncrementYMostNegativeRefused", .section = "Standards", .key = "IncrementYForReStandardizations", .value = "-32768", .setting = SETTING(Standards.IncrementYForReStandardizations), .expected = "0", .messages = {"Increment Y For Re-Standardizations is out of range in %INI%"}},
    {.name = "StandardPointsAboveRange", .section = "Standards", .key = "StandardPointsToAcquire", .value = "51", .setting = SETTING(Standards.StandardPointsToAcquire), .expected = "5", .messages = {"Standard Points To Acquire is out of range in %INI%"}},
    {.name = "StageBitMapCountThirteen", .section = "Standards", .key = "StageBitMapCount", .value = "13", .setting = SETTING(Standards.StageBitMapCount), .expected = "0", .messages = {"Stage Bit Map Count is out of range in %INI%"}, .sameSection = "StageBitMapFile=bad\n"},
    {.name = "StageBitMapKeysNotReadForCountZero", .section = "Standards", .key = "StageBitMapCount", .value = "0", .setting = BitMapNames, .expected = "||", .sameSection = "StageBitMapFile=bad\nStageBitMapXmin=oops\n"},
    {.name = "StageBitMapsRead", .section = "Standards", .key = "StageBitMapCount", .value = "2", .setting = BitMapNames, .expected = "stage1.wmf|Stage2.WMF|", .sameSection = "StageBitMapFile=stage1.wmf,Stage2.WMF\n" + kTwoExtents, .files = {"stage1.wmf", "stage2.wmf"}},
    {.name = "StageBitMapExtentsRead", .section = "Standards", .key = "StageBitMapCount", .value = "2", .setting = BitMapExtents, .expected = "0 100 0 50 / 10 20 30 40", .sameSection = "StageBitMapFile=a.wmf,b.wmf\n" + kTwoExtents, .files = {"a.wmf", "b.wmf"}},
    {.name = "StageBitMapFileBlankEnds", .section = "Standards", .key = "StageBitMapCount", .value = "1", .setting = BitMapNames, .expected = "||", .messages = {"Stage Bit Map File string is empty in %INI%"}, .ends = true, .sameSection = "StageBitMapFile=\"  \"\n"},
    {.name = "StageBitMapSecondNameMissingEnds", .section = "Standards", .key = "StageBitMapCount", .value = "2", .setting = BitMapNames, .expected = "a.wmf||", .messages = {"Stage Bit Map File  in %INI% is not a Windows MetaFile (.WMF)"}, .ends = true, .sameSection = "StageBitMapFile=a.wmf\n" + kTwoExtents, .files = {"a.wmf"}},
    {.name = "StageBitMapNameNeedOnlyContainWmf", .section = "Standards", .key = "StageBitMapCount", .value = "1", .setting = BitMapNames, .expected = "map.wmf.old||", .sameSection = "StageBitMapFile=map.wmf.old\n" + kTwoExtents, .files = {"map.wmf.old"}},
    {.name = "StageBitMapWithDirectoryEnds", .section = "Standards", .key = "StageBitMapCount", .value = "1", .setting = BitMapNames, .expected = "../maps/a.wmf||", .messages = {"Stage Bit Map File string ../maps/a.wmf in %INI%, specifies a full path. Please " "move the file to the %DIR% directory and edit the INI entry so that only the " "actual file name is specified."}, .ends = true, .sameSection = "StageBitMapFile=../maps/a.wmf\n" + kTwoExtents},
    {.name = "StageBitMapWindowsPathEnds", .section = "Standards", .key = "StageBitMapCount", .value = "1", .setting = BitMapNames, .expected = "C:\\maps\\a.wmf||", .messages = {"Stage Bit Map File string C:\\maps\\a.wmf in %INI%, specifies a full path. Please " "move the file to the %DIR% directory and edit the INI entry so that only the " "actual file name is specified."}, .ends = true, .sameSection = "StageBitMapFile=C:\\maps\\a.wmf\n" + kTwoExtents, .files = {"C:\\maps\\a.wmf"}},
    {.name = "StageBitMapBackslashDirectoryEnds", .section = "Standards", .key = "StageBitMapCount", .value = "1", .setting = BitMapNames, .expected = "maps\\a.wmf||", .messages = {"Stage Bit Map File string maps\\a.wmf in %INI%, specifies a full path. Please " "move the file to the %DIR% directory and edit the INI entry so that only the " "actual file name is specified."}, .ends = true, .sameSection = "StageBitMapFile=maps\\a.wmf\n" + kTwoExtents},
    {.name = "StageBitMapDriveLetterEnds", .section = "Standards", .key = "StageBitMapCount", .value = "1", .setting = BitMapNames, .expected = "c:a.wmf||", .messages = {"Stage Bit Map File string c:a.wmf in %INI%, specifies a full path. Please " "move the file to the %DIR% directory and edit the INI entry so that only the " "actual file name is specified."}, .ends = true, .sameSection = "StageBitMapFile=c:a.wmf\n" + kTwoExtents},
    {.name = "StageBitMapNameWithLeadingSpaceNotFound", .section = "Standards", .key = "StageBitMapCount", .value = "2", .setting = BitMapNames, .expected = "a.wmf| b.wmf|", .messages = {"Stage Bit Map File  b.wmf in %INI% was not found"}, .ends = true, .sameSection = "StageBitMapFile=a.wmf, b.wmf\n" + kTwoExtents, .files = {"a.wmf", "b.wmf"}},
    {.name = "StageBitMapWildcardIsNotAPattern", .section = "Standards", .key = "StageBitMapCount", .value = "1", .setting = BitMapNames, .expected = "*.wmf||", .messages = {"Stage Bit Map File *.wmf in %INI% was not found"}, .ends = true, .sameSection = "StageBitMapFile=*.wmf\n" + kTwoExtents, .files = {"a.wmf"}},
    {.name = "StageBitMapExtentsMissingAreEqual", .section = "Standards", .key = "StageBitMapCount", .value = "1", .setting = BitMapExtents, .expected = "0 0 0 0 / 0 0 0 0", .messages = {"Stage Bit Map  1 X or Y min and max values are equal for a.wmf in %INI%"}, .ends = true, .sameSection = "StageBitMapFile=a.wmf\n", .files = {"a.wmf"}},
    {.name = "StageBitMapExtentEmptyEnds", .section = "Standards", .key = "StageBitMapCount", .value = "1", .setting = BitMapExtents, .expected = "0 0 0 0 / 0 0 0 0", .messages = {"InitParseStringToReal|Empty string"}, .ends = true, .sameSection = "StageBitMapFile=a.wmf\nStageBitMapXmin=\n", .files = {"a.wmf"}},
    {.name = "StageBitMapSecondMapEqualYEnds", .section = "Standards", .key = "StageBitMapCount", .value = "2", .setting = BitMapExtents, .expected = "0 100 0 50 / 10 20 30 30", .messages = {"Stage Bit Map  2 X or Y min and max values are equal for b.wmf in %INI%"}, .ends = true, .sameSection = "StageBitMapFile=a.wmf,b.wmf\nStageBitMapXmin=0,10\nStageBitMapXmax=100," "20\nStageBitMapYmin=0,30\nStageBitMapYmax=50,30\n", .files = {"a.wmf", "b.wmf"}},
    {.name = "StandardPositionFiveOnly", .section = "Standards", .key = "STDPOS5", .value = "1.0 2.0 3.0", .setting = StandardPositions, .expected = "||||1.0 2.0 3.0|"},
    {.name = "StandardPositionNinetyNine", .section = "Standards", .key = "stdpos99", .value = "last", .setting = StandardPositions, .expected = "|||||last"},
};
// clang-format on

// clang-format off
const IniKeyCase kSerialCases[] = {
    {.name = "PortAboveRange", .section = "Serial", .key = "Port", .value = "5", .setting = SETTING(Serial.Port), .expected = "1", .messages = {"Serial Port is out of range in %INI%"}},
    {.name = "HandShakingAboveRange", .section = "Serial", .key = "HandShaking", .value = "4", .setting = SETTING(Serial.HandShaking), .expected = "1", .messages = {"Serial HandShaking is out of range in %INI%"}},
    {.name = "TracorWithoutSerialSectionEnds", .section = "Serial", .key = "Port", .value = Missing, .setting = SETTING(Serial.HandShaking), .expected = "1", .messages = {"TRACOR interface requires no serial port handshaking in %INI%"}, .ends = true, .otherSections = "[Hardware]\nInterfaceType=4\n"},
    {.name = "TracorWithNoHandShakingAccepted", .section = "Serial", .key = "HandShaking", .value = "0", .setting = SETTING(Serial.HandShaking), .expected = "0", .otherSections = "[Hardware]\nInterfaceType=4\n"},
    {.name = "TracorHandShakingRepairedThenEnds", .section = "Serial", .key = "HandShaking", .value = "9", .setting = SETTING(Serial.HandShaking), .expected = "1", .messages = {"Serial HandShaking is out of range in %INI%", "TRACOR interface requires no serial port handshaking in %INI%"}, .ends = true, .otherSections = "[Hardware]\nInterfaceType=4\n"},
    {.name = "BaudBoundsAccepted", .section = "Serial", .key = "Baud", .value = "19200", .setting = SETTING(Serial.Baud), .expected = "19200"},
    {.name = "BaudLowerBoundAccepted", .section = "Serial", .key = "Baud", .value = "110", .setting = SETTING(Serial.Baud), .expected = "110"},
    {.name = "BaudBelowRange", .section = "Serial", .key = "Baud", .value = "100", .setting = SETTING(Serial.Baud), .expected = "9600", .messages = {"Serial Baud is out of range in %INI%"}},
    {.name = "ParityEAccepted", .section = "Serial", .key = "Parity", .value = "E", .setting = SETTING(Serial.Parity), .expected = "E"},
    {.name = "ParityLowerCaseRefused", .section = "Serial", .key = "Parity", .value = "e", .setting = SETTING(Serial.Parity), .expected = "N", .messages = {"Serial Parity out of range in %INI%"}},
    {.name = "DataBitsBelowRange", .section = "Serial", .key = "DataBits", .value = "3", .setting = SETTING(Serial.DataBits), .expected = "8", .messages = {"Serial DataBits is out of range in %INI%"}},
    {.name = "StopBitsZero", .section = "Serial", .key = "StopBits", .value = "0", .setting = SETTING(Serial.StopBits), .expected = "1", .messages = {"Serial StopBits is out of range in %INI%"}},
    {.name = "StopBitsThree", .section = "Serial", .key = "StopBits", .value = "3", .setting = SETTING(Serial.StopBits), .expected = "1", .messages = {"Serial StopBits is out of range in %INI%"}},
};
// clang-format on

} // namespace

// The Standards cases pin these rules. IncrementXForAdditionalPoints accepts -100, but -101 is
// reset to 0 with a message. StageBitMapCount 13 is refused, and a count of 0 leaves the file and
// extent keys unread even when they are malformed. A name only needs to contain ".wmf", yet any
// '/', '\\' or drive letter ends the read as a full path. A leading blank is kept, so " b.wmf" is
// not found, and "*.wmf" is not expanded as a pattern. Missing extents stay 0 and fail the
// equal-min-and-max check for that map.
INSTANTIATE_TEST_SUITE_P(Standards, IniKeyTest, ::testing::ValuesIn(kStandardsCases),
                         IniKeyCaseName);
// The Serial cases show out-of-range values replaced by defaults: Port 5 becomes 1, Baud 100
// becomes 9600, DataBits 3 becomes 8, and StopBits 0 or 3 becomes 1. Parity is case-sensitive, so
// "e" becomes "N". With Hardware InterfaceType 4 (TRACOR), HandShaking must be 0. A missing Serial
// section keeps the default 1 and ends the read. HandShaking 9 is first repaired to 1 with its own
// message, and then the TRACOR check ends the read.
INSTANTIATE_TEST_SUITE_P(Serial, IniKeyTest, ::testing::ValuesIn(kSerialCases), IniKeyCaseName);
