// Run databases made in one call, as tests and the benchmark use them.

#include "MdbTools.h"
#include "jetwriter/JetWriter.h"
#include "support/TempDir.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace jetwriter;

namespace {

// Three elements and three samples shared by the tests; the second sample's name has an apostrophe
// and an asterisk, which must come back unchanged inside quotes.
RunDatabase DemoRun(JetFormat format) {
    RunDatabase run;
    run.format = format;
    run.elements = {{"Fe", "ka", 1, "LIF"}, {"Si", "ka", 2, "TAP"}, {"O", "ka", 0, "LDE1"}};
    run.samples = {
        {1, 15.0, 160, "Fayalite"}, {2, 20.0, 1, "Olivine O'Brien*"}, {3, 15.0, 2, "Scan"}};
    return run;
}

// Both formats get the same run; extraFileRows = 1 gives the File table a header and two rows, and
// Element and Sample each export a header and three rows.
TEST(RunDatabase, TablesColumnsAndRowsOfARun) {
    if (!MdbToolsAvailable())
        GTEST_SKIP() << "mdbtools not installed";
    for (const JetFormat format : {JetFormat::Jet3, JetFormat::Jet4}) {
        TempDir dir;
        RunDatabase run = DemoRun(format);
        run.extraFileRows = 1;
        QString error;
        ASSERT_TRUE(writeRunDatabase(dir.file("run.mdb"), run, &error)) << error.toStdString();
        EXPECT_EQ(MdbTables(dir.file("run.mdb")), (QStringList{"File", "Element", "Sample"}));
        const QStringList file = MdbExport(dir.file("run.mdb"), "File");
        ASSERT_EQ(file.size(), 3);
        EXPECT_TRUE(file[1].startsWith("\"PROBE\",")) << file[1].toStdString();
        const QStringList element = MdbExport(dir.file("run.mdb"), "Element");
        ASSERT_EQ(element.size(), 4);
        EXPECT_TRUE(element[0].startsWith("Channel,Symbol,Xray,Motor,Crystal,"));
        // The third element is exported with channel 3 before its symbol, X-ray line, 0 and
        // crystal, so channels follow the order of the elements.
        EXPECT_TRUE(element[3].startsWith("3,\"O\",\"ka\",0,\"LDE1\","))
            << element[3].toStdString();
        const QStringList sample = MdbExport(dir.file("run.mdb"), "Sample");
        ASSERT_EQ(sample.size(), 4);
        EXPECT_TRUE(sample[0].startsWith("Numbers,Types,Names,Kilovolts,"));
        EXPECT_TRUE(sample[2].startsWith("1,2,\"Olivine O'Brien*\",20,"))
            << sample[2].toStdString();
    }
}

// A null fileType, an omitted Sample table and two bulk tables of 3000 rows each, in one Jet4
// file.
TEST(RunDatabase, VariantsForNonRunAndDamagedDatabases) {
    if (!MdbToolsAvailable())
        GTEST_SKIP() << "mdbtools not installed";
    TempDir dir;
    RunDatabase run = DemoRun(JetFormat::Jet4);
    run.fileType = Value();
    run.omitTables = {"Sample"};
    run.bulkTables = 2;
    run.bulkRowsPerTable = 3000;
    QString error;
    ASSERT_TRUE(writeRunDatabase(dir.file("odd.mdb"), run, &error)) << error.toStdString();
    EXPECT_EQ(MdbTables(dir.file("odd.mdb")), (QStringList{"File", "Element", "Data1", "Data2"}));
    // With fileType null, the File row's first field is empty, so the line starts with a comma.
    EXPECT_TRUE(MdbExport(dir.file("odd.mdb"), "File")[1].startsWith(",6.09"));
    // Data2 exports its 3000 rows plus a header line, and the bulk rows push the file past 100
    // KiB.
    EXPECT_EQ(MdbExport(dir.file("odd.mdb"), "Data2").size(), 3001);
    EXPECT_GT(QFileInfo(dir.file("odd.mdb")).size(), 100 * 1024);
}

// makeRunDatabase builds in memory; the same seed gives identical bytes, and changing only the
// seed from 7 to 8 changes them.
TEST(RunDatabase, SameSeedSameFile) {
    RunDatabase run = DemoRun(JetFormat::Jet4);
    run.bulkTables = 1;
    run.bulkRowsPerTable = 100;
    run.seed = 7;
    EXPECT_EQ(makeRunDatabase(run)->toBytes(), makeRunDatabase(run)->toBytes());
    RunDatabase other = run;
    other.seed = 8;
    EXPECT_NE(makeRunDatabase(run)->toBytes(), makeRunDatabase(other)->toBytes());
}

} // namespace
