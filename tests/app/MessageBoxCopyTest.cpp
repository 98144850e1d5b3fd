// Ctrl+C in a message box copies its caption and text, as on Windows: users
// paste messages into reports, and the package check reads the search's
// count box this way.

#include "app/QtPlatform.h"
#include "support/FakePlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(QtMessageBoxes, CtrlCCopiesTheCaptionAndTheText) {
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QString copied;
    QTimer::singleShot(0, [&copied] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
        copied = QApplication::clipboard()->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QtMessageBoxes boxes;
    boxes.show({QStringLiteral(" 3 files matching the conditions specified were found"),
                platform::MsgIcon::Information, QStringLiteral("SearchSearch"),
                platform::MsgButtons::Ok, 1});
    EXPECT_EQ(copied, QStringLiteral(
                          "SearchSearch\n 3 files matching the conditions specified were found\n"));
}
