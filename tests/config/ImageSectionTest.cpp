/*
 * Lists the keys of the [Image] section as IniKeyCase rows, and IniKeyTest.ReadsCheckedAndRepaired
 * runs each row. That test writes the row's key into a fresh configuration file, runs InitINI, and
 * then compares the resulting setting, the exclamation boxes and whether the program ends. An
 * out-of-range number shows one box and falls back to a default: BaseAddress 511 and 1025 both
 * become 576, while 1024 is kept. A name of 64 characters passes, but 65 shows a box, keeps the
 * text as read and ends the program. The A/D range is unquoted, trimmed and lower-cased, so "
 * UniPolar5 " gives unipolar5, and any other word ends the program.
 */
#include "config/IniKeyCase.h"

namespace {

// clang-format off
const IniKeyCase kImageCases[] = {
    {.name = "ImageInterfaceTypeAboveRange", .section = "Image", .key = "ImageInterfaceType", .value = "4", .setting = SETTING(Image.ImageInterfaceType), .expected = "0", .messages = {"Image Interface Type is out of range in %INI%"}},
    {.name = "NameChan1Default", .section = "Image", .key = "ImageInterfaceNameChan1", .value = Missing, .setting = SETTING(Image.ImageInterfaceNameChan1), .expected = "Not Assigned"},
    {.name = "NameChan1Of64Accepted", .section = "Image", .key = "ImageInterfaceNameChan1", .value = QByteArray(64, 'c'), .setting = SETTING(Image.ImageInterfaceNameChan1), .expected = QString(64, QLatin1Char('c'))},
    {.name = "NameChan1Of65Ends", .section = "Image", .key = "ImageInterfaceNameChan1", .value = QByteArray(65, 'c'), .setting = SETTING(Image.ImageInterfaceNameChan1), .expected = QString(65, QLatin1Char('c')), .messages = {"Image Interface Name Chan1 string is too long in %INI%"}, .ends = true},
    {.name = "NameChan2Of65Ends", .section = "Image", .key = "ImageInterfaceNameChan2", .value = QByteArray(65, 'c'), .setting = SETTING(Image.ImageInterfaceNameChan2), .expected = QString(65, QLatin1Char('c')), .messages = {"Image Interface Name Chan2 string is too long in %INI%"}, .ends = true},
    {.name = "ImageIxIyEmptyFailsThenDefault", .section = "Image", .key = "ImageInterfaceImageIxIy", .value = "", .setting = SETTING(Image.ImageInterfaceImageIxIy), .expected = "1", .messages = {"Image Interface Image Ix/Iy out of range in %INI%"}},
    {.name = "CalKeVBelowRange", .section = "Image", .key = "ImageInterfaceCalKeV", .value = "4.9", .setting = SETTING(Image.ImageInterfaceCalKeV), .expected = "15", .messages = {"Image Interface Cal KeV out of range in %INI%"}},
    {.name = "CalYMicronsAboveRange", .section = "Image", .key = "ImageInterfaceCalYMicrons", .value = "10001", .setting = SETTING(Image.ImageInterfaceCalYMicrons), .expected = "200", .messages = {"Image Interface Cal Y Microns out of range in %INI%"}},
    {.name = "ADRangeMissingIsBipolar", .section = "Image", .key = "ImageInterfaceADRange", .value = Missing, .setting = SETTING(Image.ImageInterfaceADRange), .expected = "bipolar5"},
    {.name = "ADRangeNormalised", .section = "Image", .key = "ImageInterfaceADRange", .value = "\"  UniPolar5 \"", .setting = SETTING(Image.ImageInterfaceADRange), .expected = "unipolar5"},
    {.name = "ADRangeOtherWordEnds", .section = "Image", .key = "ImageInterfaceADRange", .value = "bipolar10", .setting = SETTING(Image.ImageInterfaceADRange), .expected = "bipolar10", .messages = {"Image Interface A/D Range String is not unipolar5 or bipolar5 in %INI%"}, .ends = true},
    {.name = "ADRangeEmptyEnds", .section = "Image", .key = "ImageInterfaceADRange", .value = "", .setting = SETTING(Image.ImageInterfaceADRange), .expected = "", .messages = {"Image Interface A/D Range String is not unipolar5 or bipolar5 in %INI%"}, .ends = true},
    {.name = "BaseAddressBoundsAccepted", .section = "Image", .key = "ImageInterfaceBaseAddress", .value = "1024", .setting = SETTING(Image.ImageInterfaceBaseAddress), .expected = "1024"},
    {.name = "BaseAddressBelowRange", .section = "Image", .key = "ImageInterfaceBaseAddress", .value = "511", .setting = SETTING(Image.ImageInterfaceBaseAddress), .expected = "576", .messages = {"Image Interface Base Address is out of range in %INI%"}},
    {.name = "BaseAddressAboveRange", .section = "Image", .key = "ImageInterfaceBaseAddress", .value = "1025", .setting = SETTING(Image.ImageInterfaceBaseAddress), .expected = "576", .messages = {"Image Interface Base Address is out of range in %INI%"}},
    {.name = "Gain1ThreeRefused", .section = "Image", .key = "ImageInterfaceProgrammableGain1", .value = "3", .setting = SETTING(Image.ImageInterfaceProgrammableGain1), .expected = "1", .messages = {"Image Interface Programmable Gain1 is out of range in %INI%"}},
    {.name = "Gain1EightAccepted", .section = "Image", .key = "ImageInterfaceProgrammableGain1", .value = "8", .setting = SETTING(Image.ImageInterfaceProgrammableGain1), .expected = "8"},
    {.name = "Gain2SixteenRefused", .section = "Image", .key = "ImageInterfaceProgrammableGain2", .value = "16", .setting = SETTING(Image.ImageInterfaceProgrammableGain2), .expected = "1", .messages = {"Image Interface Programmable Gain2 is out of range in %INI%"}},
    {.name = "StageYPolarityOn", .section = "Image", .key = "ImageInterfaceStageYPolarity", .value = "1", .setting = SETTING(Image.ImageInterfaceStageYPolarity), .expected = "true"},
};
// clang-format on

} // namespace

// Makes one test per row under the prefix Image, named by IniKeyCaseName from the row's name, for
// example Image/IniKeyTest.ReadsCheckedAndRepaired/Gain1ThreeRefused. Google Test accepts only
// letters, digits and underscores in such names and rejects duplicates, so each new row needs a
// unique name of that form. A Missing value leaves the key line out, so the defaults are checked
// with no message. An empty value writes "Key=", which gives a box and 1 for ImageIxIy but ends
// the program for the A/D range.
INSTANTIATE_TEST_SUITE_P(Image, IniKeyTest, ::testing::ValuesIn(kImageCases), IniKeyCaseName);
