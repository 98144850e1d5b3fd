// The main window's start-up chain over a copy of the demo instrument: which
// failures end the program, which leave the window up, and that a complete
// chain never runs again.

#include "DemoProgramDirectory.h"
#include "MainWindowOnFake.h"

#include "log/LogWindowBuffer.h"
#include "shell/ShellState.h"
#include "shell/StartupChain.h"
#include "util/ErrorFlag.h"

#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

#include <functional>

namespace {

class StartupChainTest : public ::testing::Test, public MainWindowOnFake {
protected:
    void SetUp() override { ASSERT_TRUE(demo.complete()) << "the demo instrument is not built"; }

    // One activation of the main window.
    void activate() {
        try {
            FormMainActivate();
        } catch (const ProgramEnded&) {
            ++ends;
        }
        IODumpLog();
    }

    int comboCount(const char* name) const { return child<QComboBox>(name)->count(); }
    qsizetype banners() const {
        return form.logWindow()->text().count(QStringLiteral("Welcome to search"));
    }
    QStringList titles() const {
        QStringList result;
        for (const auto& box : fake.messages.shown) {
            result << box.title;
        }
        return result;
    }

    DemoProgramDirectory demo;
    int ends = 0; // activations that ended the program
};

struct StepFailure {
    const char* name;
    std::function<void(const DemoProgramDirectory&)> spoil;
    const char* title; // of the one message the failing step shows
    bool ends;
};

void PrintTo(const StepFailure& c, std::ostream* out) {
    *out << c.name;
}

class StartupStepFails : public StartupChainTest,
                         public ::testing::WithParamInterface<StepFailure> {};

const StepFailure kStepFailures[] = {
    // The first start copies the sample data into UserData; one is missing.
    {"InitFiles", [](const auto& d) { d.remove(QStringLiteral("QUILLON.DAT")); }, "InitFiles",
     true},
    {"InitINI",
     [](const auto& d) {
         ASSERT_TRUE(d.replaceInIni(QStringLiteral("KiloVolts=15"),
                                    QStringLiteral("KiloVolts=15\nOxideOrElemental=40000")));
     },
     "InitINI", true},
    {"InitData", [](const auto& d) { d.remove(QStringLiteral("MOTORS.DAT")); }, "InitData", true},
    // A user data directory that is a file passes the configuration check
    // but cannot be shown in the directory list.
    {"SearchLoad",
     [](const auto& d) {
         d.write(QStringLiteral("NotADirectory"), "x");
         ASSERT_TRUE(d.replaceInIni(QStringLiteral("ExtendedFormat=0"),
                                    QStringLiteral("ExtendedFormat=0\nUserDataDirectory=") +
                                        d.file(QStringLiteral("NotADirectory"))));
     },
     "SearchLoad", false},
};

INSTANTIATE_TEST_SUITE_P(EachStep, StartupStepFails, ::testing::ValuesIn(kStepFailures),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace

TEST_F(StartupChainTest, ACompleteChainFillsTheWindowAndNeverRunsAgain) {
    activate();
    EXPECT_TRUE(fake.messages.shown.empty()) << titles().join(u' ').toStdString();
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(Shell().startupDone);
    EXPECT_EQ(banners(), 1);
    EXPECT_EQ(comboCount("ComboElement"), 100);
    EXPECT_EQ(comboCount("ComboMotor"), 5);

    // Files spoilt now would stop a second chain at once.
    demo.remove(QStringLiteral("MOTORS.DAT"));
    demo.remove(QStringLiteral("ZELMARIN.INI"));
    activate();
    for (int i = 0; i < 2; ++i) { // the window's own activations
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&form, &activation);
        QCoreApplication::processEvents();
    }
    IODumpLog();
    EXPECT_TRUE(fake.messages.shown.empty()) << titles().join(u' ').toStdString();
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(fake.program.ended);
    EXPECT_EQ(banners(), 1);
}

TEST_P(StartupStepFails, EndsTheProgramOrLeavesTheWindowUp) {
    const StepFailure& failure = GetParam();
    failure.spoil(demo);
    activate();

    ASSERT_EQ(titles(), QStringList{QString::fromLatin1(failure.title)})
        << "the failing step's own message, and none from the chain";
    EXPECT_EQ(fake.program.ended, failure.ends);
    EXPECT_EQ(ends, failure.ends ? 1 : 0);
    EXPECT_FALSE(Shell().startupDone);
    if (failure.ends) {
        EXPECT_EQ(comboCount("ComboElement"), 0) << "no criteria are filled";
    } else {
        // The window keeps what the failing step managed to fill.
        EXPECT_EQ(comboCount("ComboElement"), 100);
        EXPECT_EQ(comboCount("ComboMotor"), 5);
        EXPECT_EQ(banners(), 1);
    }
}
