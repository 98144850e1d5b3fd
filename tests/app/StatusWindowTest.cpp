// The status window's Cancel button, Escape key and close box stop a search
// started from the Search button, at its next matching database.

#include "DemoProgramDirectory.h"
#include "MainWindowOnFake.h"

#include "app/FormSTATUS.h"
#include "log/LogWindowBuffer.h"
#include "shell/ShellState.h"
#include "shell/StartupChain.h"
#include "util/ErrorFlag.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct UserAction {
    const char* name;
    std::function<void(FormSTATUS&)> act; // none: the search runs to its end
};

void PrintTo(const UserAction& c, std::ostream* out) {
    *out << c.name;
}

const UserAction kActions[] = {
    {"Nothing", nullptr},
    {"CancelButton",
     [](FormSTATUS& status) {
         QTest::mouseClick(status.findChild<QPushButton*>(QStringLiteral("Command1")),
                           Qt::LeftButton);
     }},
    {"EscapeKey",
     [](FormSTATUS& status) {
         QWidget* target = status.focusWidget() != nullptr ? status.focusWidget() : &status;
         QTest::keyClick(target, Qt::Key_Escape);
     }},
    {"CloseBox", [](FormSTATUS& status) { status.close(); }},
};

class StatusWindowTest : public ::testing::TestWithParam<UserAction>, public MainWindowOnFake {
protected:
    StatusWindowTest() {
        platform::Platform ui = platform::ui();
        ui.status = &status;
        platform::install(ui);
    }

    void SetUp() override {
        ASSERT_TRUE(demo.complete()) << "the demo instrument is not built";
        // The demo's user data holds two run databases that the criteria the
        // window starts with both match.
        FormMainActivate();
        ASSERT_TRUE(Shell().startupDone);
        form.logWindow()->clear();
    }

    QStringList resultLines() const {
        QStringList lines = form.logWindow()->text().split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines.filter(QStringLiteral(" : "));
    }

    DemoProgramDirectory demo;
    FormSTATUS status;
};

INSTANTIATE_TEST_SUITE_P(UserActions, StatusWindowTest, ::testing::ValuesIn(kActions),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace

TEST_P(StatusWindowTest, StopsTheSearchAtTheNextMatchingDatabase) {
    const UserAction& action = GetParam();
    // Events run once to paint the window, then once per matching database:
    // the user acts while the second match is being reported.
    fake.events.onDoEvents = [&] {
        if (fake.events.count == 3 && action.act) {
            ASSERT_TRUE(status.isVisible());
            action.act(status);
        }
    };
    QTest::mouseClick(child<QPushButton>("CommandSearch"), Qt::LeftButton);
    IODumpLog();

    const bool cancelled = action.act != nullptr;
    EXPECT_EQ(resultLines().size(), cancelled ? 1 : 2) << resultLines().join(u'\n').toStdString();
    // A cancelled search reports no count.
    EXPECT_EQ(fake.messages.shown.size(), cancelled ? 0u : 1u);
    EXPECT_FALSE(status.isVisible());
    EXPECT_FALSE(fake.program.ended);
}
