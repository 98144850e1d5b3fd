/*
 * Implements the public Value, Table and Database classes on top of the layout code. Each Table
 * keeps only encoded rows: addRow and addDeletedRow pass values straight to encodeRow, which
 * appends them to the table's RowStore. Database owns its tables in the order they were added.
 * toBytes hands each table's schema and store to buildFile, and write saves those bytes. Failures
 * put a message in the owning Impl's error string, which error() returns.
 */
#include "jetwriter/JetWriter.h"

#include "FileBuilder.h"
#include "JetFormatInfo.h"
#include "RowEncoder.h"

#include <QFile>
#include <QSaveFile>

namespace jetwriter {

using detail::formatInfo;

Value Value::currency(std::int64_t tenThousandths) {
    Value v;
    v.kind_ = Kind::Currency;
    v.integer_ = tenThousandths;
    return v;
}

Value Value::oleDate(double days) {
    Value v;
    v.kind_ = Kind::Date;
    v.real_ = days;
    return v;
}

// Whole days count from the epoch, and the time of day becomes a fraction of 86400000 ms. For
// example, 2000-01-01 06:00 gives 36526 + 0.25 = 36526.25.
Value Value::dateTime(const QDateTime& when) {
    static const QDate kEpoch(1899, 12, 30);
    const auto days = static_cast<double>(kEpoch.daysTo(when.date()));
    const double fraction = when.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the day counts down but the time of day still counts up.
    return oleDate(days >= 0 ? days + fraction : days - fraction);
}

struct Table::Impl {
    const detail::FormatInfo* format = nullptr;
    const WriteOptions* options = nullptr;
    std::vector<Column> columns;
    detail::TableSchema schema;
    detail::RowStore store;
    int overflowEvery = 0;
    int sinceOverflow = 0;
    QString error;

    // The counter marks every overflowEvery-th call. With 3, the third, sixth and ninth rows are
    // stored as overflow rows.
    bool add(const Row& values, bool deleted) {
        bool overflow = false;
        if (overflowEvery > 0 && ++sinceOverflow >= overflowEvery) {
            overflow = true;
            sinceOverflow = 0;
        }
        return detail::encodeRow(*format, schema, *options, values, deleted, overflow, store,
                                 &error);
    }
};

Table::Table(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Table::~Table() = default;
const QString& Table::name() const {
    return impl_->schema.name;
}
const std::vector<Column>& Table::columns() const {
    return impl_->columns;
}
int Table::rowCount() const {
    return static_cast<int>(impl_->store.rows.size());
}
bool Table::addRow(const Row& values) {
    return impl_->add(values, false);
}
bool Table::addDeletedRow(const Row& values) {
    return impl_->add(values, true);
}
// Negative values clamp to 0, which turns overflow rows off. Resetting the counter restarts the
// count from the next row.
void Table::setOverflowEvery(int every) {
    impl_->overflowEvery = every < 0 ? 0 : every;
    impl_->sinceOverflow = 0;
}
QString Table::error() const {
    return impl_->error;
}

struct Database::Impl {
    JetFormat format;
    WriteOptions options;
    std::vector<std::unique_ptr<Table>> tables;
    mutable QString error;
};

Database::Database(JetFormat format) : impl_(std::make_unique<Impl>()) {
    impl_->format = format;
}
Database::~Database() = default;
JetFormat Database::format() const {
    return impl_->format;
}
void Database::setOptions(const WriteOptions& options) {
    impl_->options = options;
}
const WriteOptions& Database::options() const {
    return impl_->options;
}
QString Database::error() const {
    return impl_->error;
}

Table* Database::addTable(const QString& name, const std::vector<Column>& columns) {
    const detail::FormatInfo& f = formatInfo(impl_->format);
    // The duplicate check goes through table(), which compares case-insensitively, so "Data" and
    // "DATA" clash.
    if (name.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) || table(name)) {
        impl_->error = QStringLiteral("table name \"%1\" is reserved or already used").arg(name);
        return nullptr;
    }
    auto schema = detail::layoutTable(f, name, columns, false, &impl_->error);
    if (!schema)
        return nullptr;
    auto impl = std::make_unique<Table::Impl>();
    impl->format = &f;
    // The table points at the database's options rather than a copy, so a later setOptions affects
    // rows added after it.
    impl->options = &impl_->options;
    impl->columns = columns;
    impl->schema = std::move(*schema);
    // make_unique cannot reach Table's private constructor, so the table is built with new under
    // Database's friendship.
    impl_->tables.push_back(std::unique_ptr<Table>(new Table(std::move(impl))));
    return impl_->tables.back().get();
}

Table* Database::table(const QString& name) {
    for (const auto& t : impl_->tables)
        if (t->name().compare(name, Qt::CaseInsensitive) == 0)
            return t.get();
    return nullptr;
}

QByteArray Database::toBytes() const {
    std::vector<detail::UserTable> tables;
    for (const auto& t : impl_->tables)
        tables.push_back(detail::UserTable{&t->impl_->schema, &t->impl_->store});
    // Clearing first means that after this call error() reports only this build's failure.
    impl_->error.clear();
    return detail::buildFile(formatInfo(impl_->format), impl_->options, tables, &impl_->error);
}

bool Database::write(const QString& path) const {
    const QByteArray bytes = toBytes();
    if (bytes.isEmpty())
        return false;
    QSaveFile file(path);
    // QSaveFile replaces the target only when commit succeeds, so a failed write leaves any
    // existing file unchanged.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        impl_->error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace jetwriter
