// The Tab key walks the main window in the order of its layout.

#include "MainWindowOnFake.h"

#include "shell/ShellState.h"
#include "util/ErrorFlag.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The named control that holds the focus (a combo's editor counts as the combo).
QString FocusedControl() {
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) {
            return w->objectName();
        }
    }
    return {};
}

class TabOrderTest : public ::testing::Test, public MainWindowOnFake {
protected:
    void SetUp() override {
        Shell().startupDone = true; // the chain is not what is tested here
        child<QRadioButton>("OptionSampleType(0)")->setChecked(true); // as start-up leaves it
        form.show();
        QApplication::setActiveWindow(&form);
        QTest::qWait(10);
    }

    // The controls that the Tab key visits, starting from `first`.
    QStringList tabWalk(const char* first, int presses) {
        child(first)->setFocus(Qt::TabFocusReason);
        QStringList visited{FocusedControl()};
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << FocusedControl();
        }
        return visited;
    }
};

} // namespace

TEST_F(TabOrderTest, GoesThroughEachCriterionRowThenTheDirectoryColumnAndSearch) {
    // clang-format off
    const QStringList layoutOrder{
        "CheckElementXray", "ComboElement", "ComboXRay",
        "CheckMotorCrystal", "ComboMotor", "ComboCrystal",
        "CheckKeVStandard", "TextKeV", "TextStandard",
        "CheckSampleName", "TextSampleName",
        "Drive1", "CheckRecurse",
        "OptionSampleType(0)", // the option buttons are one stop: the arrows move between them
        "Dir1", "CommandSearch", "TextLog"};
    // clang-format on
    EXPECT_EQ(tabWalk("CheckElementXray", static_cast<int>(layoutOrder.size()) - 1), layoutOrder);
}

TEST_F(TabOrderTest, ShiftTabWalksBackAndAGreyedStandardBoxIsSkipped) {
    child("TextStandard")->setEnabled(false);
    child("TextSampleName")->setFocus(Qt::TabFocusReason);
    QStringList visited{FocusedControl()};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        visited << FocusedControl();
    }
    EXPECT_EQ(visited, (QStringList{"TextSampleName", "CheckSampleName", "TextKeV",
                                    "CheckKeVStandard", "ComboCrystal"}));
}
