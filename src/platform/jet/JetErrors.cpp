/*
 * Builds the Error values the reader reports, each pairing an error number with a fixed English
 * text that names the path, table or item involved. Error passes the text to std::runtime_error,
 * so what() carries it, and also keeps the number and the QString text. The two damage factories
 * share whereDamaged, which turns a CorruptData into a clause naming the table, the page and the
 * cause as far as each is known.
 */
#include "platform/jet/JetErrors.h"

namespace jet {

// The text is converted once for runtime_error's what(); the QString copy keeps the original
// characters for callers that want them.
Error::Error(int number, const QString& text)
    : std::runtime_error(text.toStdString()), number_(number), text_(text) {}

namespace detail {

Error fileNotFound() {
    return Error(ErrFileNotFound, QStringLiteral("File not found"));
}

Error fileInUse(const QString& path) {
    return Error(ErrFileInUse,
                 QStringLiteral("Could not use '%1'; file already in use.").arg(path));
}

Error cannotOpen(const QString& path) {
    return Error(ErrCannotOpen,
                 QStringLiteral("The database engine cannot open the file '%1'. It is already "
                                "opened exclusively by another user, or you need permission to "
                                "view its data.")
                     .arg(path));
}

Error unrecognizedFormat(const QString& path) {
    return Error(ErrUnrecognizedFormat,
                 QStringLiteral("Unrecognized database format '%1'.").arg(path));
}

namespace {

// "table 'Sample' is damaged at page 123 (row outside its page)"
QString whereDamaged(const CorruptData& damage) {
    // An empty table name means the damage was found outside any table, so the clause speaks of
    // the whole file instead.
    QString where = damage.table.isEmpty()
                        ? QStringLiteral("the file is damaged")
                        : QStringLiteral("table '%1' is damaged").arg(damage.table);
    // kNoPage marks damage not tied to a page, so the page part is left out rather than printing
    // 4294967295.
    if (damage.page != kNoPage)
        where += QStringLiteral(" at page %1").arg(damage.page);
    return where + QStringLiteral(" (%1)").arg(QLatin1String(damage.what));
}

} // namespace

Error damagedAtOpen(const QString& path, const CorruptData& damage) {
    QString where = whereDamaged(damage);
    where[0] = where[0].toUpper();
    // The two-argument arg fills %1 and %2 in one pass, so a path that itself contains "%2" is not
    // expanded a second time.
    return Error(ErrDatabaseCorrupt,
                 QStringLiteral("Cannot open database '%1'. It may not be a database that your "
                                "application recognizes, or the file may be corrupt. %2.")
                     .arg(path, where));
}

Error damagedTable(const QString& path, const CorruptData& damage) {
    // Here the clause follows a colon, so it stays in lower case.
    return Error(
        ErrDatabaseCorrupt,
        QStringLiteral("The database '%1' cannot be read: %2.").arg(path, whereDamaged(damage)));
}

Error diskError(const QString& path) {
    return Error(ErrDiskError, QStringLiteral("Disk or network error reading '%1'.").arg(path));
}

Error tableNotFound(const QString& name) {
    return Error(ErrTableNotFound,
                 QStringLiteral("The database engine cannot find the input table or query '%1'. "
                                "Make sure it exists and that its name is spelled correctly.")
                     .arg(name));
}

Error itemNotFound() {
    return Error(ErrItemNotFound, QStringLiteral("Item not found in this collection."));
}

Error noCurrentRecord() {
    return Error(ErrNoCurrentRecord, QStringLiteral("No current record."));
}

Error objectClosed() {
    return Error(ErrObjectClosed, QStringLiteral("Object invalid or no longer set."));
}

} // namespace detail
} // namespace jet
