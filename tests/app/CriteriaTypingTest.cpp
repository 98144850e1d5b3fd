// What the operator types into the criteria combos reaches the search as
// typed, after the focus has moved on and Search has been clicked.

#include "DemoProgramDirectory.h"
#include "MainWindowOnFake.h"

#include "data/SampleRecord.h"
#include "shell/ShellState.h"
#include "shell/StartupChain.h"
#include "util/ErrorFlag.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The form runs on the fake platform from MainWindowOnFake, over the copied demo directory held in
// `demo`.
class CriteriaTypingTest : public ::testing::Test, public MainWindowOnFake {
protected:
    // SetUp stops if the demo is not built or the start-up chain did not finish. The form is then
    // shown and made active, and a short wait lets pending events run before typing.
    void SetUp() override {
        ASSERT_TRUE(demo.complete()) << "the demo instrument is not built";
        FormMainActivate();
        ASSERT_TRUE(Shell().startupDone);
        form.show();
        QApplication::setActiveWindow(&form);
        QTest::qWait(10);
    }

    // Replaces the combo's text by typing, then leaves it with the Tab key.
    void typeInto(const char* name, const QString& text) {
        auto* combo = child<QComboBox>(name);
        // selectAll makes the typed text replace whatever the combo already shows. The keys go to
        // whichever widget has focus, and Tab must take focus off the combo, as asserted, so that
        // its focus-out handling has run.
        combo->setFocus(Qt::MouseFocusReason);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_FALSE(combo->hasFocus());
    }

    QString comboText(const char* name) const { return child<QComboBox>(name)->currentText(); }

    DemoProgramDirectory demo;
};

} // namespace

TEST_F(CriteriaTypingTest, TypedTextKeepsItsLetterCaseThroughFocusChangesAndSearch) {
    typeInto("ComboElement", QStringLiteral("fe"));
    typeInto("ComboXRay", QStringLiteral("KA"));
    typeInto("ComboMotor", QStringLiteral("2"));
    typeInto("ComboCrystal", QStringLiteral("lif"));
    // Read after focus has left, the text keeps the letter case it was typed in.
    EXPECT_EQ(comboText("ComboElement"), QStringLiteral("fe"));
    EXPECT_EQ(comboText("ComboXRay"), QStringLiteral("KA"));
    EXPECT_EQ(comboText("ComboCrystal"), QStringLiteral("lif"));

    QTest::mouseClick(child<QPushButton>("CommandSearch"), Qt::LeftButton);
    // Exactly one box may appear, the count of matching files.
    ASSERT_EQ(fake.messages.shown.size(), 1u) << "only the count of the matching files";
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("SearchSearch"));
    const SampleRecord& searched = SearchSample();
    EXPECT_EQ(searched.ElementSymbol[1], QStringLiteral("fe"));
    EXPECT_EQ(searched.XraySymbol[1], QStringLiteral("KA"));
    EXPECT_EQ(searched.MotorNumber[1], 2);
    // The crystal is the one field that reaches the search in another spelling, "LIF".
    EXPECT_EQ(searched.CrystalName[1], QStringLiteral("LIF")) << "as the spectrometer spells it";
    EXPECT_EQ(comboText("ComboElement"), QStringLiteral("fe"));
    EXPECT_EQ(comboText("ComboXRay"), QStringLiteral("KA"));
}
