/*
 * Tests MiscGetNumberofColumns, which counts the fields on the first line of a label file. A
 * readable label line gives its field count with no error or message. A blank or whitespace-only
 * first line gives 0 with an Exclamation warning. A missing or empty file gives 0 with a Critical
 * message.
 */
#include "data/ColumnCount.h"

#include "config/FileLocations.h"
#include "support/FakePlatform.h"
#include "support/PrintQString.h"
#include "support/TempDir.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

namespace {
class ColumnCount : public ::testing::Test {
protected:
    // The trailing slash is needed because ProgramDirectory is used as a prefix. This is also
    // where the test expects MODAL.TMP to appear.
    void SetUp() override { Files().ProgramDirectory = dir.path() + "/"; }

    FakePlatform ui;
    TempDir dir;
};
} // namespace

TEST_F(ColumnCount, CountsTheFirstLinesFieldsByTheFreeFormatRule) {
    struct Case {
        QByteArray content;
        short columns;
    };
    // Fields are split on commas and on blanks between quoted labels. An unquoted label therefore
    // swallows its blanks, so "SiO2 FeO MgO" counts as 1. A lone CR also ends the first line,
    // which makes "A,B\rC,D,E" count 2.
    const Case cases[] = {
        {"SiO2,FeO,MgO\r\n1,2,3\r\n", 3},
        {"\"Si O2\" \"Fe O\", \"MgO\"\r\n", 3}, // quoted labels keep their blanks
        {"SiO2 FeO MgO\n", 1},                  // an unquoted label runs to the comma
        {"  SiO2\tFeO , MgO  ", 2},             // a tab is a blank
        {"A,B\rC,D,E\r\n", 2},                  // only the first line counts
        {"\xC5ngstr\xF6m,B\r\n", 2},            // Windows-1252 text
    };
    for (const Case& c : cases) {
        const QString path = dir.write("LABELS.DAT", c.content);
        EXPECT_EQ(MiscGetNumberofColumns(path), c.columns) << c.content.toStdString();
        EXPECT_FALSE(ErrorIsSet());
    }
    EXPECT_TRUE(ui.messages.shown.empty());
    // The call leaves MODAL.TMP behind in the program directory.
    EXPECT_TRUE(QFile::exists(dir.file("MODAL.TMP")));
}

TEST_F(ColumnCount, WarnsAboutABlankLabelLine) {
    struct Case {
        QByteArray content;
        QString text;
    };
    const QString path = dir.file("LABELS.DAT");
    // A line of spaces or an empty line counts as having no label line at all. A line of tabs is
    // reported differently, as having no data columns.
    const Case cases[] = {
        {"   \r\nA,B\r\n", "No column label line in " + path},
        {"\r\n", "No column label line in " + path},
        {"\t\t\r\n", "No data columns found in " + path},
    };
    for (const Case& c : cases) {
        ui.messages.shown.clear();
        dir.write("LABELS.DAT", c.content);
        EXPECT_EQ(MiscGetNumberofColumns(path), 0);
        EXPECT_TRUE(ErrorIsSet());
        ASSERT_EQ(ui.messages.shown.size(), 1u);
        EXPECT_EQ(ui.messages.shown[0].text, c.text);
        EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("MiscGetNumberofColumns"));
        EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Exclamation);
    }
}

TEST_F(ColumnCount, AMissingOrEmptyFileIsARunTimeFailure) {
    const QByteArray none;
    const QString empty = dir.write("EMPTY.DAT", none);
    const QString cases[] = {dir.file("MISSING.DAT"), empty};
    for (const QString& path : cases) {
        ui.messages.shown.clear();
        EXPECT_EQ(MiscGetNumberofColumns(path), 0);
        EXPECT_TRUE(ErrorIsSet());
        ASSERT_EQ(ui.messages.shown.size(), 1u);
        EXPECT_EQ(ui.messages.shown[0].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(ui.messages.shown[0].title, QStringLiteral("MiscGetNumberofColumns"));
    }
}
