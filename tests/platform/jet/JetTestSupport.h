// Helpers shared by the Jet engine tests: fixture files in a temporary
// directory and the expected values of the writer's rows.
#pragma once

#include "jetwriter/JetWriter.h"
#include "platform/jet/JetEngine.h"
#include "platform/jet/ReadSession.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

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
