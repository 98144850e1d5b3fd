/*
 * Tests for the About box: each test builds a FormABOUT and reads its child widgets by object
 * name. The fixture points the executable file at a temporary directory under the name "search"
 * and sets the program version to 6.09. The box's texts, geometry, icon and help context therefore
 * come only from that state, and the fixture puts it back afterwards. The checks cover the label
 * text format, the CR LF line ends, the credits' wording, refilling on activation, the twips
 * layout, the icon, centring, the help context read from ZELMHELP.INI, and closing with OK.
 */
#include "app/FormABOUT.h"
#include "app/ProgramIcons.h"
#include "app/Twips.h"
#include "data/InstrumentTables.h"
#include "platform/ProgramFile.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class FormAboutTest : public ::testing::Test {
protected:
    // saved_ copies the whole ProgramFile before the body changes its directory and file name. The
    // destructor assigns it back, so later tests see the real executable again.
    FormAboutTest() : saved_(ExecutableFile()) {
        ExecutableFile().directory = dir.path();
        ExecutableFile().fileName = QStringLiteral("search");
        // The tables are reset before the version is set, so the reset cannot overwrite 6.09.
        ResetInstrumentTables();
        Instrument().ProgramVersion = 6.09f;
    }
    ~FormAboutTest() override {
        ExecutableFile() = saved_;
        ResetInstrumentTables();
    }

    // A missing child is recorded as a failure with its name, but null is still returned. Callers
    // that go on to use the pointer assert on it first.
    template <class T = QWidget> T* child(const FormABOUT& box, const char* name) {
        auto* widget = box.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    FakePlatform ui;
    TempDir dir;

private:
    ProgramFile saved_;
};

// Renders the icon at 32 by 32 in one fixed pixel format, so two icons from different sources can
// be compared pixel by pixel with QImage equality.
QImage Picture(const QIcon& icon) {
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

TEST_F(FormAboutTest, ShowsTheProgramVersionWithTwoBlanksAndTheCredits) {
    FormABOUT box;
    box.show();
    auto* about = child<QLabel>(box, "LabelAbout");
    ASSERT_NE(about, nullptr);
    // The label separates lines with a bare LF, while AboutText() uses CR LF (checked further
    // down).
    const QStringList lines = about->text().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5);
    // The version follows "v." after two blanks: 6.09 is written as "  6.09".
    EXPECT_EQ(lines[0], QStringLiteral("Program search v.  6.09"));
    EXPECT_EQ(lines[1], QStringLiteral("32 Bit for Windows NT"));
    EXPECT_EQ(lines[2], QString());
    EXPECT_TRUE(about->text().contains(QStringLiteral("Qt 6")));

    const QString text = FormABOUT::AboutText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Program search v.  6.09\r\n32 Bit for Windows "
                                               "NT\r\n\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // The pattern matches any LF whose preceding character is not CR.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))))
        << "every line ends with CR LF";

    auto* disclaimer = child<QLabel>(box, "LabelDisclaimer");
    ASSERT_NE(disclaimer, nullptr);
    EXPECT_TRUE(disclaimer->text().contains(QStringLiteral("WITHOUT ANY WARRANTY")));
}

TEST_F(FormAboutTest, CreditsDescribeThisProgramOnItsOwnTerms) {
    // section() with start 1 and no end returns everything after the first blank line, which is
    // the credits without the two header lines.
    const QString credits = FormABOUT::AboutText().section(QStringLiteral("\r\n\r\n"), 1);
    // What it does, what it is made with, where help is.
    for (const char* needed : {"run databases", "C++", "Qt 6", "Linux", "F1", "Support"}) {
        EXPECT_TRUE(credits.contains(QString::fromLatin1(needed))) << needed;
    }
    // Nothing in either text presents it as a copy or a port of something else.
    const QRegularExpression derivative(
        QStringLiteral("re-?implement|\\bport(ed|ing)?\\b|clone|replica|emulat|compatible|"
                       "independent|based on|original|rewrit|copy of|version of|replacement"),
        QRegularExpression::CaseInsensitiveOption);
    // The same wording check applies to the disclaimer as well as the credits.
    for (const QString& text : {credits, FormABOUT::DisclaimerText()}) {
        const QRegularExpressionMatch found = derivative.match(text);
        EXPECT_FALSE(found.hasMatch())
            << found.captured().toStdString() << " in: " << text.toStdString();
    }
}

TEST_F(FormAboutTest, FillsTheTextsAgainAtEveryActivation) {
    FormABOUT box;
    box.show();
    // The file name is changed only after the box is shown. The label can then hold the new name
    // only if activation rebuilds the text.
    ExecutableFile().fileName = QStringLiteral("renamed.exe");
    QEvent activate(QEvent::WindowActivate);
    // The WindowActivate event is delivered directly, without waiting for a window manager.
    // "renamed.exe" must come out as "Program renamed", so the extension is dropped.
    QApplication::sendEvent(&box, &activate);
    EXPECT_TRUE(child<QLabel>(box, "LabelAbout")
                    ->text()
                    .startsWith(QStringLiteral("Program renamed v.  6.09\n")));
}

TEST_F(FormAboutTest, LaysItsControlsOutInTwips) {
    FormABOUT box;
    // The box is 7905 by 7800 twips, converted with the same helpers the layout uses.
    EXPECT_EQ(box.size(), QSize(twips::ToPixelsX(7905), twips::ToPixelsY(7800)));
    EXPECT_TRUE(box.windowTitle().isEmpty());
    const Qt::WindowFlags flags = box.windowFlags();
    // None of the title bar, system menu, minimize or maximize hints may be set.
    EXPECT_FALSE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    struct Place {
        const char* name;
        int left, top, width, height;
    };
    // Positions are in twips relative to each widget's parent. Image1 and LabelAbout both start at
    // 120,240 inside Frame1, so the image sits over the label's top left.
    const Place places[] = {
        {"Frame1", 120, 120, 7695, 6975},     {"Image1", 120, 240, 480, 480},
        {"LabelAbout", 120, 240, 7455, 4095}, {"LabelDisclaimer", 120, 4440, 7455, 2415},
        {"Command1", 3360, 7200, 1215, 495},
    };
    for (const Place& p : places) {
        QWidget* widget = child(box, p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), twips::ToPixels(p.left, p.top, p.width, p.height)) << p.name;
    }
    for (const char* inside : {"Image1", "LabelAbout", "LabelDisclaimer"}) {
        EXPECT_EQ(child(box, inside)->parentWidget(), child(box, "Frame1")) << inside;
    }
    auto* ok = child<QPushButton>(box, "Command1");
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
}

TEST_F(FormAboutTest, ShowsThisProgramsIconAndIsCentred) {
    FormABOUT box;
    // The window icon must equal the utility icon position in the program image list.
    EXPECT_EQ(Picture(box.windowIcon()), Picture(ProgramIcon(kUtilityIconPosition)));
    auto* image = child<QLabel>(box, "Image1");
    EXPECT_FALSE(image->pixmap().isNull());
    const QRect screen = box.screen()->geometry();
    const QRect frame = box.frameGeometry();
    // A tolerance of 2 pixels allows for rounding when halving odd sizes.
    EXPECT_NEAR(frame.center().x(), screen.center().x(), 2);
    EXPECT_NEAR(frame.center().y(), screen.center().y(), 2);
}

TEST_F(FormAboutTest, TakesItsHelpContextFromTheHelpMap) {
    // With no INI file in the program directory, the context is 1. Once a [Search] section maps
    // FormMAIN to 20, a newly built box takes 20.
    EXPECT_EQ(FormABOUT().helpContextId(), 1);
    dir.write(QStringLiteral("ZELMHELP.INI"), "[Search]\r\nFormMAIN=20\r\n");
    EXPECT_EQ(FormABOUT().helpContextId(), 20);
}

TEST_F(FormAboutTest, OkUnloadsTheBox) {
    FormABOUT box;
    box.show();
    // A real mouse click on OK must both hide the box and leave its result as Accepted.
    QTest::mouseClick(child<QPushButton>(box, "Command1"), Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}
