/*
 * Checks the error convention used by the utilities: Procedure runs a body under a name, clears
 * the flag on entry and turns failures into a message box; WarnAndSetError and HandlerStep are two
 * other routes. It also checks that CInt and CLng round and overflow. FakePlatform records boxes,
 * the pointer state and program end for each test.
 */
#include "util/ErrorFlag.h"
#include "support/FakePlatform.h"
#include "util/NumberConversion.h"

#include <gtest/gtest.h>

#include <cmath>

// The flag is set beforehand so that the quiet run shows Procedure clears it; the failing run must
// give one Critical box with the error text, titled with the procedure name, and it must restore
// the normal pointer first.
TEST(Procedure, ClearsTheFlagOnEntryAndReportsAFailureUnderItsName) {
    FakePlatform ui;
    SetError();
    Procedure(QStringLiteral("Quiet"), [] {});
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(ui.messages.shown.empty());

    ui.pointer.hourglass = true;
    Procedure(QStringLiteral("InitScalers"), [] { Fail(errors::InputPastEnd); });
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].text, QStringLiteral("Input past end of file"));
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("InitScalers"));
    EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Critical);
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_FALSE(ui.pointer.hourglass) << "the box is shown with the normal pointer";
}

// A std::exception's what() becomes the box text, while ProgramEnded from EndProgram passes
// through Procedure instead of being reported.
TEST(Procedure, TurnsLibraryExceptionsIntoReportsButLetsTheProgramEndThrough) {
    FakePlatform ui;
    Procedure(QStringLiteral("P"), [] { throw std::runtime_error("boom"); });
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].text, QStringLiteral("boom"));

    EXPECT_THROW(Procedure(QStringLiteral("P"), [] { EndProgram(); }), ProgramEnded);
    EXPECT_TRUE(ui.program.ended);
}

TEST(WarnAndSetError, ShowsAnExclamationBoxAndSetsTheFlag) {
    FakePlatform ui;
    WarnAndSetError(QStringLiteral("SearchSave"),
                    QStringLiteral("Xray qq is an invalid xray symbol"));
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("SearchSave"));
    EXPECT_TRUE(ErrorIsSet());
}

// Outside debug mode, a failing step is dropped without a box and the next step still runs; with
// debugMode set, the failure shows a box with the number 6 and the word Overflow, then ends the
// program by throwing ProgramEnded.
TEST(HandlerStep, SkipsAFailingStepOutOfDebugModeAndEndsTheProgramInIt) {
    FakePlatform ui;
    int after = 0;
    HandlerStep([] { Fail(errors::Overflow); });
    HandlerStep([&] { ++after; });
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(ui.messages.shown.empty());
    EXPECT_FALSE(ui.program.ended);

    ErrorConvention().debugMode = true;
    EXPECT_THROW(HandlerStep([] { Fail(errors::Overflow); }), ProgramEnded);
    ASSERT_EQ(ui.messages.shown.size(), 1u);
    EXPECT_TRUE(ui.messages.shown[0].text.contains(QStringLiteral("6")));
    EXPECT_TRUE(ui.messages.shown[0].text.contains(QStringLiteral("Overflow")));
    EXPECT_TRUE(ui.program.ended);
}

TEST(IntegerConversions, RoundHalfToEvenAndOverflowOutsideTheirRange) {
    struct Case {
        double value;
        int expected;
    };
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2; -32768.5
    // rounds to the even -32768 and fits.
    for (const Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{14.4, 14},
                         Case{32767.4, 32767}, Case{-32768.5, -32768}}) {
        EXPECT_EQ(CInt(c.value), c.expected) << c.value;
    }
    // 32767.5 rounds to the even 32768 and overflows; NaN and infinity fail too, with
    // RuntimeFailure.
    for (double bad : {32767.5, 40000.0, -32769.0, std::nan(""), HUGE_VAL}) {
        EXPECT_THROW(CInt(bad), RuntimeFailure) << bad;
    }
    EXPECT_EQ(CLng(2147483647.0), 2147483647);
    EXPECT_THROW(CLng(2147483648.0), RuntimeFailure);
}
