// Drive1 and Dir1: the volume list and the directory list that choose the
// directory to search.

#include "app/FormMAIN.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {
class DirectoryList : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        dir1 = form.findChild<QTreeView*>(QStringLiteral("Dir1"));
        drive1 = form.findChild<QComboBox*>(QStringLiteral("Drive1"));
        ASSERT_NE(dir1, nullptr);
        ASSERT_NE(drive1, nullptr);
        model = qobject_cast<QFileSystemModel*>(dir1->model());
        ASSERT_NE(model, nullptr);
    }

    // Makes `count` sub-directories d00, d01... and returns the path of one.
    QString makeDirectories(int count, int pick) {
        for (int i = 0; i < count; ++i) {
            tree.mkdir(QStringLiteral("d%1").arg(i, 2, 10, QLatin1Char('0')));
        }
        return QDir(tree.path()).filePath(QStringLiteral("d%1").arg(pick, 2, 10, QLatin1Char('0')));
    }

    // Waits until the list has every entry of the tree and has settled.
    void waitUntilLoaded(int count) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return model->rowCount(model->index(tree.path())) == count; }, 10000));
        QTest::qWait(300);
    }

    bool currentRowIsInView() const {
        const QRect row = dir1->visualRect(dir1->currentIndex());
        return row.isValid() && dir1->viewport()->rect().contains(row.center());
    }

    FakePlatform fake;
    TempDir tree;
    FormMAIN form;
    QTreeView* dir1 = nullptr;
    QComboBox* drive1 = nullptr;
    QFileSystemModel* model = nullptr;
};
} // namespace

TEST_F(DirectoryList, PickingTheCurrentVolumeAgainLeavesTheDirectory) {
    form.setDirectory(tree.path());
    drive1->showPopup();
    QTest::keyClick(drive1->view(), Qt::Key_Return);
    EXPECT_EQ(form.directory(), tree.path());
}

TEST_F(DirectoryList, ArrowKeysMoveTheDirectoryToSearch) {
    const QString first = makeDirectories(3, 0);
    form.setDirectory(first);
    waitUntilLoaded(3);
    dir1->setFocus();
    QTest::keyClick(dir1, Qt::Key_Down);
    const QString second = QDir(tree.path()).filePath(QStringLiteral("d01"));
    EXPECT_EQ(form.directory(), second);
    EXPECT_EQ(QDir::currentPath(), second);
}

TEST_F(DirectoryList, TheFirstShowScrollsToTheDirectory) {
    const QString target = makeDirectories(80, 70);
    form.setDirectory(target);
    waitUntilLoaded(80);
    EXPECT_EQ(model->filePath(dir1->currentIndex()), target);
    EXPECT_TRUE(currentRowIsInView());
}

TEST_F(DirectoryList, AChangeOnDiskLeavesWhereTheUserScrolled) {
    const QString target = makeDirectories(80, 70);
    form.setDirectory(target);
    waitUntilLoaded(80);

    // The user clicks the scroll bar's top and drags it up to the top.
    QScrollBar* bar = dir1->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 2));
    bar->setValue(0);

    tree.mkdir(QStringLiteral("new")); // the parent of the directory changes
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model->rowCount(model->index(tree.path())) == 81; }, 10000));
    QTest::qWait(500);
    EXPECT_EQ(bar->value(), 0) << "the list snapped back";
    EXPECT_EQ(form.directory(), target);
}
