// The row-table reader that MOTORS, SCALERS and DETECTORS share: the order
// of read, replacement, storage and checks, and where it stops.

#include "data/AttributeRows.h"
#include "data/DataFixture.h"
#include "util/ErrorFlag.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct Stored {
    std::array<short, 4> integers{};
    std::array<float, 4> singles{};
    std::array<double, 4> doubles{};
    std::array<QString, 4> texts{};
    std::array<std::array<double, 4>, 5> rowValues{};
};

class RowTable : public DataFixture {
protected:
    // Reads `rows` (three units) with the table below; 0 checks are refused
    // only in the units they apply to.
    void read(const AttributeRows& rows) {
        runReader(QStringLiteral("ROWS.DAT"), AttributeFileText(rows), [&](FreeFormatReader& f) {
            const AttributeFile about{QStringLiteral("ReadRows"), QStringLiteral("ROWS.DAT"),
                                      QStringLiteral("Rows:"), 3, RowValuesIn(stored.rowValues)};
            const CellTest notFirst = [](const RowCell& c) { return c.unit != 1; };
            // clang-format off
            ReadAttributeRows(f, about, {
                Texts   (1)   .into(TextsOrBlankIn(stored.texts)),
                Integers(2)   .into(NumbersIn(stored.integers))                        .check(Between(1, 4),   InFileOnLine(QStringLiteral("Bad integer in "))),
                Singles (3)   .replacing(ZeroBecomes(7)).into(NumbersIn(stored.singles)).check(AtLeast(0.1f),  OnLineInFile(QStringLiteral("Bad single")), notFirst),
                Doubles (4)   .into(NumbersIn(stored.doubles))                         .check(AtLeast(0.1f),  InFileOnLine(QStringLiteral("Bad double in "))),
            });
            // clang-format on
        });
    }
    static AttributeRows goodRows() {
        return {{"\"a\"", "\"\"", "\"c\""}, {"1", "2", "3"}, {"1", "2", "3"}, {"1", "2", "3"}};
    }
    Stored stored;
};

TEST_F(RowTable, ReplacesThenStoresEveryUnit) {
    AttributeRows rows = goodRows();
    rows[1] = {"2.5", "3.5", "0.5"}; // integers round half to even: 2, 4, 0
    rows[1][2] = QStringLiteral("1.4");
    rows[2][1] = QStringLiteral("0"); // replaced by 7 before it is stored and checked
    rows[2][0] = QStringLiteral("0.05");
    read(rows);
    ASSERT_FALSE(ErrorIsSet()) << fake.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(stored.texts[2], QStringLiteral(" "));
    EXPECT_EQ(stored.integers, (std::array<short, 4>{0, 2, 4, 1}));
    EXPECT_EQ(stored.singles, (std::array<float, 4>{0, 0.05f, 7, 3}));
    EXPECT_EQ(stored.rowValues[3][2], 7.0);
    EXPECT_EQ(stored.rowValues[3][1], static_cast<double>(0.05f));
    EXPECT_EQ(stored.rowValues[1][1], 0.0); // texts have no row value
}

TEST_F(RowTable, FirstRefusedValueEndsTheReading) {
    struct Case {
        int row;
        int unit;
        const char* value;
        const char* message; // empty: accepted
    };
    // A single bound is compared in the row's own precision: 0.1 written in
    // a single row is the bound itself, in a double row it lies below it.
    const Case cases[] = {
        {2, 2, "5", "Bad integer in ROWS.DAT on line  2"},
        {2, 3, "4.6", "Bad integer in ROWS.DAT on line  2"}, // rounds to 5
        {3, 1, "0.01", ""},
        {3, 3, "0.01", "Bad single on line  3 in ROWS.DAT"},
        {3, 2, "0.1", ""},
        {4, 1, "0.1", "Bad double in ROWS.DAT on line  4"},
        {4, 2, "0.10000001", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << ' ' << c.unit << ' ' << c.value);
        fake.messages.shown.clear();
        ClearError();
        stored = {};
        AttributeRows rows = goodRows();
        rows[static_cast<std::size_t>(c.row - 1)][c.unit - 1] = QString::fromUtf8(c.value);
        read(rows);
        if (QByteArray(c.message).isEmpty()) {
            EXPECT_FALSE(ErrorIsSet());
            continue;
        }
        EXPECT_TRUE(ErrorIsSet());
        const ShownMessage message = onlyMessage();
        EXPECT_EQ(message.text, QString::fromUtf8(c.message));
        EXPECT_EQ(message.title, QStringLiteral("ReadRows"));
        EXPECT_EQ(message.icon, platform::MsgIcon::Exclamation);
        // The refused value is stored; the units after it are not read.
        EXPECT_NE(
            stored.rowValues[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.unit)],
            0.0);
        if (c.unit < 3) {
            EXPECT_EQ(stored.rowValues[static_cast<std::size_t>(c.row)][3], 0.0);
        }
    }
}

} // namespace
