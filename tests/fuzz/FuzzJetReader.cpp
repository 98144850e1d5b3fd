// libFuzzer target: arbitrary bytes opened as a database and put through the
// search's whole access pattern (table list, the File check, the query),
// plus a read of every field of the first rows of every table.
#include "platform/jet/JetEngine.h"
#include "platform/jet/ReadSession.h"

#include <QDir>
#include <QString>
#include <QStringView>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <unistd.h>

namespace {

QString fuzzFilePath() {
    static const QString path = [] {
        const QString dir =
            QDir::tempPath() + QStringLiteral("/jetfuzz-%1").arg(static_cast<qint64>(::getpid()));
        QDir().mkpath(dir);
        return dir + QStringLiteral("/input.mdb");
    }();
    return path;
}

bool writeInput(const QString& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* out = std::fopen(path.toLocal8Bit().constData(), "wb");
    if (!out)
        return false;
    const bool ok = std::fwrite(data, 1, size, out) == size;
    return std::fclose(out) == 0 && ok;
}

// Every damage the reader reports says what is damaged.
void checkText(const jet::Error& error) {
    if (error.number() == jet::ErrDatabaseCorrupt && !error.text().contains(u" is damaged"))
        __builtin_trap();
}

void readRows(jet::RecordSet& rows, int limit) {
    const QStringList names = rows.fieldNames();
    for (int n = 0; n < limit && !rows.eof(); ++n, rows.moveNext())
        for (const auto& name : names)
            (void)rows.field(name);
}

void searchPattern(const QString& path, jet::ReadSession& session) {
    {
        auto shared = jet::Database::open(path, false, false, &session);
        bool hasFile = false;
        for (const auto& table : shared->tables())
            hasFile = hasFile || table.name.toUpper() == QLatin1String("FILE");
        (void)hasFile;
    }
    auto db = jet::Database::open(path, true, true, &session);
    try {
        auto file = db->openTable(QStringLiteral("File"));
        (void)file->field(QStringLiteral("Type"));
    } catch (const jet::Error& error) {
        checkText(error);
    }
    jet::SampleQuery queries[3];
    queries[0].allTypes = true;
    queries[1].elementXray = true;
    queries[1].symbol = QStringLiteral("Fe");
    queries[1].xray = QStringLiteral("ka");
    queries[1].type = 1;
    queries[2].sampleName = true;
    queries[2].namePattern = QStringLiteral("[a-m]?#*");
    queries[2].kevStandard = true;
    queries[2].kilovolts = 15.0;
    queries[2].number = 1;
    queries[2].allTypes = true;
    for (const auto& query : queries) {
        try {
            auto result = db->openQuery(query);
            readRows(*result, 50);
        } catch (const jet::Error& error) {
            checkText(error);
        }
    }
    for (const auto& table : db->tables()) {
        try {
            auto rows = db->openTable(table.name);
            readRows(*rows, 200);
        } catch (const jet::Error& error) {
            checkText(error);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzFilePath();
    // The second open of each input takes over what the first one kept, as
    // in a search; nothing is carried from one input to the next.
    jet::ReaderHooks hooks;
    hooks.settleTime = std::chrono::nanoseconds(-1);
    jet::ReadSession session(hooks);
    if (!writeInput(path, data, size))
        return 0;
    try {
        searchPattern(path, session);
    } catch (const jet::Error& error) {
        checkText(error);
    }
    return 0;
}
