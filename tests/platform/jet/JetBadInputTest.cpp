// Files that are not (whole) databases give the engine's errors, never a
// crash or a hang; a damaged copy of a good database is read or refused.
#include "JetTestSupport.h"

#include <QFile>

#include <random>
#include <sys/stat.h>

namespace {

// Builds a database with two elements, 40 samples and one bulk table of 300 rows, and returns its
// bytes; the result is empty when makeRunDatabase yields nothing.
QByteArray goodDatabase(jetwriter::JetFormat format) {
    jetwriter::RunDatabase run;
    run.format = format;
    run.elements = {{QStringLiteral("Fe"), QStringLiteral("ka"), 1, QStringLiteral("LIF")},
                    {QStringLiteral("Si"), QStringLiteral("ka"), 2, QStringLiteral("TAP")}};
    // The sample type cycles through 1, 2 and 3; for example, i = 4 gives type 2.
    for (int i = 0; i < 40; ++i)
        run.samples.push_back({1 + i % 3, 15.0, i, QStringLiteral("Sample %1").arg(i)});
    run.bulkTables = 1;
    run.bulkRowsPerTable = 300;
    auto db = jetwriter::makeRunDatabase(run);
    return db ? db->toBytes() : QByteArray();
}

// Every call writes to the same input.mdb and truncates it, so each call replaces the file of the
// call before. The QFile closes when it leaves scope, before the path is returned.
QString writeBytes(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("input.mdb"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

// The whole access pattern of the search; returns the first error number.
int searchAccess(const QString& path) {
    // Any error thrown by open, the catalog, the File table or the query ends the walk, and that
    // error's number is the result.
    return jettest::errorOf([&] {
        auto db = jet::Database::open(path, true, true);
        (void)db->tables();
        auto file = db->openTable(QStringLiteral("File"));
        (void)file->field(QStringLiteral("Type"));
        jet::SampleQuery query;
        query.allTypes = true;
        auto result = db->openQuery(query);
        // Reads at most 100 rows, so the walk still ends on a damaged file whose rows never reach
        // eof.
        for (int i = 0; i < 100 && !result->eof(); ++i, result->moveNext())
            for (const auto& name : result->fieldNames())
                (void)result->field(name);
    });
}

// The name becomes the suffix of the test name, make produces the file's bytes, and expected is
// the error number open must report.
struct BadInput {
    const char* name;
    QByteArray (*make)();
    int expected;
};

QByteArray truncatedJet4() {
    // Keeps 4196 bytes: the first 4096-byte Jet 4 page and 100 bytes of the next.
    return goodDatabase(jetwriter::JetFormat::Jet4).left(4096 + 100);
}
QByteArray headerOnlyJet3() {
    // Keeps exactly one 2048-byte Jet 3 page.
    return goodDatabase(jetwriter::JetFormat::Jet3).left(2048);
}
QByteArray aceHeader() {
    QByteArray bytes = goodDatabase(jetwriter::JetFormat::Jet4);
    bytes[0x14] = 2; // Access 2007 format
    return bytes;
}

class JetBadInputs : public ::testing::TestWithParam<BadInput> {};

TEST_P(JetBadInputs, OpenReportsTheEngineError) {
    QTemporaryDir dir;
    // Each parameter writes into its own fresh temporary directory.
    const QString path = writeBytes(dir, GetParam().make());
    EXPECT_EQ(jettest::errorOf([&] { jet::Database::open(path, true, true); }),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, JetBadInputs,
    ::testing::Values(
        BadInput{"ZeroLength", [] { return QByteArray(); }, jet::ErrUnrecognizedFormat},
        BadInput{"PlainText", [] { return QByteArray("Standard Jet DB? no, a note.\r\n"); },
                 jet::ErrUnrecognizedFormat},
        BadInput{"Zeros", [] { return QByteArray(8192, '\0'); }, jet::ErrUnrecognizedFormat},
        BadInput{"AccessTwentySevenFormat", aceHeader, jet::ErrUnrecognizedFormat},
        BadInput{"TruncatedAfterFirstPage", truncatedJet4, jet::ErrDatabaseCorrupt},
        BadInput{"HeaderPageOnly", headerOnlyJet3, jet::ErrDatabaseCorrupt}),
    [](const auto& param) { return std::string(param.param.name); });

// A missing file and a path through a missing directory both give ErrFileNotFound. A directory and
// a FIFO exist but are not databases, so they give ErrUnrecognizedFormat.
TEST(JetOpenErrors, MissingFileIsFileNotFoundAndOtherPathsAreRefused) {
    QTemporaryDir dir;
    try {
        jet::Database::open(dir.filePath(QStringLiteral("absent.mdb")), true, true);
        FAIL() << "opened a missing file";
    } catch (const jet::Error& error) {
        EXPECT_EQ(error.number(), jet::ErrFileNotFound);
        EXPECT_EQ(error.text(), QStringLiteral("File not found"));
    }
    EXPECT_EQ(jettest::errorOf([&] {
                  jet::Database::open(dir.filePath(QStringLiteral("no/such/dir.mdb")), 0, 1);
              }),
              jet::ErrFileNotFound);
    EXPECT_EQ(jettest::errorOf([&] { jet::Database::open(dir.path(), true, true); }),
              jet::ErrUnrecognizedFormat);
    const QString fifo = dir.filePath(QStringLiteral("pipe.mdb"));
    // This is an ASSERT so that, if mkfifo fails, the test stops before opening the path.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(jettest::errorOf([&] { jet::Database::open(fifo, true, true); }),
              jet::ErrUnrecognizedFormat);
}

TEST(JetOpenErrors, TextsNameTheFileOrObject) {
    QTemporaryDir dir;
    const QString path = writeBytes(dir, QByteArray("not a database"));
    try {
        jet::Database::open(path, true, true);
        FAIL();
    } catch (const jet::Error& error) {
        EXPECT_TRUE(error.text().contains(path)) << error.text().toStdString();
    }
    const QString good = writeBytes(dir, goodDatabase(jetwriter::JetFormat::Jet4));
    auto db = jettest::openOrFail(good);
    ASSERT_TRUE(db);
    try {
        db->openTable(QStringLiteral("Nowhere"));
        FAIL();
    } catch (const jet::Error& error) {
        EXPECT_EQ(error.number(), jet::ErrTableNotFound);
        EXPECT_TRUE(error.text().contains(QStringLiteral("'Nowhere'")));
    }
    // The table is opened by its lowercase name, so this only succeeds if the table lookup ignores
    // case.
    auto file = db->openTable(QStringLiteral("file"));
    try {
        file->field(QStringLiteral("Kind"));
        FAIL();
    } catch (const jet::Error& error) {
        EXPECT_EQ(error.number(), jet::ErrItemNotFound);
        EXPECT_EQ(error.text(), QStringLiteral("Item not found in this collection."));
    }
    // After the database is closed, the table object this test still holds must refuse reads with
    // ErrObjectClosed.
    db->close();
    EXPECT_EQ(jettest::errorOf([&] { file->field(QStringLiteral("Type")); }), jet::ErrObjectClosed);
}

// Damaged copies of good databases: every outcome is a value or an engine
// error. Run under the sanitizers this also shows that nothing reads out of
// bounds; the fuzz target does the same at length.
TEST(JetDamagedCopies, EveryDamageGivesValuesOrAnError) {
    QTemporaryDir dir;
    // The fixed seed makes every round repeatable, so a failing "round N" can be run again.
    std::mt19937 random(20240611);
    for (const auto format : {jetwriter::JetFormat::Jet3, jetwriter::JetFormat::Jet4}) {
        const QByteArray good = goodDatabase(format);
        ASSERT_FALSE(good.isEmpty());
        // The undamaged copy must pass the whole search with 0 before any damaged copy is judged.
        EXPECT_EQ(searchAccess(writeBytes(dir, good)), 0);
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes = good;
            // Each round makes between 1 and 8 byte changes.
            const int changes = 1 + static_cast<int>(random() % 8);
            // Chooses one of the first six pages; for example, Jet 4 with random() % 6 == 3 starts
            // at 12288.
            const qsizetype page = static_cast<qsizetype>(random() % 6) *
                                   (format == jetwriter::JetFormat::Jet3 ? 2048 : 4096);
            for (int k = 0; k < changes; ++k) {
                // Each change falls within 4096 bytes of that page's start, which spans two Jet 3
                // pages. The modulo by the size keeps every index inside the file.
                const qsizetype at =
                    (page + static_cast<qsizetype>(random() % 4096)) % bytes.size();
                bytes[at] = static_cast<char>(random());
            }
            // Rounds 0, 10, 20 and so on also cut the file to a random length below its size,
            // which may be zero.
            if (round % 10 == 0)
                bytes.truncate(
                    static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size())));
            const int result = searchAccess(writeBytes(dir, bytes));
            // A damaged copy may still read fully or fail with one of these engine errors; any
            // other number fails the round.
            EXPECT_TRUE(result == 0 || result == jet::ErrDatabaseCorrupt ||
                        result == jet::ErrUnrecognizedFormat || result == jet::ErrTableNotFound ||
                        result == jet::ErrItemNotFound || result == jet::ErrNoCurrentRecord)
                << "round " << round << " gave " << result;
        }
    }
}

} // namespace
