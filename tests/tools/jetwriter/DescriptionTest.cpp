// jetmake's text descriptions: what they build and the lines they refuse.

#include "jetwriter/Description.h"
#include "MdbTools.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace jetwriter;

namespace {

TEST(Description, BuildsTablesRowsAndDeletedRows) {
    // Values in a row may be separated by spaces or tabs, a value with spaces is quoted, \N gives
    // a null and a line may end in CRLF; a deleted line adds a row too.
    const QString text = "# people\n"
                         "format jet3\n"
                         "table People\n"
                         "column Name Text 40\n"
                         "column Age Integer\n"
                         "column Tall Boolean\n"
                         "column Born DateTime\n"
                         "column Pay Currency\n"
                         "column Blob Binary 4\n"
                         "row \"Anna Smith\" 31 yes 1990-01-02 10.5 4142\n"
                         "deleted Gone 1 no 1990-01-02 0 00\n"
                         "row\t\\N\t\\N\tfalse\t2.25\t\\N\t\\N\r\n"
                         "table Empty\n"
                         "column A Long\n";
    QString error;
    const auto db = parseDescription(text, &error);
    ASSERT_TRUE(db) << error.toStdString();
    EXPECT_EQ(db->format(), JetFormat::Jet3);
    ASSERT_NE(db->table("People"), nullptr);
    // The count of three includes both rows and the deleted one.
    EXPECT_EQ(db->table("People")->rowCount(), 3);
    ASSERT_NE(db->table("Empty"), nullptr);
    // The parse checks run without mdbtools; only writing the file and reading it back are
    // skipped.
    if (!MdbToolsAvailable())
        GTEST_SKIP() << "mdbtools not installed";
    TempDir dir;
    ASSERT_TRUE(db->write(dir.file("d.mdb")));
    // The deleted row does not come back, nulls export as empty fields, booleans as 1 and 0, and
    // currency with four decimals.
    EXPECT_EQ(MdbExport(dir.file("d.mdb"), "People"),
              (QStringList{"Name,Age,Tall,Born,Pay,Blob",
                           "\"Anna Smith\",31,1,\"01/02/90 00:00:00\","
                           "10.5000,\"AB\"",
                           ",,0,\"01/01/00 06:00:00\",,"}));
    // Tables are listed in the order the description declares them.
    EXPECT_EQ(MdbTables(dir.file("d.mdb")), (QStringList{"People", "Empty"}));
}

TEST(Description, RefusesBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const std::vector<Case> cases{
        {"format jet5\n", "line 1: unknown format"},
        {"table T\ncolumn A Long\nrow 1\nformat jet3\n", "line 4: format comes once"},
        {"row 1\n", "line 1: row before any table"},
        {"table T\ncolumn A Gizmo\n", "line 2: column needs a name and a known type"},
        {"table T\ncolumn A Long\nrow 1 2\n", "line 3: 2 values for 1 columns"},
        {"table T\ncolumn A Integer\nrow x\n", "line 3: bad value \"x\""},
        {"table T\ncolumn A Integer\nrow 40000\n", "line 3: table \"T\": value does not fit"},
        {"table T\ncolumn A Binary 2\nrow 0g\n", "line 3: bad value"},
        {"table T\ncolumn A Long\nrow 1\ncolumn B Long\n", "line 4: column belongs after table"},
        {"table Sample wrong\n", "line 1: unknown table kind"},
        {"table Other run\n", "line 1: run tables are"},
        {"frobnicate\n", "line 1: unknown directive"},
        {"table T\n", "line 2: table \"T\" must have 1 to 255 columns"}};
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(parseDescription(QString::fromUtf8(c.text), &error)) << c.text;
        // Only the start of the message is compared, so an error may add detail after it.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error)))
            << c.text << " gave " << error.toStdString();
    }
}

// Parses the description from the jetwriter examples directory, so a change to the format that
// breaks the example fails here.
TEST(Description, TheExampleRunDatabaseBuilds) {
    QFile file(QStringLiteral(JETWRITER_EXAMPLES_DIR "/run-database.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    const auto db = parseDescription(QString::fromUtf8(file.readAll()), &error);
    ASSERT_TRUE(db) << error.toStdString();
    ASSERT_NE(db->table("Sample"), nullptr);
    EXPECT_EQ(db->table("Sample")->rowCount(), 4);
    if (!MdbToolsAvailable())
        GTEST_SKIP() << "mdbtools not installed";
    TempDir dir;
    ASSERT_TRUE(db->write(dir.file("run.mdb")));
    const QStringList file1 = MdbExport(dir.file("run.mdb"), "File");
    ASSERT_EQ(file1.size(), 2);
    // The first line after the header row of the File table must begin with the expected quoted
    // name and number.
    EXPECT_TRUE(file1[1].startsWith("\"PROBE\",6.09")) << file1[1].toStdString();
}

} // namespace
