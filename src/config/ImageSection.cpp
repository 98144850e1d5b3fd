// [Image]: the image acquisition interface, its channels, calibration,
// converter range, card address, gains and scan polarities.

#include "config/IniReading.h"
#include "config/Settings.h"
#include "util/TextRules.h"

// Fills the image-interface settings from the configuration file's "Image" section in two table
// reads, with a hand-made check of the converter range between them. Each row reads one key,
// stores it in place in the shared settings, checks it against its bounds and, when refused, shows
// its message with the file's path and then either falls back to the default or ends the program.
// The range check runs on the value the first table stored. An unknown spelling ends the program
// before the base address, gains and polarities are read.
void ReadImageSection(const platform::ProfileFile& file) {
    // Every key below is looked up in this one section of the given file, which must stay alive
    // while the section is read.
    const IniSection ini(file, "Image");
    // The rows point into this object, so each read writes the program-wide settings directly.
    ImageSettings& s = Settings().Image;
    // clang-format off
    ini.read({
        Flag   ("ImageInterfacePresent",       s.ImageInterfacePresent,       false),
        Integer("ImageInterfaceType",          s.ImageInterfaceType,          0,              Between(0, 3),      "Image Interface Type is out of range in "),
        Text   ("ImageInterfaceNameChan1",     s.ImageInterfaceNameChan1,     "Not Assigned", AtMostChars(64),    "Image Interface Name Chan1 string is too long in ", EndsProgram),
        Text   ("ImageInterfaceNameChan2",     s.ImageInterfaceNameChan2,     "Not Assigned", AtMostChars(64),    "Image Interface Name Chan2 string is too long in ", EndsProgram),
        Flag   ("ImageInterfacePolarityChan1", s.ImageInterfacePolarityChan1, false),
        Flag   ("ImageInterfacePolarityChan2", s.ImageInterfacePolarityChan2, false),
        Number ("ImageInterfaceImageIxIy",     s.ImageInterfaceImageIxIy,     "1.0",          Between(0.5, 10),   "Image Interface Image Ix/Iy out of range in "),
        Number ("ImageInterfaceCalKeV",        s.ImageInterfaceCalKeV,        "15.0",         Between(5, 50),     "Image Interface Cal KeV out of range in "),
        Number ("ImageInterfaceCalMag",        s.ImageInterfaceCalMag,        "400.0",        Between(10, 10000), "Image Interface Cal Mag out of range in "),
        Number ("ImageInterfaceCalXMicrons",   s.ImageInterfaceCalXMicrons,   "300.0",        Between(10, 10000), "Image Interface Cal X Microns out of range in "),
        Number ("ImageInterfaceCalYMicrons",   s.ImageInterfaceCalYMicrons,   "200.0",        Between(10, 10000), "Image Interface Cal Y Microns out of range in "),
        Text   ("ImageInterfaceADRange",       s.ImageInterfaceADRange,       "bipolar5"),
    });
    // The range may be written in any case with surrounding spaces; the
    // setting holds the normalised spelling.
    s.ImageInterfaceADRange = TrimSpaces(s.ImageInterfaceADRange).toLower();
    // Both sides are compared exactly after lowering and trimming, so " BiPolar5 " becomes
    // "bipolar5" and passes, while "bipolar10" ends the program.
    if (s.ImageInterfaceADRange != QLatin1String("unipolar5") &&
        s.ImageInterfaceADRange != QLatin1String("bipolar5")) {
        // The message ends in "in " because the configuration file's path is appended to it.
        IniSection::fail(QStringLiteral("Image Interface A/D Range String is not unipolar5 or bipolar5 in "));
    }

    // A refused row here is repaired to its default: a gain of 3 is not in {1, 2, 4, 8}, so a
    // warning is shown and the gain becomes 1; a base address of 1025 falls back to 576.
    ini.read({
        Integer("ImageInterfaceBaseAddress",       s.ImageInterfaceBaseAddress,       576, Between(512, 1024),  "Image Interface Base Address is out of range in "),
        Integer("ImageInterfaceProgrammableGain1", s.ImageInterfaceProgrammableGain1, 1,   OneOf({1, 2, 4, 8}), "Image Interface Programmable Gain1 is out of range in "),
        Integer("ImageInterfaceProgrammableGain2", s.ImageInterfaceProgrammableGain2, 1,   OneOf({1, 2, 4, 8}), "Image Interface Programmable Gain2 is out of range in "),
        Flag   ("ImageInterfaceControlLogic",      s.ImageInterfaceControlLogic,      false),
        Flag   ("ImageInterfaceBeamXPolarity",     s.ImageInterfaceBeamXPolarity,     false),
        Flag   ("ImageInterfaceBeamYPolarity",     s.ImageInterfaceBeamYPolarity,     false),
        Flag   ("ImageInterfaceStageXPolarity",    s.ImageInterfaceStageXPolarity,    false),
        Flag   ("ImageInterfaceStageYPolarity",    s.ImageInterfaceStageYPolarity,    false),
    });
    // clang-format on
}
