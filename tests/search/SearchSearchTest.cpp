// The database search end to end: trees of run databases written with the
// project's Jet writer, searched through the engine, checked by the exact log
// lines and message boxes.
#include "SearchFixture.h"

#include "log/DiskLog.h"
#include "search/SearchHooks.h"
#include "search/SearchState.h"

#include <QFile>
#include <QSet>

#include <condition_variable>
#include <mutex>
#include <utility>

#include <sys/stat.h>

using namespace searchtest;
using platform::CheckBox;

namespace {

// Every column and the file path in a log line end with this tab.
const QChar kTab = u'\t';

class SearchSearchTest : public SearchFixture {};

// Databases that each satisfy a different criterion of Fe ka / motor 1 LIF /
// 15 keV standard 14 / names starting "Fay".
void AddCriteriaTree(SearchSearchTest& test) {
    // The criteria carry blanks around them, and elonly.mdb and motoronly.mdb store FE KA and lif,
    // yet both match: the cases expect blanks to be trimmed and case to be ignored.
    test.Criteria(QStringLiteral(" Fe "), QStringLiteral("ka "), 1, QStringLiteral("LIF "), 15.0f,
                  14, QStringLiteral(" Fay "), 0);
    test.AddRun(QStringLiteral("all.mdb"),
                RunOf({{"Si", "ka", 2, "TAP"}, {"Fe", "ka", 1, "LIF"}},
                      {{2, 15.0, 14, "Fayalite unknown"}, {1, 15.0, 14, "Fayalite"}}));
    // Fe ka on motor 2 and motor 1 LIF for Si: each condition holds for some
    // row, both together for none.
    test.AddRun(QStringLiteral("cross.mdb"),
                RunOf({{"Fe", "ka", 2, "PET"}, {"Si", "ka", 1, "LIF"}}, {{1, 20.0, 3, "Olivine"}}));
    test.AddRun(QStringLiteral("elonly.mdb"),
                RunOf({{"FE", "KA", 2, "PET"}}, {{1, 20.0, 3, "Olivine"}}));
    test.AddRun(QStringLiteral("kevonly.mdb"),
                RunOf({{"Mg", "ka", 3, "TAP"}}, {{1, 15.0, 14, "Periclase"}}));
    test.AddRun(QStringLiteral("motoronly.mdb"),
                RunOf({{"Si", "ka", 1, "lif"}}, {{1, 20.0, 3, "Quartz"}}));
    test.AddRun(QStringLiteral("nameonly.mdb"),
                RunOf({{"Ca", "ka", 2, "PET"}}, {{1, 20.0, 5, "fayalite-2"}}));
}

} // namespace

// Each case ticks a different set of checkboxes over one tree. A ticked criterion adds its column
// in the fixed order Sym-Xray, Spec-Xtal, KeV-Std, Sample String, and the columns show stored
// values such as "FE KA", not typed ones. cross.mdb matches element alone and motor alone but not
// both, since both must hold in the same element row.
TEST_F(SearchSearchTest, EachCriterionAloneAndCombinedGivesItsColumnsAndMatches) {
    struct Case {
        const char* label;
        bool element, motor, kev, name;
        QString header;
        QStringList lines; // the columns before " : path"
        QStringList files;
    };
    const Case cases[] = {
        {"none",
         false,
         false,
         false,
         false,
         "    File Name\t",
         {"", "", "", "", "", ""},
         {"all.mdb", "cross.mdb", "elonly.mdb", "kevonly.mdb", "motoronly.mdb", "nameonly.mdb"}},
        {"element",
         true,
         false,
         false,
         false,
         "Sym-Xray\t    File Name\t",
         {"   Fe ka\t", "   Fe ka\t", "   FE KA\t"},
         {"all.mdb", "cross.mdb", "elonly.mdb"}},
        {"motor",
         false,
         true,
         false,
         false,
         "Spec-Xtal\t    File Name\t",
         {"   1 LIF\t", "   1 LIF\t", "   1 lif\t"},
         {"all.mdb", "cross.mdb", "motoronly.mdb"}},
        {"kev",
         false,
         false,
         true,
         false,
         " KeV-Std\t    File Name\t",
         {"  15  14\t", "  15  14\t"},
         {"all.mdb", "kevonly.mdb"}},
        {"name",
         false,
         false,
         false,
         true,
         "Sample String           \t    File Name\t",
         {"Fayalite                \t", "fayalite-2              \t"},
         {"all.mdb", "nameonly.mdb"}},
        {"element+motor",
         true,
         true,
         false,
         false,
         "Sym-Xray\tSpec-Xtal\t    File Name\t",
         {"   Fe ka\t   1 LIF\t"},
         {"all.mdb"}},
        {"all four",
         true,
         true,
         true,
         true,
         "Sym-Xray\tSpec-Xtal\t KeV-Std\tSample String           \t    File Name\t",
         {"   Fe ka\t   1 LIF\t  15  14\tFayalite                \t"},
         {"all.mdb"}},
    };
    AddCriteriaTree(*this);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ui.messages.shown.clear();
        ui.events.count = 0;
        // All four boxes are set every time because the checkbox map persists from the previous
        // case.
        Tick(CheckBox::ElementXray, c.element);
        Tick(CheckBox::MotorCrystal, c.motor);
        Tick(CheckBox::KeVStandard, c.kev);
        Tick(CheckBox::SampleName, c.name);
        QStringList expected{c.header};
        // lines[i] belongs to files[i]. The "none" case has empty column text, so each of its
        // lines is just " : path" and a tab.
        for (qsizetype i = 0; i < c.files.size(); ++i) {
            expected << c.lines[i] + QStringLiteral(" : ") + At(c.files[i]) + kTab;
        }
        EXPECT_EQ(SearchLines(), expected);
        EXPECT_EQ(Boxes(), QStringList{CountBox(static_cast<int>(c.files.size()))});
        EXPECT_FALSE(searchFailed);
        // With no criteria, all six databases match, so six event runs and a count box of six are
        // expected.
        EXPECT_EQ(ui.events.count, c.files.size()) << "events run once per matching database";
        EXPECT_FALSE(ui.pointer.hourglass);
    }
}

// Option indexes 0 to 2 select type codes 1, 2 and 3, and option 3 lists rows of all three.
// mixed.mdb shows that the line takes the first row of the selected type, for example "Standard A"
// rather than "Standard B" for option 0. zero.mdb's code 0 is chosen by no option, and
// noelements.mdb, which has no element rows, is never listed.
TEST_F(SearchSearchTest, EverySampleTypeSelectsItsSamplesAndTheFirstRowFillsTheLine) {
    AddRun(QStringLiteral("mixed.mdb"),
           RunOf({{"Fe", "ka", 1, "LIF"}}, {{2, 15.0, 1, "Unknown first"},
                                            {3, 15.0, 2, "Scan"},
                                            {1, 15.0, 3, "Standard A"},
                                            {1, 15.0, 4, "Standard B"}}));
    AddRun(QStringLiteral("std.mdb"), RunOf({{"Fe", "ka", 1, "LIF"}}, {{1, 15.0, 1, "S"}}));
    AddRun(QStringLiteral("unk.mdb"), RunOf({{"Fe", "ka", 1, "LIF"}}, {{2, 15.0, 1, "U"}}));
    AddRun(QStringLiteral("wav.mdb"), RunOf({{"Fe", "ka", 1, "LIF"}}, {{3, 15.0, 1, "W"}}));
    AddRun(QStringLiteral("zero.mdb"), RunOf({{"Fe", "ka", 1, "LIF"}}, {{0, 15.0, 1, "Z"}}));
    AddRun(QStringLiteral("noelements.mdb"), RunOf({}, {{1, 15.0, 1, "No elements"}}));
    Tick(CheckBox::SampleName);
    struct Case {
        int option;
        QStringList lines;
    };
    // leftJustified pads to 24 characters without cutting longer names, since Qt does not truncate
    // by default.
    const auto line = [this](const char* name, const char* file) {
        return QString::fromLatin1(name).leftJustified(24) + kTab + QStringLiteral(" : ") +
               At(QString::fromLatin1(file)) + kTab;
    };
    const Case cases[] = {
        {0, {line("Standard A", "mixed.mdb"), line("S", "std.mdb")}},
        {1, {line("Unknown first", "mixed.mdb"), line("U", "unk.mdb")}},
        {2, {line("Scan", "mixed.mdb"), line("W", "wav.mdb")}},
        {3,
         {line("Unknown first", "mixed.mdb"), line("S", "std.mdb"), line("U", "unk.mdb"),
          line("W", "wav.mdb")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        ui.messages.shown.clear();
        // The name criterion is empty while SampleName is ticked, so every name matches and only
        // the sample type filters.
        Criteria({}, {}, 0, {}, 0, 0, {}, c.option);
        EXPECT_EQ(SearchLines(),
                  QStringList{"Sample String           \t    File Name\t"} + c.lines);
        EXPECT_EQ(Boxes(), QStringList{CountBox(static_cast<int>(c.lines.size()))});
    }
}

// Names are compared as a case-blind prefix with wildcards, but quotes, "%" and "_" are literal. A
// lone "'" matches nothing because no name starts with it, the quoted OR clause finds nothing, and
// an unclosed "[" gives no match and no error box. "Plain" is never listed because option 0 does
// not select its code 2.
TEST_F(SearchSearchTest, NamesWithQuotesAndWildcardsAreValuesNotQueryText) {
    AddRun(QStringLiteral("names.mdb"),
           RunOf({{"Fe", "ka", 1, "LIF"}}, {{2, 15.0, 1, "Plain"},
                                            {1, 15.0, 2, "O'Brien's garnet"},
                                            {1, 15.0, 3, "50% \"A\" grain_1"},
                                            {1, 15.0, 4, "FeXO basalt"},
                                            {1, 15.0, 5, "Fe-rich olivine"}}));
    Tick(CheckBox::SampleName);
    struct Case {
        const char* criterion;
        const char* firstMatch; // empty: no match
    };
    const Case cases[] = {
        {"O'Brien", "O'Brien's garnet"},
        {"o'brien's G", "O'Brien's garnet"},
        {"'", ""},
        {"' OR ''='", ""},
        {"50% \"A\"", "50% \"A\" grain_1"},
        {"50_", ""},             // "_" and "%" are ordinary characters
        {"Fe?O", "FeXO basalt"}, // "?" keeps its meaning
        {"*olivine", "Fe-rich olivine"},
        {"Fe[-X]", "FeXO basalt"}, // so do character groups
        {"[", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterion);
        ui.messages.shown.clear();
        Criteria({}, {}, 0, {}, 0, 0, QString::fromUtf8(c.criterion), 0);
        QStringList expected{QStringLiteral("Sample String           \t    File Name\t")};
        const QString first = QString::fromUtf8(c.firstMatch);
        // An empty firstMatch means the header alone and a count of zero.
        if (!first.isEmpty()) {
            expected << first.leftJustified(24) + kTab + QStringLiteral(" : ") +
                            At(QStringLiteral("names.mdb")) + kTab;
        }
        EXPECT_EQ(SearchLines(), expected);
        EXPECT_EQ(Boxes(), QStringList{CountBox(first.isEmpty() ? 0 : 1)});
    }
}

// Only names ending in .mdb, in any letter case, are opened. Non-database files, including the
// empty one and the pipe, each get a critical box and the search goes on. Databases without a File
// table, or whose type is "probe", null or "STANDARD", are passed over without a box, and the Jet
// 3 database is listed like the current format.
TEST_F(SearchSearchTest, NonRunAndNonDatabaseFilesAreSkippedOrReportedAndTheSearchGoesOn) {
    Criteria({}, {}, 0, {}, 0, 0, {}, 0);
    const auto standard = RunOf({{"Fe", "ka", 1, "LIF"}}, {{1, 15.0, 1, "S"}});
    AddRun(QStringLiteral("a-run.mdb"), standard);
    const QString text = tree.write(QStringLiteral("b-text.mdb"), "just some text\r\n");
    const QString empty = tree.write(QStringLiteral("c-empty.mdb"), QByteArray());
    jetwriter::Database other;
    other.addTable(QStringLiteral("Other"), jetwriter::sampleTableColumns());
    AddDatabase(QStringLiteral("d-notable.mdb"), other);
    RunDatabase lower = standard;
    lower.fileType = jetwriter::Value(QStringLiteral("probe"));
    AddRun(QStringLiteral("e-lowercase.mdb"), lower);
    RunDatabase nullType = standard;
    nullType.fileType = jetwriter::Value();
    AddRun(QStringLiteral("f-null.mdb"), nullType);
    RunDatabase standardDb = standard;
    standardDb.fileType = jetwriter::Value(QStringLiteral("STANDARD"));
    AddRun(QStringLiteral("g-standard.mdb"), standardDb);
    RunDatabase jet3 = standard;
    jet3.format = jetwriter::JetFormat::Jet3;
    AddRun(QStringLiteral("h-jet3.MDB"), jet3);
    // A named pipe must not block the search waiting for a writer.
    const QString pipe = tree.file(QStringLiteral("i-pipe.mdb"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Neither file ends in .mdb, so neither is opened or reported.
    tree.write(QStringLiteral("notes.txt"), "not listed");
    tree.write(QStringLiteral("run.mdb.bak"), "not listed");

    EXPECT_EQ(SearchLines(), (QStringList{"    File Name\t", " : " + At("a-run.mdb") + kTab,
                                          " : " + At("h-jet3.MDB") + kTab}));
    // The three boxes come in name order, b-text, c-empty then i-pipe, before the count of two.
    EXPECT_EQ(Boxes(),
              (QStringList{
                  "MiscCheckDatabaseTable|critical|Unrecognized database format '" + text + "'.",
                  "MiscCheckDatabaseTable|critical|Unrecognized database format '" + empty + "'.",
                  "MiscCheckDatabaseTable|critical|Unrecognized database format '" + pipe + "'.",
                  CountBox(2)}));
    EXPECT_FALSE(searchFailed);
    EXPECT_FALSE(ui.pointer.hourglass);
}

// sub/deep.mdb lies below the root and Recurse is not ticked, so no file is found. The log stays
// empty, without even a header, a warning is shown and the error flag is set.
TEST_F(SearchSearchTest, NothingToSearchIsAWarningAndNoMatchIsACountOfZero) {
    Criteria({}, {}, 0, {}, 0, 0, {}, 0);
    tree.write(QStringLiteral("sub/deep.mdb"), "only below");
    EXPECT_TRUE(SearchLines().isEmpty());
    EXPECT_EQ(Boxes(), QStringList{"SearchSearch|warning|No .MDB file were found"});
    EXPECT_TRUE(searchFailed);

    ui.messages.shown.clear();
    // A database holding only a code-2 sample is searched but not matched, which gives a count of
    // zero and no error.
    AddRun(QStringLiteral("unknowns.mdb"), RunOf({{"Fe", "ka", 1, "LIF"}}, {{2, 15.0, 1, "U"}}));
    EXPECT_EQ(SearchLines(), QStringList{"    File Name\t"});
    EXPECT_EQ(Boxes(), QStringList{CountBox(0)});
    EXPECT_FALSE(searchFailed);
}

// Option 3 with one code-1 sample makes every database match, so the lines show only the walk
// order. Top-level files come first, in an order that fits upper-cased names compared as text
// ("A1", "Z", "_UNDER"). Each sub-directory's files come before its own sub-directories, and
// old.mdb is a directory that is entered, not opened.
TEST_F(SearchSearchTest, RecursionAndTheWalkOrderDecideTheLines) {
    Criteria({}, {}, 0, {}, 0, 0, {}, 3);
    const auto run = RunOf({{"Fe", "ka", 1, "LIF"}}, {{1, 15.0, 1, "S"}});
    for (const char* name : {"z.mdb", "b/b.mdb", "B2/x.mdb", "a/a.mdb", "a/inner/deep.mdb",
                             "_under.mdb", "A1.mdb", "old.mdb/inside.mdb"}) {
        AddRun(QString::fromLatin1(name), run);
    }
    const auto lines = [this](std::initializer_list<const char*> names) {
        QStringList expected{QStringLiteral("    File Name\t")};
        for (const char* name : names) {
            expected << QStringLiteral(" : ") + At(QString::fromLatin1(name)) + kTab;
        }
        return expected;
    };
    EXPECT_EQ(SearchLines(), lines({"A1.mdb", "z.mdb", "_under.mdb"}));
    Tick(CheckBox::Recurse);
    EXPECT_EQ(SearchLines(), lines({"A1.mdb", "z.mdb", "_under.mdb", "a/a.mdb", "a/inner/deep.mdb",
                                    "b/b.mdb", "B2/x.mdb", "old.mdb/inside.mdb"}));
    EXPECT_EQ(ui.status.messages.back(),
              QStringLiteral("Searching file : ") + At("old.mdb/inside.mdb") + "...");
}

// The three files are written under plain names, then renamed to byte names that are not valid
// UTF-8. The lines, the box and the status messages show such bytes as backslash-x escapes, as in
// "caf\xE9". The file "\xFFdata.mdb" is listed before the directory "caf\xE9", since files come
// first.
TEST_F(SearchSearchTest, NamesThatAreNotUtf8AreSearchedAndShownReadably) {
    Criteria({}, {}, 0, {}, 0, 0, {}, 0);
    Tick(CheckBox::Recurse);
    const auto run = RunOf({{"Fe", "ka", 1, "LIF"}}, {{1, 15.0, 1, "S"}});
    AddRun(QStringLiteral("1"), run);
    AddRun(QStringLiteral("2"), run);
    tree.write(QStringLiteral("3"), "just some text");
    tree.moveToBytes(QStringLiteral("1"), "caf\xE9/run.mdb");
    tree.moveToBytes(QStringLiteral("2"), "\xFF"
                                          "data.mdb");
    tree.moveToBytes(QStringLiteral("3"), "not-a-db-\xE9.mdb");

    EXPECT_EQ(SearchLines(),
              (QStringList{"    File Name\t", " : " + At(QStringLiteral("\\xFFdata.mdb")) + kTab,
                           " : " + At(QStringLiteral("caf\\xE9/run.mdb")) + kTab}));
    EXPECT_EQ(Boxes(),
              (QStringList{"MiscCheckDatabaseTable|critical|Unrecognized database format '" +
                               At(QStringLiteral("not-a-db-\\xE9.mdb")) + "'.",
                           CountBox(2)}));
    // Only the two databases appear in the status messages; the text file that failed the format
    // check gets none.
    EXPECT_EQ(ui.status.messages,
              std::vector<QString>(
                  {"Searching file : " + At(QStringLiteral("\\xFFdata.mdb")) + "...",
                   "Searching file : " + At(QStringLiteral("caf\\xE9/run.mdb")) + "..."}));
    EXPECT_FALSE(searchFailed);
}

TEST_F(SearchSearchTest, ControlCharactersInNamesAreShownSoThatEachFileIsOneLine) {
    Criteria({}, {}, 0, {}, 0, 0, {}, 0);
    Tick(CheckBox::Recurse);
    const auto run = RunOf({{"Fe", "ka", 1, "LIF"}}, {{1, 15.0, 1, "S"}});
    // Each name holds a character that could split a log line: line feed, NEL, line separator, tab
    // and carriage return, the last one in a directory name.
    for (const char16_t* name : {u"line\nbreak.mdb", u"next\u0085line.mdb", u"sep\u2028.mdb",
                                 u"tab\there.mdb", u"two\rparts/run.mdb"}) {
        AddRun(QString::fromUtf16(name), run);
    }
    // The disk log goes to a directory outside the searched tree, and after closing it must hold
    // exactly the window's lines.
    TempDir logDir;
    DiskLogOpen(logDir.file(QStringLiteral("search.OUT")), true);

    const QStringList expected{"    File Name\t",
                               " : " + At(QStringLiteral("line\\x0Abreak.mdb")) + kTab,
                               " : " + At(QStringLiteral("next\\u0085line.mdb")) + kTab,
                               " : " + At(QStringLiteral("sep\\u2028.mdb")) + kTab,
                               " : " + At(QStringLiteral("tab\\x09here.mdb")) + kTab,
                               " : " + At(QStringLiteral("two\\x0Dparts/run.mdb")) + kTab};
    EXPECT_EQ(SearchLines(), expected);
    DiskLogClose();
    QStringList onDisk =
        QString::fromUtf8(ReadAll(logDir.file(QStringLiteral("search.OUT")))).split("\r\n");
    // The file ends with CRLF, so the last split piece must be empty.
    ASSERT_EQ(onDisk.takeLast(), QString());
    EXPECT_EQ(onDisk, expected);
    ASSERT_FALSE(ui.status.messages.empty());
    EXPECT_EQ(ui.status.messages.front(),
              "Searching file : " + At(QStringLiteral("line\\x0Abreak.mdb")) + "...");
}

TEST_F(SearchSearchTest, ALockedDatabase) {
    Criteria({}, {}, 0, {}, 0, 0, {}, 0);
    const auto run = RunOf({{"Fe", "ka", 1, "LIF"}}, {{1, 15.0, 1, "S"}});
    AddRun(QStringLiteral("a.mdb"), run);
    // b.mdb sits between two matching databases, so the results show whether the search goes on
    // past it.
    const QString locked = AddRun(QStringLiteral("b.mdb"), run);
    AddRun(QStringLiteral("c.mdb"), run);

    {
        // Held exclusively elsewhere: even the table check cannot open it,
        // which skips the file.
        OtherProcessHolds holder(locked, true);
        ASSERT_TRUE(holder.holding());
        EXPECT_EQ(SearchLines(), (QStringList{"    File Name\t", " : " + At("a.mdb") + kTab,
                                              " : " + At("c.mdb") + kTab}));
        ASSERT_EQ(ui.messages.shown.size(), 2u);
        EXPECT_EQ(Boxes()[0], "MiscCheckDatabaseTable|critical|Could not use '" + locked +
                                  "'; file already in use.");
        EXPECT_EQ(Boxes()[1], CountBox(2));
    }
    // The first holder is destroyed at the end of its block, which ends the exclusive hold before
    // the shared one is taken.
    ui.messages.shown.clear();
    {
        // Held shared elsewhere: the table check passes, the exclusive open
        // fails and ends the search.
        OtherProcessHolds holder(locked, false);
        ASSERT_TRUE(holder.holding());
        // Only a.mdb is listed: c.mdb is never reached, and no count box is shown.
        EXPECT_EQ(SearchLines(), (QStringList{"    File Name\t", " : " + At("a.mdb") + kTab}));
        EXPECT_EQ(Boxes(), QStringList{"SearchSearch|critical|Could not use '" + locked +
                                       "'; file already in use."});
        EXPECT_TRUE(searchFailed);
        EXPECT_FALSE(ui.pointer.hourglass);
    }
}

// Each case damages b.mdb in a different way, with good databases on either side. The engine's
// message appears verbatim in a SearchSearch box, a.mdb's line stays, and the search stops before
// c.mdb. The third case names the table "FILE" and gets "No current record." rather than a
// missing-table message.
TEST_F(SearchSearchTest, ADamagedRunDatabaseEndsTheSearchWithTheEnginesText) {
    Criteria({}, {}, 0, {}, 0, 0, {}, 0);
    const auto run = RunOf({{"Fe", "ka", 1, "LIF"}}, {{1, 15.0, 1, "S"}});
    struct Case {
        const char* label;
        std::function<void(const QString& path)> make;
        QString text;
    };
    const Case cases[] = {
        {"no Sample table",
         [&](const QString& path) {
             RunDatabase damaged = run;
             damaged.omitTables << QStringLiteral("Sample");
             ASSERT_TRUE(jetwriter::writeRunDatabase(path, damaged));
         },
         "The database engine cannot find the input table or query 'Sample'. Make sure it exists "
         "and that its name is spelled correctly."},
        {"no Element table",
         [&](const QString& path) {
             RunDatabase damaged = run;
             damaged.omitTables << QStringLiteral("Element");
             ASSERT_TRUE(jetwriter::writeRunDatabase(path, damaged));
         },
         "The database engine cannot find the input table or query 'Element'. Make sure it "
         "exists and that its name is spelled correctly."},
        {"empty File table",
         [&](const QString& path) {
             jetwriter::Database db;
             db.addTable(QStringLiteral("FILE"), jetwriter::fileTableColumns());
             ASSERT_TRUE(db.write(path));
         },
         "No current record."},
        {"File table without Type",
         [&](const QString& path) {
             jetwriter::Database db;
             db.addTable(QStringLiteral("File"),
                         {{QStringLiteral("Kind"), jetwriter::ColumnType::Text, 10, true}})
                 ->addRow({jetwriter::Value(QStringLiteral("PROBE"))});
             ASSERT_TRUE(db.write(path));
         },
         "Item not found in this collection."},
    };
    AddRun(QStringLiteral("a.mdb"), run);
    AddRun(QStringLiteral("c.mdb"), run);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ui.messages.shown.clear();
        c.make(tree.file(QStringLiteral("b.mdb")));
        EXPECT_EQ(SearchLines(), (QStringList{"    File Name\t", " : " + At("a.mdb") + kTab}));
        EXPECT_EQ(Boxes(), QStringList{"SearchSearch|critical|" + c.text});
        EXPECT_TRUE(searchFailed);
        EXPECT_FALSE(ui.pointer.hourglass);
    }
}

// Both removals target b.mdb, the middle file, so a.mdb is listed either way and c.mdb shows
// whether the search continued.
TEST_F(SearchSearchTest, AFileThatVanishesAfterTheListing) {
    Criteria({}, {}, 0, {}, 0, 0, {}, 0);
    const auto run = RunOf({{"Fe", "ka", 1, "LIF"}}, {{1, 15.0, 1, "S"}});
    AddRun(QStringLiteral("a.mdb"), run);
    const QString gone = AddRun(QStringLiteral("b.mdb"), run);
    AddRun(QStringLiteral("c.mdb"), run);

    // Gone before its table check: reported there, and the search goes on.
    ui.events.onDoEvents = [&] { QFile::remove(gone); };
    EXPECT_EQ(SearchLines(), (QStringList{"    File Name\t", " : " + At("a.mdb") + kTab,
                                          " : " + At("c.mdb") + kTab}));
    EXPECT_EQ(Boxes(),
              (QStringList{"MiscCheckDatabaseTable|critical|File not found", CountBox(2)}));

    // Gone between the table check and the exclusive open: the search ends
    // without a word.
    ui.events.onDoEvents = nullptr;
    ui.messages.shown.clear();
    // b.mdb is written again so the second part starts from three databases, and the hook removes
    // only that path, just before its exclusive open.
    AddRun(QStringLiteral("b.mdb"), run);
    TestHooks().beforeExclusiveOpen = [&](const QString& path) {
        if (path == gone) {
            QFile::remove(gone);
        }
    };
    EXPECT_EQ(SearchLines(), (QStringList{"    File Name\t", " : " + At("a.mdb") + kTab}));
    EXPECT_TRUE(ui.messages.shown.empty());
    EXPECT_TRUE(searchFailed);
    EXPECT_FALSE(ui.pointer.hourglass);
}

// The search reads the next databases' first pages ahead of its opens; what
// it reports is the same with and without, also for files that are not
// databases, locked, damaged, or changed after they were read ahead.
TEST_F(SearchSearchTest, ReadingAheadChangesNothingTheSearchReports) {
    // In name order, a.mdb matches, b-text.mdb is not a database, c.mdb is held exclusively, d.mdb
    // is rewritten mid-search, e-pipe.mdb is a pipe, f-jet3.mdb matches and z-damaged.mdb lacks a
    // Sample table.
    Criteria({}, {}, 0, {}, 0, 0, {}, 0);
    Tick(CheckBox::SampleName);
    const auto run = RunOf({{"Fe", "ka", 1, "LIF"}}, {{1, 15.0, 1, "First"}});
    const auto changed = RunOf({{"Fe", "ka", 1, "LIF"}}, {{1, 15.0, 1, "Changed later"}});
    AddRun(QStringLiteral("a.mdb"), run);
    tree.write(QStringLiteral("b-text.mdb"), "just some text\r\n");
    const QString locked = AddRun(QStringLiteral("c.mdb"), run);
    const QString rewritten = tree.file(QStringLiteral("d.mdb"));
    const QString pipe = tree.file(QStringLiteral("e-pipe.mdb"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    RunDatabase jet3 = run;
    jet3.format = jetwriter::JetFormat::Jet3;
    AddRun(QStringLiteral("f-jet3.mdb"), jet3);
    RunDatabase damaged = run;
    damaged.omitTables << QStringLiteral("Sample");
    AddRun(QStringLiteral("z-damaged.mdb"), damaged);
    OtherProcessHolds holder(locked, true);
    ASSERT_TRUE(holder.holding());

    // Read ahead d.mdb is; then, while a.mdb is reported, it changes.
    std::mutex mutex;
    std::condition_variable readAhead;
    QSet<QByteArray> finished;
    TestHooks().reader.settleTime = std::chrono::nanoseconds(0);
    TestHooks().reader.readAheadLocalFiles = true;
    // The set is guarded by the mutex and the waiter below is woken, so the callback can report
    // while the search thread waits.
    TestHooks().reader.readAheadFinished = [&](const QByteArray& file) {
        const std::lock_guard lock(mutex);
        finished.insert(file);
        readAhead.notify_all();
    };
    struct Result {
        QStringList lines;
        QStringList boxes;
    };
    // Each call first rewrites d.mdb with the original run, so both searches start from the same
    // files. With read-ahead on, the first event, raised while a.mdb is reported, waits up to 30
    // seconds for d.mdb to have been read ahead before rewriting it with the changed sample name.
    const auto search = [&](int filesAhead) {
        AddRun(QStringLiteral("d.mdb"), run);
        ui.messages.shown.clear();
        finished.clear();
        TestHooks().reader.readAheadFiles = filesAhead;
        bool first = true;
        ui.events.onDoEvents = [&] {
            // std::exchange returns the old value and clears first, so the body runs once per
            // search.
            if (!std::exchange(first, false)) {
                return;
            }
            if (filesAhead > 0) {
                std::unique_lock lock(mutex);
                EXPECT_TRUE(readAhead.wait_for(lock, std::chrono::seconds(30), [&] {
                    return finished.contains(QFile::encodeName(rewritten));
                })) << "d.mdb was not read ahead";
            }
            AddRun(QStringLiteral("d.mdb"), changed);
        };
        Result result;
        result.lines = SearchLines();
        result.boxes = Boxes();
        ui.events.onDoEvents = nullptr;
        return result;
    };

    const Result without = search(0);
    const Result with = search(8);
    EXPECT_EQ(without.lines,
              (QStringList{"Sample String           \t    File Name\t",
                           "First                   \t : " + At("a.mdb") + kTab,
                           "Changed later           \t : " + At("d.mdb") + kTab,
                           "First                   \t : " + At("f-jet3.mdb") + kTab}));
    // There are four boxes: b-text.mdb and e-pipe.mdb as unrecognized, c.mdb as in use, and
    // z-damaged.mdb's error, which ends the search, so no count box follows.
    EXPECT_EQ(without.boxes.size(), 4);
    // Equal results show that a file changed after it was read ahead is searched as it is when
    // opened, since d.mdb shows "Changed later".
    EXPECT_EQ(with.lines, without.lines);
    EXPECT_EQ(with.boxes, without.boxes);
}

// c.mdb and d.mdb match after the non-matching b.mdb. The flag is set from the event hook, as a
// Cancel press would set it.
TEST_F(SearchSearchTest, CancelTakesEffectAtTheNextMatchingDatabase) {
    Criteria({}, {}, 0, {}, 0, 0, {}, 0);
    const auto match = RunOf({{"Fe", "ka", 1, "LIF"}}, {{1, 15.0, 1, "S"}});
    const auto noMatch = RunOf({{"Fe", "ka", 1, "LIF"}}, {{2, 15.0, 1, "U"}});
    AddRun(QStringLiteral("a.mdb"), match);
    AddRun(QStringLiteral("b.mdb"), noMatch);
    AddRun(QStringLiteral("c.mdb"), match);
    AddRun(QStringLiteral("d.mdb"), match);
    ui.status.visible = true;
    // The user presses Cancel while the first match is being reported; the
    // databases without a match pass, the next match stops the search.
    ui.events.onDoEvents = [&] {
        if (ui.events.count == 1) {
            Search().cancelFlag = true;
        }
    };
    // Cancelling at the first event leaves only the header, with no a.mdb line and no count box.
    // DoEvents runs once, the status window is hidden and the error flag is set.
    EXPECT_EQ(SearchLines(), (QStringList{"    File Name\t"}));
    EXPECT_EQ(ui.events.count, 1);
    EXPECT_TRUE(ui.messages.shown.empty());
    EXPECT_TRUE(searchFailed);
    EXPECT_FALSE(ui.status.visible);
    EXPECT_FALSE(ui.pointer.hourglass);

    // The count, the status messages and the shared cancel flag are reset, so the second run
    // starts afresh.
    ui.events.count = 0;
    ui.status.messages.clear();
    Search().cancelFlag = false;
    ui.events.onDoEvents = [&] {
        if (ui.events.count == 2) {
            Search().cancelFlag = true;
        }
    };
    // Cancelling at the second event keeps a.mdb's line, and the status messages show that the
    // search reached c.mdb and stopped there. b.mdb, which does not match, gets no status message.
    EXPECT_EQ(SearchLines(), (QStringList{"    File Name\t", " : " + At("a.mdb") + kTab}));
    EXPECT_EQ(ui.status.messages,
              (std::vector<QString>{"Searching file : " + At("a.mdb") + "...",
                                    "Searching file : " + At("c.mdb") + "..."}));
}

// The five empty files sort before 9-run.mdb, so each gives an unrecognized-format box before the
// only match. whileShown runs while a box is up, and setting the flag at the second box ends the
// search once that box closes, with no further boxes and no count.
TEST_F(SearchSearchTest, CancelWhileAFileIsReportedEndsTheSearchWhenItsBoxCloses) {
    Criteria({}, {}, 0, {}, 0, 0, {}, 0);
    QStringList empty;
    for (int i = 1; i <= 5; ++i) {
        empty << tree.write(QStringLiteral("%1-empty.mdb").arg(i), QByteArray());
    }
    AddRun(QStringLiteral("9-run.mdb"), RunOf({{"Fe", "ka", 1, "LIF"}}, {{1, 15.0, 1, "S"}}));
    const auto unrecognized = [&](int i) {
        return "MiscCheckDatabaseTable|critical|Unrecognized database format '" + empty[i - 1] +
               "'.";
    };
    ui.status.visible = true;
    // The user presses Cancel on the status window while the second box is up.
    ui.messages.whileShown = [&](const platform::MessageBox&) {
        if (ui.messages.shown.size() == 2) {
            Search().cancelFlag = true;
        }
    };
    EXPECT_EQ(SearchLines(), (QStringList{"    File Name\t"}));
    EXPECT_EQ(Boxes(), (QStringList{unrecognized(1), unrecognized(2)}));
    EXPECT_TRUE(searchFailed);
    EXPECT_FALSE(ui.status.visible);
    EXPECT_FALSE(ui.pointer.hourglass);

    // Without a cancel every file has its box and the search goes on to the
    // count.
    Search().cancelFlag = false;
    ui.messages.shown.clear();
    ui.messages.whileShown = nullptr;
    ui.status.visible = true;
    EXPECT_EQ(SearchLines(), (QStringList{"    File Name\t", " : " + At("9-run.mdb") + kTab}));
    EXPECT_EQ(Boxes(), (QStringList{unrecognized(1), unrecognized(2), unrecognized(3),
                                    unrecognized(4), unrecognized(5), CountBox(1)}));
    EXPECT_FALSE(searchFailed);
}

// Each column joins its pair with a blank and is padded on the left to eight characters, numbers
// having a leading blank unless negative. So 7.5 and -3 give " 7.5 -3", padded to "  7.5 -3", and
// 12 with LIFH gives " 12 LIFH". The sample name is longer than its 24-character column and is
// kept whole.
TEST_F(SearchSearchTest, ColumnsKeepLongTextsWholeAndWriteNumbersAsNumberText) {
    Criteria(QStringLiteral("Fe"), QStringLiteral("ka"), 12, QStringLiteral("LIFH"), 7.5f, -3,
             QStringLiteral("A"), 0);
    Tick(CheckBox::ElementXray);
    Tick(CheckBox::MotorCrystal);
    Tick(CheckBox::KeVStandard);
    Tick(CheckBox::SampleName);
    AddRun(QStringLiteral("wide.mdb"),
           RunOf({{"Fe", "ka", 12, "LIFH"}},
                 {{1, 7.5, -3, "A sample name longer than twenty-four characters"}}));
    EXPECT_EQ(
        SearchLines(),
        (QStringList{"Sym-Xray\tSpec-Xtal\t KeV-Std\tSample String           \t    File Name\t",
                     "   Fe ka\t 12 LIFH\t  7.5 -3\tA sample name longer than twenty-four "
                     "characters\t : " +
                         At("wide.mdb") + kTab}));
}
