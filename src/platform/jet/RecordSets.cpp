// The two kinds of record set: a table's rows, and the search's query over
// the tables Element and Sample.
#include "platform/jet/DatabaseState.h"
#include "platform/jet/TableScanner.h"
#include "platform/jet/TextMatch.h"

#include <array>
#include <cmath>

namespace jet::detail {

namespace {

// Walks one table's rows in storage order. The constructor already moves to the first row, so
// eof() is right before any moveNext().
class TableRecordSet final : public RecordSet {
public:
    TableRecordSet(std::shared_ptr<DatabaseState> state, QString name, TableDef table)
        : state_(std::move(state)), name_(std::move(name)), table_(std::move(table)),
          rows_(*state_->file, table_) {
        guard([&] { eof_ = !rows_.next(); });
    }

    bool eof() const override { return eof_; }

    Value field(const QString& name) const override {
        return guard([&] {
            // An unknown column name is reported before a missing current row, so a bad name fails
            // even at the end of the table.
            const int index = table_.columnIndex(name);
            if (index < 0)
                throw itemNotFound();
            if (eof_)
                throw noCurrentRecord();
            return rows_.value(static_cast<std::size_t>(index));
        });
    }

    void moveNext() override {
        guard([&] {
            if (eof_)
                throw noCurrentRecord();
            eof_ = !rows_.next();
        });
    }

    // Names come in the column order of the table definition.
    QStringList fieldNames() const override {
        QStringList names;
        for (std::size_t i = 0; i < table_.columns.size(); ++i)
            names << table_.columnName(i).toString();
        return names;
    }

private:
    // Every row access runs inside the database state's guard and inTable, with this table's name.
    template <class F> auto guard(F&& f) const -> decltype(f()) {
        return state_->guard([&] { return inTable(name_, f); });
    }

    std::shared_ptr<DatabaseState> state_;
    QString name_;
    TableDef table_;
    TableScanner rows_;
    bool eof_ = true;
};

// Equality of a field with a number, compared in the column's type.
bool numberEquals(const Value& value, double criterion) {
    if (value.isNumber()) {
        switch (value.type) {
        case ColumnType::Single:
            // Single columns compare at float precision. A stored 0.1f therefore matches the
            // criterion 0.1, although 0.1 as a double differs from 0.1f widened to double.
            return static_cast<float>(value.number) == static_cast<float>(criterion);
        case ColumnType::Currency:
            // Currency keeps four decimals, so the criterion is rounded to four first: 1.23456
            // becomes llround(12345.6) / 10000 = 1.2346. A non-finite criterion never matches.
            return std::isfinite(criterion) &&
                   value.number == static_cast<double>(std::llround(criterion * 10000.0)) / 10000.0;
        default:
            return value.number == criterion;
        }
    }
    if (value.isText()) {
        bool ok = false;
        // A text field matches when it reads as the same number after trimming, so " 12 " equals
        // 12.
        const double number = value.text.trimmed().toDouble(&ok);
        return ok && number == criterion;
    }
    return false;
}

bool textEquals(const Value& value, const QString& criterion) {
    if (value.isText())
        return textEqualsIgnoringCase(value.text, criterion);
    if (value.isNumber()) {
        bool ok = false;
        // A number field compared with a text criterion uses the text's number in the column's
        // type, so "3" matches 3. Text that does not parse matches nothing.
        const double number = criterion.trimmed().toDouble(&ok);
        return ok && numberEquals(value, number);
    }
    return false;
}

// Positions in kElementColumns and kSampleColumns, and in the index arrays below.
enum ElementColumn { Symbol, Xray, Motor, Crystal };
enum SampleColumn { Types, Kilovolts, Numbers, Names };
constexpr std::array<QStringView, 4> kElementColumns = {u"Symbol", u"Xray", u"Motor", u"Crystal"};
constexpr std::array<QStringView, 4> kSampleColumns = {u"Types", u"Kilovolts", u"Numbers",
                                                       u"Names"};

// Joins Element and Sample rows: each matching element row is paired with each matching sample
// row, and the pair is the current record.
class QueryRecordSet final : public RecordSet {
public:
    QueryRecordSet(std::shared_ptr<DatabaseState> state, const SampleQuery& query)
        : state_(std::move(state)), query_(query), namePattern_(query.namePattern) {
        // Every table and column lookup happens here, so a database that lacks a table or column
        // fails at construction, before any row is read.
        state_->guard([&] {
            const CatalogEntry& element = catalogEntry(u"Element");
            const CatalogEntry& sample = catalogEntry(u"Sample");
            elementName_ = element.name;
            sampleName_ = sample.name;
            element_ = std::make_unique<TableDef>(inTable(
                elementName_, [&] { return readTableDef(*state_->file, element.definitionPage); }));
            sample_ = std::make_unique<TableDef>(inTable(
                sampleName_, [&] { return readTableDef(*state_->file, sample.definitionPage); }));
            for (std::size_t i = 0; i < 4; ++i) {
                elementIndex_[i] = columnOf(*element_, kElementColumns[i]);
                sampleIndex_[i] = columnOf(*sample_, kSampleColumns[i]);
            }
            elements_ = std::make_unique<TableScanner>(*state_->file, *element_);
            samples_ = std::make_unique<TableScanner>(*state_->file, *sample_);
            advance(true);
        });
    }

    bool eof() const override { return eof_; }

    Value field(const QString& name) const override {
        return state_->guard([&] {
            // A name may belong to either table. At each position the element column is tried
            // before the sample column.
            for (std::size_t i = 0; i < 4; ++i) {
                if (textEqualsIgnoringCase(name, kElementColumns[i]))
                    return inTable(elementName_,
                                   [&] { return current(*elements_, elementIndex_[i]); });
                if (textEqualsIgnoringCase(name, kSampleColumns[i]))
                    return inTable(sampleName_,
                                   [&] { return current(*samples_, sampleIndex_[i]); });
            }
            throw itemNotFound();
        });
    }

    void moveNext() override {
        state_->guard([&] {
            if (eof_)
                throw noCurrentRecord();
            advance(false);
        });
    }

    QStringList fieldNames() const override {
        QStringList names;
        for (QStringView name : kElementColumns)
            names << name.toString();
        for (QStringView name : kSampleColumns)
            names << name.toString();
        return names;
    }

private:
    // Table names are matched ignoring case. The entry found supplies the spelling used in error
    // texts.
    const CatalogEntry& catalogEntry(QStringView name) const {
        for (const auto& entry : *state_->catalog)
            if (textEqualsIgnoringCase(entry.name, name))
                return entry;
        throw tableNotFound(name.toString());
    }

    // The next element row satisfying the element conditions, or false.
    bool nextElement() {
        return inTable(elementName_, [&] {
            do {
                if (!elements_->next())
                    return false;
            } while (!elementMatches());
            return true;
        });
    }

    // The next sample row satisfying the sample conditions, or false.
    bool nextSample() {
        return inTable(sampleName_, [&] {
            while (samples_->next())
                if (sampleMatches())
                    return true;
            return false;
        });
    }

    static std::size_t columnOf(const TableDef& table, QStringView name) {
        const int index = table.columnIndex(name);
        if (index < 0)
            throw itemNotFound();
        return static_cast<std::size_t>(index);
    }

    // A field needs a current row. field() has already reported an unknown name before this check
    // runs.
    Value current(const TableScanner& rows, std::size_t index) const {
        if (eof_)
            throw noCurrentRecord();
        return rows.value(index);
    }

    bool elementMatches() const {
        const TableScanner& row = *elements_;
        // Each pair of conditions applies only when its flag in the query is set; with neither
        // flag set, every element row matches.
        if (query_.elementXray && !(textEquals(row.value(elementIndex_[Symbol]), query_.symbol) &&
                                    textEquals(row.value(elementIndex_[Xray]), query_.xray)))
            return false;
        if (query_.motorCrystal && !(numberEquals(row.value(elementIndex_[Motor]), query_.motor) &&
                                     textEquals(row.value(elementIndex_[Crystal]), query_.crystal)))
            return false;
        return true;
    }

    // A Text column's value is compared where it lies in the row; other
    // columns give their value first (only texts match).
    bool nameMatches(const TableScanner& row) const {
        const std::size_t index = sampleIndex_[Names];
        // For Text columns, the stored bytes are matched in the file's format without building a
        // value. A field with no bytes does not match.
        if (sample_->columns[index].type == ColumnType::Text) {
            const std::optional<Bytes> stored = row.fieldBytes(index);
            return stored && namePattern_.matchesStored(state_->file->layout().format, *stored);
        }
        const Value name = row.value(index);
        return name.isText() && namePattern_.matches(name.text);
    }

    bool sampleMatches() const {
        const TableScanner& row = *samples_;
        if (query_.kevStandard &&
            !(numberEquals(row.value(sampleIndex_[Kilovolts]), query_.kilovolts) &&
              numberEquals(row.value(sampleIndex_[Numbers]), query_.number)))
            return false;
        if (query_.sampleName && !nameMatches(row))
            return false;
        const Value types = row.value(sampleIndex_[Types]);
        // With allTypes, any type that is neither null nor zero matches; otherwise the type must
        // equal the query's type.
        if (query_.allTypes)
            return !types.isNull() && !numberEquals(types, 0.0);
        return numberEquals(types, query_.type);
    }

    // Moves to the next (element, sample) pair satisfying every condition:
    // element rows outer, sample rows inner, both in storage order.
    void advance(bool first) {
        // Trace with element rows E1 and E2 and sample rows S1 to S3, of which S2 and S3 match.
        // The first call takes E1 and stops at S2. moveNext gives S3, then finds no more samples,
        // takes E2, rewinds and stops at S2 again.
        bool needElement = first;
        while (true) {
            if (needElement) {
                if (!nextElement()) {
                    eof_ = true;
                    return;
                }
                samples_->rewind();
                needElement = false;
            }
            if (nextSample()) {
                sawSample_ = true;
                eof_ = false;
                return;
            }
            if (!sawSample_) {
                // No sample row satisfies the conditions, so no later element
                // row can pair with one either.
                eof_ = true;
                return;
            }
            needElement = true;
        }
    }

    std::shared_ptr<DatabaseState> state_;
    SampleQuery query_;
    LikePattern namePattern_;
    QString elementName_; // as the catalog spells them, for the error texts
    QString sampleName_;
    std::unique_ptr<TableDef> element_;
    std::unique_ptr<TableDef> sample_;
    std::array<std::size_t, 4> elementIndex_{};
    std::array<std::size_t, 4> sampleIndex_{};
    std::unique_ptr<TableScanner> elements_;
    std::unique_ptr<TableScanner> samples_;
    // Set once any sample row has matched; until then, a sample scan that finds nothing ends the
    // whole query.
    bool sawSample_ = false;
    bool eof_ = true;
};

} // namespace

std::unique_ptr<RecordSet> makeTableRecordSet(std::shared_ptr<DatabaseState> state,
                                              const CatalogEntry& table) {
    // The definition is read before the record set exists, with this table's name attached to any
    // error.
    auto def = state->guard([&] {
        return inTable(table.name,
                       [&] { return readTableDef(*state->file, table.definitionPage); });
    });
    return std::make_unique<TableRecordSet>(std::move(state), table.name, std::move(def));
}

std::unique_ptr<RecordSet> makeQueryRecordSet(std::shared_ptr<DatabaseState> state,
                                              const SampleQuery& query) {
    return std::make_unique<QueryRecordSet>(std::move(state), query);
}

} // namespace jet::detail
