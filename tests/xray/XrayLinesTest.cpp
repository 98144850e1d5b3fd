/*
 * Checks the x-ray line reader against the fixture's XLINE.DAT, where element z's record starts at
 * (z + 1) * 188 bytes and holds six little-endian float energies in eV. XrayGetEnergy returns one
 * energy in keV for an element and line number, and XrayGetKevLambda resolves symbols, fills in a
 * default line and adds the wavelength in angstroms. Every failure case expects the error flag,
 * one message titled with the function's name and outputs left at their sentinel -1. Range and
 * lookup problems use the exclamation icon, and file and arithmetic failures use the critical one.
 */
#include "xray/CodeXRAY3.h"

#include "support/PrintQString.h"
#include "util/ErrorFlag.h"
#include "xray/XrayFixture.h"

#include <QDir>
#include <QFile>

#include <limits>

using XrayLines = XrayFixture;

TEST_F(XrayLines, GetEnergyReadsTheLineOfTheElementsRecordInKev) {
    struct Case {
        short element;
        short line;
        float keV;
    };
    const Case cases[] = {
        {26, 1, 12.39854f}, {26, 4, 0.7185f}, {14, 2, 1.83594f}, {14, 6, 0.0f}, {100, 1, 0.0f}};
    for (const Case& c : cases) {
        float energy = -1;
        XrayGetEnergy(c.element, c.line, energy);
        EXPECT_FALSE(ErrorIsSet());
        EXPECT_FLOAT_EQ(energy, c.keV) << c.element << " " << c.line;
    }
    EXPECT_TRUE(ui_.messages.shown.empty());
}

TEST_F(XrayLines, GetEnergyWarnsAboutNumbersOutOfRange) {
    struct Case {
        short element;
        short line;
        QString text;
    };
    // Elements 0 and 101 are both rejected, so accepted numbers run from 1 to 100, and line
    // numbers from 1 to 6.
    const Case cases[] = {{0, 1, "Invalid element number"},
                          {101, 1, "Invalid element number"},
                          {26, 0, "Invalid xray number"},
                          {26, 7, "Invalid xray number"}};
    for (const Case& c : cases) {
        ui_.messages.shown.clear();
        float energy = -1;
        XrayGetEnergy(c.element, c.line, energy);
        EXPECT_TRUE(ErrorIsSet());
        EXPECT_EQ(energy, -1);
        ASSERT_EQ(ui_.messages.shown.size(), 1u);
        EXPECT_EQ(ui_.messages.shown[0].text, c.text);
        EXPECT_EQ(ui_.messages.shown[0].title, QStringLiteral("XrayGetEnergy"));
        EXPECT_EQ(ui_.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    }
}

TEST_F(XrayLines, GetEnergyFailsOnANonFiniteEnergyOfADamagedFile) {
    lines_[26][4] = std::numeric_limits<float>::quiet_NaN();
    lines_[26][5] = -std::numeric_limits<float>::infinity();
    lines_[14][4] = std::numeric_limits<float>::infinity();
    writeXLine();
    const std::pair<short, short> damaged[] = {{26, 5}, {26, 6}, {14, 5}};
    for (const auto& [element, line] : damaged) {
        SCOPED_TRACE(line);
        ui_.messages.shown.clear();
        float energy = -1;
        XrayGetEnergy(element, line, energy);
        EXPECT_TRUE(ErrorIsSet());
        EXPECT_EQ(energy, -1);
        ASSERT_EQ(ui_.messages.shown.size(), 1u);
        EXPECT_EQ(ui_.messages.shown[0].text, QStringLiteral("Overflow"));
        EXPECT_EQ(ui_.messages.shown[0].title, QStringLiteral("XrayGetEnergy"));
        EXPECT_EQ(ui_.messages.shown[0].icon, platform::MsgIcon::Critical);
    }
}

TEST_F(XrayLines, AnEnergyOf12398Point54EvIsOneAngstrom) {
    QString xray = "KA";
    float energy = 0;
    float wavelength = 0;
    // The symbol is matched despite its leading blank, and "KA" is matched although the table
    // holds "ka". The wavelength is 12398.54 divided by the energy in eV, here 12398.54 / 12398.54
    // = 1.
    XrayGetKevLambda(" Fe", xray, energy, wavelength);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_FLOAT_EQ(energy, 12.39854f);
    EXPECT_FLOAT_EQ(wavelength, 1.0f);
    EXPECT_EQ(xray, QStringLiteral("KA")) << "a given symbol is left as it is";
}

TEST_F(XrayLines, AnEmptyXraySymbolTakesTheElementsDefaultLineAndHandsItBack) {
    // A blank symbol selects Zn's default line "la" and writes it into the caller's string. Its
    // 1011.7 eV gives 1.0117 keV and about 12.255 angstroms.
    QString xray = "  ";
    float energy = 0;
    float wavelength = 0;
    XrayGetKevLambda("Zn", xray, energy, wavelength);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_EQ(xray, QStringLiteral("la"));
    EXPECT_FLOAT_EQ(energy, 1.0117f);
    EXPECT_FLOAT_EQ(wavelength, 12398.54f / 1011.7f);
}

TEST_F(XrayLines, GetKevLambdaWarnsAndLeavesTheOutputsAlone) {
    lines_[30][2] = std::numeric_limits<float>::quiet_NaN(); // a damaged Zn la
    writeXLine();
    struct Case {
        QString element;
        QString xray;
        QString text;
    };
    // A zero energy (Fe ma) and a NaN energy (Zn la) both give "No x-ray data found", naming the
    // file path and the symbols as given.
    const Case cases[] = {
        {"Xx", "ka", "Invalid element symbol"},
        {"Fe", "kc", "Invalid xray symbol"},
        {"Fe", "ma", "No x-ray data found in " + Files().XLineFile + " for Fe ma"},
        {"Zn", "la", "No x-ray data found in " + Files().XLineFile + " for Zn la"},
    };
    for (const Case& c : cases) {
        ui_.messages.shown.clear();
        QString xray = c.xray;
        float energy = -1;
        float wavelength = -1;
        XrayGetKevLambda(c.element, xray, energy, wavelength);
        EXPECT_TRUE(ErrorIsSet());
        EXPECT_EQ(energy, -1);
        EXPECT_EQ(wavelength, -1);
        ASSERT_EQ(ui_.messages.shown.size(), 1u);
        EXPECT_EQ(ui_.messages.shown[0].text, c.text);
        EXPECT_EQ(ui_.messages.shown[0].title, QStringLiteral("XrayGetKevLambda"));
        EXPECT_EQ(ui_.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    }
}

TEST_F(XrayLines, AMissingOrShortFileIsARunTimeFailureOfTheReader) {
    // Short: the file ends inside element 26's energies.
    Files().XLineFile = dir_.write("SHORT.DAT", QByteArray(27 * 188 + 10, '\0'));
    float energy = -1;
    XrayGetEnergy(26, 1, energy);
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui_.messages.shown.size(), 1u);
    EXPECT_EQ(ui_.messages.shown[0].text, QStringLiteral("Input past end of file"));
    EXPECT_EQ(ui_.messages.shown[0].title, QStringLiteral("XrayGetEnergy"));
    EXPECT_EQ(ui_.messages.shown[0].icon, platform::MsgIcon::Critical);

    // A second failure adds a second message rather than replacing the first.
    Files().XLineFile = dir_.file("MISSING.DAT");
    QString xray = "ka";
    float wavelength = -1;
    XrayGetKevLambda("Fe", xray, energy, wavelength);
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui_.messages.shown.size(), 2u);
    EXPECT_EQ(ui_.messages.shown[1].text, QStringLiteral("File not found"));
    EXPECT_EQ(ui_.messages.shown[1].title, QStringLiteral("XrayGetKevLambda"));
    EXPECT_EQ(wavelength, -1);
}

// The bundled demo instrument's XLINE.DAT holds the textbook line energies.
TEST(DemoXLine, GivesTheTextbookEnergiesOfWellKnownLines) {
    // The test runs only after the demo instrument has been built under the directory named by
    // ZELM_BINARY_DIR; otherwise it is skipped.
    const QString path = qEnvironmentVariable("ZELM_BINARY_DIR") + "/programdata/XLINE.DAT";
    if (!QFile::exists(path)) {
        GTEST_SKIP() << "the demo instrument has not been built";
    }
    FakePlatform ui;
    Files().XLineFile = path;
    struct Case {
        short element;
        short line;
        float keV;
    };
    const Case cases[] = {
        {26, 1, 6.40f},  // Fe ka
        {26, 2, 7.06f},  // Fe kb
        {14, 1, 1.74f},  // Si ka
        {29, 1, 8.045f}, // Cu ka
        {79, 3, 9.71f},  // Au la
        {82, 5, 2.345f}, // Pb ma
    };
    // Each energy may differ from the listed one by up to 0.01 keV.
    for (const Case& c : cases) {
        float energy = 0;
        XrayGetEnergy(c.element, c.line, energy);
        EXPECT_FALSE(ErrorIsSet());
        EXPECT_NEAR(energy, c.keV, 0.01f) << c.element << " line " << c.line;
    }
}
