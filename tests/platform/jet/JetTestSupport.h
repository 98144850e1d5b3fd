// Helpers shared by the Jet engine tests: fixture files in a temporary
// directory and the expected values of the writer's rows.
#pragma once

#include "jetwriter/JetWriter.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/ReadSession.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace jettest {

// Writes `db` into `dir` as `name` and returns the path.
inline QString writeFixture(const QTemporaryDir& dir, const jetwriter::Database& db,
                            const QString& name = QStringLiteral("fixture.mdb")) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(db.write(path)) << db.error().toStdString();
    return path;
}

inline QString writeRun(const QTemporaryDir& dir, const jetwriter::RunDatabase& run,
                        const QString& name = QStringLiteral("run.mdb")) {
    const QString path = dir.filePath(name);
    QString error;
    EXPECT_TRUE(jetwriter::writeRunDatabase(path, run, &error)) << error.toStdString();
    return path;
}

// Opens and expects success; the test fails with the engine's text otherwise.
inline std::unique_ptr<jet::Database> openOrFail(const QString& path, bool exclusive = false,
                                                 jet::ReadSession* session = nullptr) {
    try {
        return jet::Database::open(path, exclusive, true, session);
    } catch (const jet::Error& error) {
        ADD_FAILURE() << "open failed: " << error.number() << " " << error.text().toStdString();
        return nullptr;
    }
}

// A one-row run database whose File.Type tells versions of a file apart; its
// Fe ka standard is what fileVersionQuery() finds.
inline QString writeVersion(const QTemporaryDir& dir, const QString& name, const char* fileType,
                            jetwriter::JetFormat format = jetwriter::JetFormat::Jet4) {
    jetwriter::RunDatabase run;
    run.format = format;
    run.fileType = jetwriter::Value(QString::fromLatin1(fileType));
    run.elements = {{QStringLiteral("Fe"), QStringLiteral("ka"), 1, QStringLiteral("LIF")}};
    run.samples = {{1, 15.0, 1, QStringLiteral("Fayalite")}};
    return writeRun(dir, run, name);
}

inline QString fileTypeOf(jet::Database& db) {
    const jet::Value type = db.openTable(QStringLiteral("File"))->field(QStringLiteral("Type"));
    return type.isText() ? type.text : QStringLiteral("<not text>");
}

inline jet::SampleQuery fileVersionQuery() {
    jet::SampleQuery query;
    query.elementXray = true;
    query.symbol = QStringLiteral("Fe");
    query.xray = QStringLiteral("ka");
    query.type = 1;
    return query;
}

// Gives `path` the modification time `modified` (its change time moves on).
inline void setModified(const QString& path, const timespec& modified) {
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// The error number an operation throws, 0 when it succeeds.
template <class F> int errorOf(F&& operation) {
    try {
        operation();
    } catch (const jet::Error& error) {
        return error.number();
    }
    return 0;
}

} // namespace jettest
