// Every input that ever made the reader misbehave, kept in the fuzz
// regression folder and read here by the normal tests (and so under the
// sanitizers in CI). A file's name ends in the error number its reading must
// give: "overflow-self.3049.mdb" must fail with 3049, "found-1.0.mdb" must
// read without one.
#include "JetTestSupport.h"

#include <QDir>
#include <QFile>

namespace {

QStringList corpusFiles() {
    return QDir(QStringLiteral(ZELM_JET_REGRESSION_DIR))
        .entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
}

// The number the file's name asks for ("name.3049.mdb"), or -1.
int expectedNumber(const QString& name) {
    const QStringList parts = name.split(u'.');
    bool ok = false;
    const int number = parts.size() >= 3 ? parts[parts.size() - 2].toInt(&ok) : -1;
    return ok ? number : -1;
}

// The search's access pattern and a read of every table; the first error.
jet::Error firstError(const QString& path) {
    try {
        {
            auto shared = jet::Database::open(path, false, false);
            (void)shared->tables();
        }
        auto db = jet::Database::open(path, true, true);
        for (const auto& table : db->tables()) {
            auto rows = db->openTable(table.name);
            const QStringList names = rows->fieldNames();
            for (int n = 0; n < 1000 && !rows->eof(); ++n, rows->moveNext())
                for (const auto& name : names)
                    (void)rows->field(name);
        }
        jet::SampleQuery query;
        query.allTypes = true;
        auto result = db->openQuery(query);
        for (int n = 0; n < 100 && !result->eof(); ++n, result->moveNext())
            for (const auto& name : result->fieldNames())
                (void)result->field(name);
    } catch (const jet::Error& error) {
        return error;
    }
    return jet::Error(0, QString());
}

TEST(JetRegressionCorpus, EveryInputGivesItsRecordedOutcome) {
    const QStringList files = corpusFiles();
    ASSERT_FALSE(files.isEmpty()) << "no inputs in " << ZELM_JET_REGRESSION_DIR;
    QTemporaryDir dir;
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const int expected = expectedNumber(name);
        ASSERT_GE(expected, 0) << "the name does not end in .<error number>.mdb";
        const QString copy = dir.filePath(name);
        ASSERT_TRUE(
            QFile::copy(QDir(QStringLiteral(ZELM_JET_REGRESSION_DIR)).filePath(name), copy));
        const jet::Error error = firstError(copy);
        EXPECT_EQ(error.number(), expected) << error.text().toStdString();
        if (error.number() == jet::ErrDatabaseCorrupt) {
            EXPECT_TRUE(error.text().contains(QStringLiteral(" is damaged")))
                << error.text().toStdString();
        }
    }
}

} // namespace
