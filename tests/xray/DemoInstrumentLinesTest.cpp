// The bundled demo instrument, loaded as the program loads it: which lines
// its XLINE.DAT gives, and whether each element's default line can be
// reached with its default crystal.
#include "config/CodeINIT.h"
#include "config/Settings.h"
#include "data/CodeINIT2.h"
#include "data/InstrumentLookups.h"
#include "data/InstrumentTables.h"
#include "platform/ProgramFile.h"
#include "shell/ProgramState.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "util/ErrorFlag.h"
#include "util/Lookups.h"
#include "xray/CodeXRAY3.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a scratch program directory from the built program data, leaving out CHARGES.DAT and
// DETECTORS.DAT, points the executable location at it and runs the start-up steps in order, each
// only if the one before left the error flag clear.
class DemoInstrumentLines : public ::testing::Test {
protected:
    void SetUp() override {
        const QString built =
            qEnvironmentVariable("ZELM_BINARY_DIR") + QStringLiteral("/programdata");
        for (const QString& name : QDir(built).entryList(QDir::Files)) {
            const QString upper = name.toUpper();
            if (upper != QStringLiteral("CHARGES.DAT") &&
                upper != QStringLiteral("DETECTORS.DAT")) {
                QFile::copy(built + u'/' + name, dir.file(name));
            }
        }
        ASSERT_TRUE(QFile::exists(dir.file(QStringLiteral("XLINE.DAT"))))
            << "the demo instrument is not built";
        // Only the presence of STANDARD.MDB matters, so a placeholder is written when the built
        // data has none.
        if (!QFile::exists(dir.file(QStringLiteral("STANDARD.MDB")))) {
            dir.write(QStringLiteral("STANDARD.MDB"), "only its presence is checked");
        }
        // The executable location is saved before it is redirected. TearDown restores it and
        // resets the program state for the next test.
        saved = ExecutableFile();
        ExecutableFile().directory = dir.path();
        ExecutableFile().fileName = QStringLiteral("search");
        try {
            InitFiles();
            if (!ErrorIsSet()) {
                InitINI();
            }
            if (!ErrorIsSet()) {
                InitData();
            }
        } catch (const ProgramEnded&) {
            // A ProgramEnded during start-up fails the test and lists the messages that were
            // shown.
            FAIL() << "start-up ended: " << fake.messageTexts().join(u'\n').toStdString();
        }
        ASSERT_FALSE(ErrorIsSet());
        // Start-up messages are discarded, so the tests see only their own.
        fake.messages.shown.clear();
    }
    void TearDown() override {
        ExecutableFile() = saved;
        ResetProgramState();
    }

    // The motor position of wavelength `lambda` on tunable spectrometer
    // `motor` with crystal `crystal` of the crystal list.
    static double PositionOf(double lambda, int motor, int crystal) {
        // Divides the wavelength by the motor's scale factor times the crystal's 2d times (1 - K),
        // divided by the 2d of list entry 3.
        const InstrumentTables& t = Instrument();
        const auto c = static_cast<std::size_t>(crystal);
        return lambda /
               (static_cast<double>(t.MotorScaleFactors[static_cast<std::size_t>(motor)]) *
                t.Crystal2d[c] * (1.0 - static_cast<double>(t.CrystalK[c])) / t.Crystal2d[3]);
    }

    TempDir dir;
    FakePlatform fake;
    ProgramFile saved;
};

// Hydrogen and helium must fail the line lookup. For every other element, the test passes when at
// least one tunable spectrometer carries the default crystal and the computed position lies within
// that motor's low and high limits. Tunable spectrometers are numbered after the fixed ones, hence
// fixed + k.
TEST_F(DemoInstrumentLines, EveryElementsDefaultLineIsReachableWithItsDefaultCrystal) {
    const InstrumentTables& t = Instrument();
    const int fixed = Settings().Hardware.NumberOfFixedSpecs;
    const int tunable = Settings().Hardware.NumberOfTunableSpecs;
    for (int z = 1; z <= kMaxElements; ++z) {
        const auto e = static_cast<std::size_t>(z);
        SCOPED_TRACE(t.ElementSymbols[e].toStdString());
        QString xray = t.DefaultXraySymbols[e];
        float energy = 0;
        float lambda = 0;
        XrayGetKevLambda(t.ElementSymbols[e], xray, energy, lambda);
        if (z <= 2) {
            EXPECT_TRUE(ErrorIsSet()) << "hydrogen and helium have no lines";
            continue;
        }
        ASSERT_FALSE(ErrorIsSet());
        const QString& crystal = t.DefaultCrystalNames[e];
        // The crystal must be found in the crystal list; its one-based position is what PositionOf
        // indexes.
        const short inList = IPOS1(kMaxCrystals, crystal, Entries(t.CrystalNames));
        ASSERT_GT(inList, 0);
        bool reached = false;
        for (int k = 1; k <= tunable; ++k) {
            if (MiscGetCrystalIndex(static_cast<short>(fixed + k), crystal) > 0) {
                const double position = PositionOf(lambda, k, inList);
                const auto m = static_cast<std::size_t>(k);
                reached = reached ||
                          (position >= t.MotorLowLimits[m] && position <= t.MotorHighLimits[m]);
            }
        }
        EXPECT_TRUE(reached) << xray.toStdString() << " on " << crystal.toStdString() << " at "
                             << lambda << " A";
    }
}

// From Z = 3 on, both the ma and mb lookups must fail for every Z below 58 and for Z = 63, and
// succeed for all others.
TEST_F(DemoInstrumentLines, MLinesBelowCeriumAndOfEuropiumHaveNoData) {
    const InstrumentTables& t = Instrument();
    for (int z = 3; z <= kMaxElements; ++z) {
        const auto e = static_cast<std::size_t>(z);
        for (const char* line : {"ma", "mb"}) {
            QString xray = QString::fromLatin1(line);
            float energy = 0;
            float lambda = 0;
            XrayGetKevLambda(t.ElementSymbols[e], xray, energy, lambda);
            EXPECT_EQ(ErrorIsSet(), z < 58 || z == 63)
                << t.ElementSymbols[e].toStdString() << " " << line;
        }
    }
}

} // namespace
