/*
 * Tests for the FormHelpers routines: centring, the always-on-top toggle, choosing the window icon
 * by program name, selecting text and running pending events. They also test the cached program
 * icon images these routines rely on. Each test that touches widgets first creates a FakePlatform.
 * After each helper call it checks ErrorIsSet(), which shows the helper did not raise the
 * program's error flag.
 */
#include "app/FormHelpers.h"
#include "app/FormSTATUS.h"
#include "app/ProgramIcons.h"
#include "config/FileLocations.h"
#include "config/Settings.h"
#include "platform/ProgramFile.h"
#include "support/FakePlatform.h"
#include "util/ErrorFlag.h"

#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {
// Draws each icon at 32 pixels in one pixel format, so icons compare by their pixels rather than
// by identity.
QImage Picture(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

TEST(MiscCenterForm, PutsTheWindowInTheMiddleOfTheScreen) {
    FakePlatform ui;
    QWidget window;
    window.resize(300, 200);
    window.move(0, 0);
    // The 300 by 200 window starts at the origin, so only the helper can bring its frame centre to
    // within 2 pixels of the screen centre.
    MiscCenterForm(&window);
    EXPECT_FALSE(ErrorIsSet());
    const QRect screen = window.screen()->geometry();
    EXPECT_NEAR(window.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(window.frameGeometry().center().y(), screen.center().y(), 2);
}

// Another window holds the activation so the test can tell whether the status window steals it.
// The status window is first shown quietly, then its quiet attribute is cleared. Any quiet showing
// seen later must therefore come from MiscAlwaysOnTop itself.
TEST(MiscAlwaysOnTop, PlacesTheWindowWithoutActivatingOrHidingIt) {
    FakePlatform ui;
    QWidget active;
    active.show();
    active.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    QWidget status;
    status.setAttribute(Qt::WA_ShowWithoutActivating);
    status.show();
    status.move(40, 50);
    const QPoint place = status.pos();
    status.setAttribute(Qt::WA_ShowWithoutActivating, false);

    // What the window is like when it is shown again in its place.
    struct ShowWatch : QObject {
        // The values are captured at the moment of the Show event, because the helper restores
        // both the attribute and the focus flag once the window is back.
        bool shown = false, quiet = false, refusesFocus = false;
        bool eventFilter(QObject* object, QEvent* event) override {
            if (event->type() == QEvent::Show) {
                auto* widget = static_cast<QWidget*>(object);
                shown = true;
                quiet = widget->testAttribute(Qt::WA_ShowWithoutActivating);
                refusesFocus = widget->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
            }
            // Returning false lets the Show event reach the widget as usual.
            return false;
        }
    } watch;
    status.installEventFilter(&watch);

    // The sequence true, false, true covers setting, clearing and setting the hint again on the
    // same window.
    for (bool onTop : {true, false, true}) {
        SCOPED_TRACE(onTop);
        watch.shown = false;
        MiscAlwaysOnTop(onTop, &status);
        EXPECT_TRUE(watch.shown);
        EXPECT_TRUE(watch.quiet) << "shown without being activated";
        EXPECT_TRUE(watch.refusesFocus) << "and without taking the focus";
        EXPECT_FALSE(ErrorIsSet());
        // The flag change re-creates and re-shows the window, so pending events run before the
        // flags, position and visibility are read.
        QApplication::processEvents();
        EXPECT_EQ(status.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_FALSE(status.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
            << "it still takes the Escape key afterwards";
        EXPECT_TRUE(status.isVisible());
        EXPECT_EQ(status.pos(), place);
        // On the offscreen platform every shown window is activated, so the activation check is
        // skipped there.
        if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
            // The offscreen platform activates every window it shows.
            EXPECT_EQ(QApplication::activeWindow(), &active);
        }
        EXPECT_FALSE(status.testAttribute(Qt::WA_ShowWithoutActivating))
            << "later showings activate it as before";
    }
}

// FormSTATUS takes Software.StatusAlwaysOnTop when it is shown. The settings are reset on both
// sides so the loop's values don't leak into other tests.
TEST(MiscAlwaysOnTop, TheStatusWindowFollowsTheSetting) {
    FakePlatform ui;
    ResetSettings();
    for (bool setting : {false, true}) {
        Settings().Software.StatusAlwaysOnTop = setting;
        FormSTATUS status;
        status.show();
        EXPECT_EQ(status.windowFlags().testFlag(Qt::WindowStaysOnTopHint), setting);
        EXPECT_TRUE(status.isVisible());
        status.hide();
    }
    ResetSettings();
}

TEST(MiscLoadIcon, GivesTheWindowThePictureOfTheRunningProgram) {
    FakePlatform ui;
    const ProgramFile saved = ExecutableFile();
    struct Case {
        const char* programName;
        int picture;
    };
    // The rows show that the program name is matched case-insensitively and with surrounding
    // blanks ignored ("KELVORAN", " trumel "). A name outside the suite, or an empty one, gets
    // picture 7.
    const Case cases[] = {
        {"Zelmarin", 1}, {"KELVORAN", 2}, {" trumel ", 3}, {"Orvane", 6},
        {"Tiverel", 8},  {"Search", 7},   {"", 7},
    };
    // This guards the fallback rows: "Search" must really be outside the suite's names, or its row
    // would test a match instead.
    ASSERT_FALSE(SuiteProgramNames().contains(QStringLiteral("Search"), Qt::CaseInsensitive));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programName);
        // The icon comes from Files().ProgramName, not from the executable file name, which stays
        // "search" in every case.
        ResetFileLocations();
        Files().ProgramName = QString::fromLatin1(c.programName);
        ExecutableFile().fileName = QStringLiteral("search");
        QWidget window;
        MiscLoadIcon(&window);
        EXPECT_FALSE(ErrorIsSet());
        EXPECT_EQ(Picture(window.windowIcon()), Picture(ProgramIcon(c.picture)));
    }
    ResetFileLocations();
    ExecutableFile() = saved;
}

TEST(MiscLoadIcon, TheImageListHoldsDistinctPictures) {
    // Valid positions run from 1 to kProgramIconCount, and every pair of them must draw
    // differently. Positions 0 and count plus 1 give null icons.
    for (int i = 1; i <= kProgramIconCount; ++i) {
        EXPECT_FALSE(ProgramIcon(i).isNull()) << i;
        for (int j = 1; j < i; ++j) {
            EXPECT_NE(Picture(ProgramIcon(i)), Picture(ProgramIcon(j))) << i << " " << j;
        }
    }
    EXPECT_TRUE(ProgramIcon(0).isNull());
    EXPECT_TRUE(ProgramIcon(kProgramIconCount + 1).isNull());
    EXPECT_EQ(SuiteProgramNames().size(), kProgramIconCount);
}

// The start-up draws its icon on another thread and hands the drawings over;
// every window then gets that one icon.
TEST(MiscLoadIcon, AnIconIsDrawnOnceAndDrawingsHandedOverMakeTheSamePicture) {
    const QIcon first = ProgramIcon(3);
    // Equal cache keys show that the second call returns the same cached icon instead of drawing
    // it again.
    EXPECT_EQ(ProgramIcon(3).cacheKey(), first.cacheKey());

    // One position yields 8 images, from 16 by 16 up to 256 by 256.
    const std::vector<QImage> images = ProgramIconImages(5);
    ASSERT_EQ(images.size(), 8u);
    EXPECT_EQ(images.front().size(), QSize(16, 16));
    EXPECT_EQ(images.back().size(), QSize(256, 256));
    // The icon built from the handed-over images has all 8 sizes. Its 32-pixel picture equals a
    // direct 32-pixel drawing of the same position.
    KeepProgramIcon(5, images);
    const QIcon handedOver = ProgramIcon(5);
    EXPECT_EQ(handedOver.availableSizes().size(), 8);
    EXPECT_EQ(Picture(handedOver), ProgramIconImage(5, 32).convertToFormat(QImage::Format_ARGB32));
    // A second handover for position 5, here made from position 6's drawings, is ignored: the
    // cache key stays that of the first icon.
    KeepProgramIcon(5, ProgramIconImages(6));
    EXPECT_EQ(ProgramIcon(5).cacheKey(), handedOver.cacheKey()) << "the first icon stays";
}

TEST(MiscSelectText, SelectsAllOfATextBoxAndLeavesOtherControlsAlone) {
    FakePlatform ui;
    QLineEdit box(QStringLiteral("15.0"));
    // The cursor sits inside the text, yet afterwards the whole "15.0" must be selected.
    box.setCursorPosition(2);
    MiscSelectText(&box);
    EXPECT_EQ(box.selectedText(), QStringLiteral("15.0"));

    QTextEdit other;
    other.setPlainText(QStringLiteral("log"));
    // A QTextEdit is not a text box to the helper, so it gets no selection and raises no error.
    MiscSelectText(&other);
    EXPECT_FALSE(other.textCursor().hasSelection());
    EXPECT_FALSE(ErrorIsSet());
}

TEST(MiscDoEvents, LetsPendingEventsRunTheGivenNumberOfTimes) {
    FakePlatform ui;
    int ran = 0;
    QObject context;
    // The queued lambda runs only when the event loop next processes events.
    QMetaObject::invokeMethod(
        &context, [&] { ++ran; }, Qt::QueuedConnection);
    // A count of 0 processes nothing, and a count of 1 runs the one pending call.
    MiscDoEvents(0);
    EXPECT_EQ(ran, 0);
    MiscDoEvents(1);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(ErrorIsSet());
}
