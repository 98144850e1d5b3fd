// The status window stays usable while the search shows a message box: the
// real status window, the real message boxes and the real event loop, with
// the user's clicks and keys sent through the window system so that a window
// blocked by a modal box does not receive them.
#include "app/FormSTATUS.h"
#include "app/QtPlatform.h"
#include "search/CodeSEARCH.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "util/ErrorFlag.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What the user does to the status window while the first box is up.
struct UserAction {
    const char* name;
    std::function<void(FormSTATUS&)> act;
};

void ClickCancel(FormSTATUS& status) {
    auto* cancel = status.findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(status.windowHandle(), Qt::LeftButton, {},
                      cancel->mapTo(&status, cancel->rect().center()));
}

void PressEscape(FormSTATUS& status) {
    QTest::keyClick(status.windowHandle(), Qt::Key_Escape);
}

// The window's own close, as its close box asks for it. (A close from the
// window system would be dropped while the window is blocked; that it is not
// blocked is checked on its own.)
void CloseWindow(FormSTATUS& status) {
    status.windowHandle()->close();
}

// Counts the times a modal window blocked the watched window.
class BlockWatch final : public QObject {
public:
    int blocked = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowBlocked) {
            ++blocked;
        }
        return false;
    }
};

// The search over a folder of files that are no databases, each reported in
// its own box, with the real status window and message boxes.
class StatusWindowSearch : public ::testing::Test {
protected:
    void SetUp() override {
        messages.setOwner([this] { return &mainWindow; });
        platform::Platform& platform = platform::ui();
        platform.messages = &messages;
        platform.status = &status;
        platform.events = &events;
        fake.criteria.dir = tree.path();
        mainWindow.resize(600, 400);
        mainWindow.show();
        for (int i = 1; i <= 4; ++i) {
            empty << tree.write(QStringLiteral("%1-empty.mdb").arg(i), QByteArray());
        }
    }

    // Runs the search as the Search button does and answers every box with
    // OK; `whileUp` runs while each box is shown, given its number. Returns
    // the texts of the boxes.
    QStringList Search(const std::function<void(int, QMessageBox&)>& whileUp) {
        QStringList boxes;
        QPointer<QMessageBox> handled;
        QTimer user;
        user.setInterval(5);
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box == handled) {
                return;
            }
            handled = box;
            boxes << box->text();
            whileUp(static_cast<int>(boxes.size()), *box);
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        status.show();
        // Showing activates it, which clears the cancel flag: under a window
        // manager that activation must land before the user's click does.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&status));
        user.start();
        BlockWatch watch;
        status.windowHandle()->installEventFilter(&watch);
        SearchSearch();
        user.stop();
        statusBlocked = watch.blocked;
        return boxes;
    }

    static QString Unrecognized(const QString& path) {
        return QStringLiteral("Unrecognized database format '%1'.").arg(path);
    }

    FakePlatform fake;
    TempDir tree;
    QStringList empty;
    int statusBlocked = 0; // times a box blocked the status window
    QWidget mainWindow;
    FormSTATUS status;
    QtMessageBoxes messages;
    QtEvents events;
};

TEST_F(StatusWindowSearch, EachFileHasItsBoxModalToTheMainWindowOnly) {
    const QStringList boxes = Search([this](int, QMessageBox& box) {
        EXPECT_EQ(box.windowModality(), Qt::WindowModal);
        EXPECT_EQ(box.parentWidget(), &mainWindow);
    });
    EXPECT_EQ(boxes, (QStringList{Unrecognized(empty[0]), Unrecognized(empty[1]),
                                  Unrecognized(empty[2]), Unrecognized(empty[3]),
                                  QStringLiteral(" 0 files matching the conditions specified were "
                                                 "found")}));
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_EQ(statusBlocked, 0);
}

class StatusWindowDuringBoxTest : public StatusWindowSearch,
                                  public ::testing::WithParamInterface<UserAction> {};

TEST_P(StatusWindowDuringBoxTest, CancelsTheSearchWhenTheBoxCloses) {
    const QStringList boxes = Search([this](int number, QMessageBox&) {
        if (number == 2) {
            GetParam().act(status);
        }
    });
    EXPECT_EQ(boxes, (QStringList{Unrecognized(empty[0]), Unrecognized(empty[1])}));
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_FALSE(status.isVisible());
    EXPECT_FALSE(fake.pointer.hourglass);
    EXPECT_EQ(statusBlocked, 0);
}

INSTANTIATE_TEST_SUITE_P(StatusWindow, StatusWindowDuringBoxTest,
                         ::testing::Values(UserAction{"CancelButton", ClickCancel},
                                           UserAction{"Escape", PressEscape},
                                           UserAction{"CloseBox", CloseWindow}),
                         [](const ::testing::TestParamInfo<UserAction>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
