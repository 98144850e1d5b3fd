// jetdump: a command-line view of a Jet database through the program's own
// engine, for support and diagnosis.
//
//   jetdump tables FILE [--system]
//   jetdump export FILE TABLE
//   jetdump query FILE [--symbol S --xray X] [--motor N --crystal C]
//                      [--kev V --standard N] [--name P] --type T
//
// query exits 0 on a match (one line printed), 1 without one, 3 when the file
// is not a run database; engine errors go to stderr with exit code 2.
#include "platform/jet/JetEngine.h"
#include "platform/jet/ReadSession.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// Exit codes of the query command; main also exits with kUsage (64) whenever it prints the usage
// text, so a missing --type and a malformed command line end the same way.
constexpr int kMatch = 0;
constexpr int kNoMatch = 1;
constexpr int kEngineError = 2;
constexpr int kNotRunDatabase = 3;
constexpr int kUsage = 64;

void put(const QString& text) {
    std::fputs(text.toUtf8().constData(), stdout);
}

// Escapes the characters that would break the one-line, tab-separated output, doubling backslashes
// so a text that reads \N prints as \\N and cannot be taken for Null; these are the escapes that
// jetwriter's unescape reads back.
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Without a precision, std::to_chars writes the shortest text that reads back to the same value,
// so the float cast for Single matters: 0.1f prints as 0.1, while the same value passed as a
// double prints as a long expansion.
template <class T> QString shortest(T number) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Null prints as \N, text is escaped and bytes print as 0x plus lowercase hex; a Number falls
// through to the second switch, where its column type chooses the format.
QString formatted(const jet::Value& value) {
    using jet::ColumnType;
    switch (value.kind) {
    case jet::Value::Kind::Null:
        return QStringLiteral("\\N");
    case jet::Value::Kind::Text:
        return escaped(value.text);
    case jet::Value::Kind::Bytes:
        return QStringLiteral("0x") + QString::fromLatin1(value.bytes.toHex());
    case jet::Value::Kind::Number:
        break;
    }
    switch (value.type) {
    case ColumnType::Single:
        return shortest(static_cast<float>(value.number));
    case ColumnType::DateTime: {
        // Days since 1899-12-30, the fraction being the time of day.
        const double days = std::floor(value.number);
        // Example: 1.5 gives day 1 and 0.5 × 86400000 = 43200000 ms, which prints as one day past
        // the epoch at 12:00:00.
        const qint64 ms = std::llround((std::fabs(value.number - days)) * 86400000.0);
        const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc());
        // Non-finite values and day counts beyond three million print as the plain number instead
        // of a date.
        if (!std::isfinite(value.number) || std::fabs(days) > 3e6)
            return shortest(value.number);
        return epoch.addDays(static_cast<qint64>(days))
            .addMSecs(ms)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default:
        return shortest(value.number);
    }
}

// Prints the engine's error number and text on one stderr line and gives exit code 2.
int engineError(const jet::Error& error) {
    std::fprintf(stderr, "%d %s\n", error.number(), error.text().toUtf8().constData());
    return kEngineError;
}

// Prints one table name per line and leaves out system tables unless --system was given.
int listTables(const QString& path, bool withSystem) {
    auto db = jet::Database::open(path, false, true);
    for (const auto& table : db->tables())
        if (withSystem || !table.system)
            put(table.name + u'\n');
    return 0;
}

// The first line holds the field names, and each row follows in the same column order,
// tab-separated, with every value passed through formatted.
int exportTable(const QString& path, const QString& table) {
    auto db = jet::Database::open(path, false, true);
    auto rows = db->openTable(table);
    const QStringList names = rows->fieldNames();
    put(names.join(u'\t') + u'\n');
    for (; !rows->eof(); rows->moveNext()) {
        QStringList fields;
        for (const auto& name : names)
            fields << formatted(rows->field(name));
        put(fields.join(u'\t') + u'\n');
    }
    return 0;
}

// Returns the argument after the first occurrence of name; a flag that comes last, with nothing
// after it, counts as absent.
std::optional<QString> option(const QStringList& args, const char* name) {
    const qsizetype at = args.indexOf(QLatin1String(name));
    if (at < 0 || at + 1 >= args.size())
        return std::nullopt;
    return args[at + 1];
}

// The search's whole access pattern for one file.
int runQuery(const QString& path, const QStringList& args) {
    const auto type = option(args, "--type");
    if (!type)
        return kUsage;
    jet::SampleQuery query;
    const auto symbol = option(args, "--symbol");
    const auto xray = option(args, "--xray");
    if (symbol || xray) {
        query.elementXray = true;
        query.symbol = symbol.value_or(QString()).trimmed();
        query.xray = xray.value_or(QString()).trimmed();
    }
    const auto motor = option(args, "--motor");
    const auto crystal = option(args, "--crystal");
    if (motor || crystal) {
        query.motorCrystal = true;
        query.motor = motor.value_or(QString()).toInt();
        query.crystal = crystal.value_or(QString()).trimmed();
    }
    const auto kev = option(args, "--kev");
    const auto standard = option(args, "--standard");
    if (kev || standard) {
        query.kevStandard = true;
        query.kilovolts = kev.value_or(QString()).toDouble();
        query.number = standard.value_or(QString()).toInt();
    }
    if (const auto name = option(args, "--name")) {
        query.sampleName = true;
        // The name is a prefix: --name Fe searches for Fe*.
        query.namePattern = name->trimmed() + u'*';
    }
    query.type = type->toInt();
    // Type 0 stands for every type; a non-numeric --type also becomes 0 through toInt.
    query.allTypes = query.type == 0;

    // One session for the two opens, as in the search.
    jet::ReadSession session;
    {
        // This first open only looks for a File table, and it is released at the end of this
        // block, before the second open on the same session.
        auto shared = jet::Database::open(path, false, false, &session);
        bool hasFile = false;
        for (const auto& table : shared->tables())
            if (table.name.toUpper() == QLatin1String("FILE"))
                hasFile = true;
        if (!hasFile)
            return kNotRunDatabase;
    }
    auto db = jet::Database::open(path, true, true, &session);
    auto file = db->openTable(QStringLiteral("File"));
    const jet::Value fileType = file->field(QStringLiteral("Type"));
    // A run database needs a text Type value of PROBE in the File row the cursor is on right after
    // opening; anything else gives exit code 3.
    if (!fileType.isText() || fileType.text != QLatin1String("PROBE"))
        return kNotRunDatabase;
    auto result = db->openQuery(query);
    // Only the first matching row is printed.
    if (result->eof())
        return kNoMatch;
    QStringList fields;
    for (const auto& name : result->fieldNames())
        fields << formatted(result->field(name));
    put(fields.join(u'\t') + u'\n');
    return kMatch;
}

int usage() {
    std::fputs("usage: jetdump tables FILE [--system]\n"
               "       jetdump export FILE TABLE\n"
               "       jetdump query FILE [--symbol S --xray X] [--motor N --crystal C]\n"
               "                          [--kev V --standard N] [--name P] --type T\n",
               stderr);
    return kUsage;
}

} // namespace

int main(int argc, char** argv) {
    // Arguments are decoded with the local 8-bit codec and the program name is skipped, so args[0]
    // is the command and args[1] the file.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() < 2)
        return usage();
    const QString command = args[0];
    const QString path = args[1];
    // A jet::Error thrown by any command becomes exit code 2; an unknown command, or export
    // without exactly one table name, ends in the usage text.
    try {
        if (command == QLatin1String("tables"))
            return listTables(path, args.contains(QLatin1String("--system")));
        if (command == QLatin1String("export") && args.size() == 3)
            return exportTable(path, args[2]);
        if (command == QLatin1String("query")) {
            const int result = runQuery(path, args.mid(2));
            // runQuery reports a missing --type as kUsage, and main turns that into the printed
            // usage.
            return result == kUsage ? usage() : result;
        }
    } catch (const jet::Error& error) {
        return engineError(error);
    }
    return usage();
}
