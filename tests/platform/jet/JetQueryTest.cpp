// The search's query: the text operators as tables of cases, then the
// query's conditions, order and first row over writer-made run databases.
#include "JetTestSupport.h"

#include "platform/jet/TextMatch.h"

namespace {

struct LikeCase {
    const char* text;
    const char* pattern;
    bool matches;
};

class JetLike : public ::testing::TestWithParam<LikeCase> {};

// The streamed message names the text and the pattern, so a failing case can be told apart from
// the other rows of the table.
TEST_P(JetLike, MatchesLikeTheEngine) {
    const LikeCase& c = GetParam();
    EXPECT_EQ(jet::likeMatches(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.matches)
        << "'" << c.text << "' LIKE '" << c.pattern << "'";
}

// Star and plain letters ignore case. An empty pattern matches only empty text. "?" needs exactly
// one character, so "F" fails "F?". "#" needs a digit. "[!...]" negates a set, and ranges ignore
// case, so "mat" is in "[A-M]". Brackets quote "*", "?", "#" and "-". "[]" matches nothing, and an
// unclosed "[" is literal. Folding is one character to one, so "straße" never equals "STRASSE".
// The last four cases need backtracking over several stars; "*?*?*" needs at least two characters.
INSTANTIATE_TEST_SUITE_P(
    Operators, JetLike,
    ::testing::Values(LikeCase{"Standard 12", "Standard*", true},
                      LikeCase{"standard 12", "STANDARD*", true}, LikeCase{"", "*", true},
                      LikeCase{"", "", true}, LikeCase{"a", "", false},
                      LikeCase{"Fe metal", "Fe*", true}, LikeCase{"Metal Fe", "Fe*", false},
                      LikeCase{"Fe", "F?", true}, LikeCase{"F", "F?", false},
                      LikeCase{"A7", "A#", true}, LikeCase{"AB", "A#", false},
                      LikeCase{"cat", "[bc]at", true}, LikeCase{"hat", "[bc]at", false},
                      LikeCase{"hat", "[!bc]at", true}, LikeCase{"bat", "[!bc]at", false},
                      LikeCase{"Mat", "[a-m]at", true}, LikeCase{"mat", "[A-M]at", true},
                      LikeCase{"zat", "[a-m]at", false}, LikeCase{"a-b", "a[-]b", true},
                      LikeCase{"a*b", "a[*]b", true}, LikeCase{"axb", "a[*]b", false},
                      LikeCase{"a?b", "a[?]b", true}, LikeCase{"a#b", "a[#]b", true},
                      LikeCase{"ab", "a[]b", true}, LikeCase{"a[b", "a[b", true},
                      LikeCase{"O'Brien's glass", "O'Brien*", true}, LikeCase{"ÄRGER", "är*", true},
                      LikeCase{"ΣΟΦΙΑ", "σοφ*", true}, LikeCase{"Kα line", "kΑ*", true},
                      LikeCase{"straße", "STRASSE", false}, LikeCase{"abcabcabd", "*abd", true},
                      LikeCase{"abcabcabc", "*a*b*d", false}, LikeCase{"x", "*?*?*", false},
                      LikeCase{"xy", "*?*?*", true}));

// "ΣΑΣ" against "σας" needs final sigma to fold like sigma. The "Fe " case shows that a trailing
// space is never trimmed.
TEST(JetTextEquality, IgnoresCaseForAllOfUnicode) {
    EXPECT_TRUE(jet::textEqualsIgnoringCase(QStringLiteral("LIF"), QStringLiteral("lif")));
    EXPECT_TRUE(jet::textEqualsIgnoringCase(QStringLiteral("ÉCOLE"), QStringLiteral("école")));
    EXPECT_TRUE(jet::textEqualsIgnoringCase(QStringLiteral("ΣΑΣ"), QStringLiteral("σας")));
    EXPECT_FALSE(jet::textEqualsIgnoringCase(QStringLiteral("Fe"), QStringLiteral("Fe ")));
    EXPECT_FALSE(jet::textEqualsIgnoringCase(QStringLiteral("ka"), QStringLiteral("kb")));
    // Characters outside ASCII that fold onto ASCII letters (Kelvin sign, long s).
    EXPECT_TRUE(
        jet::textEqualsIgnoringCase(QString::fromUtf16(u"Mg\u212Aa"), QStringLiteral("MGKA")));
    // The long s, U+017F, folds onto "s", so "siſ" equals "SiS".
    EXPECT_TRUE(
        jet::textEqualsIgnoringCase(QStringLiteral("SiS"), QString::fromUtf16(u"si\u017F")));
    // The non-ASCII pair "é" and "É" folds equal, but the "x"/"e" mismatch alone must still make
    // the texts unequal.
    EXPECT_FALSE(jet::textEqualsIgnoringCase(QString::fromUtf16(u"Fx\u00E9"),
                                             QString::fromUtf16(u"Fe\u00C9")));
}

// A run database for the query cases.
struct QueryFixture : ::testing::Test {
    // Owns the run database for the test's lifetime; path is the file that SetUp writes inside it.
    QTemporaryDir dir;
    QString path;

    void SetUp() override {
        jetwriter::RunDatabase run;
        // Element rows are Symbol, Xray, Motor and Crystal, in storage order. Si comes first, so
        // any query without an element condition starts with Si.
        run.elements = {{QStringLiteral("Si"), QStringLiteral("ka"), 2, QStringLiteral("TAP")},
                        {QStringLiteral("Fe"), QStringLiteral("ka"), 1, QStringLiteral("LIF")},
                        {QStringLiteral("Fe"), QStringLiteral("kb"), 3, QStringLiteral("PET")}};
        // Sample rows are Types, Kilovolts, Numbers and Names. Kilovolts is read back at single
        // precision, so 15.1 prints as 15.1000004. The third row's QString() name comes back as
        // empty text, not "null", as the EmptyNameMatchesStar case shows.
        run.samples = {{2, 20.0, 14, QStringLiteral("Basalt glass")},
                       {1, 15.1, 14, QStringLiteral("Standard Fe metal")},
                       {1, 15.0, 7, QString()},
                       {3, 15.0, 7, QStringLiteral("O'Brien's wavescan")},
                       {1, 25.0, 3, QStringLiteral("Kα Ärger")}};
        path = jettest::writeRun(dir, run);
    }

    // First row as "Symbol Xray Motor Crystal | Types Kilovolts Numbers Names",
    // or "" at end of file.
    QString firstRow(const jet::SampleQuery& query) {
        // Each call opens the file anew, so the cases share no cursor or database state.
        auto db = jet::Database::open(path, true, true);
        auto result = db->openQuery(query);
        // A real row always contains " | ", so "" cannot be mistaken for a row.
        if (result->eof())
            return QString();
        // Null prints as "null" and text prints as it stands. Numbers print with 9 significant
        // digits, enough to show a single's widening to double, for example 15.1 becomes
        // 15.1000004.
        const auto text = [&](const char* name) {
            const jet::Value v = result->field(QLatin1String(name));
            if (v.isNull())
                return QStringLiteral("null");
            return v.isText() ? v.text : QString::number(v.number, 'g', 9);
        };
        return QStringLiteral("%1 %2 %3 %4 | %5 %6 %7 %8")
            .arg(text("Symbol"), text("Xray"), text("Motor"), text("Crystal"), text("Types"),
                 text("Kilovolts"), text("Numbers"), text("Names"));
    }
};

// name becomes the test's suffix; expected is the first row in firstRow's format, or "" for no
// row.
struct QueryCase {
    const char* name;
    jet::SampleQuery query;
    const char* expected;
};

// Each builder turns one condition on by its flag and fills in its values. They take and return
// the query by value, so they nest, as in named(kev(...)).
jet::SampleQuery allTypes() {
    jet::SampleQuery q;
    q.allTypes = true;
    return q;
}
jet::SampleQuery ofType(int type) {
    jet::SampleQuery q;
    q.type = type;
    return q;
}
jet::SampleQuery element(jet::SampleQuery q, const char* symbol, const char* xray) {
    q.elementXray = true;
    q.symbol = QString::fromUtf8(symbol);
    q.xray = QString::fromUtf8(xray);
    return q;
}
jet::SampleQuery spectrometer(jet::SampleQuery q, int motor, const char* crystal) {
    q.motorCrystal = true;
    q.motor = motor;
    q.crystal = QString::fromUtf8(crystal);
    return q;
}
jet::SampleQuery kev(jet::SampleQuery q, double kilovolts, int number) {
    q.kevStandard = true;
    q.kilovolts = kilovolts;
    q.number = number;
    return q;
}
jet::SampleQuery named(jet::SampleQuery q, const char* pattern) {
    q.sampleName = true;
    q.namePattern = QString::fromUtf8(pattern);
    return q;
}

// Combines the run database fixture with a QueryCase parameter.
class JetQuery : public QueryFixture, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(JetQuery, FirstRowOfTheResult) {
    EXPECT_EQ(firstRow(GetParam().query).toStdString(), GetParam().expected);
}

// With no element condition, the first row pairs the first element row, Si, with the first sample
// that passes. Crystal compares ignoring case ("lif" matches LIF). A double of 15.1 matches the
// single stored from 15.1. A name pattern uses LIKE, ignoring case even for "Kα Ä". An empty name
// still matches "*".
INSTANTIATE_TEST_SUITE_P(
    Conditions, JetQuery,
    ::testing::Values(
        QueryCase{"NoCriterionAllTypes", allTypes(), "Si ka 2 TAP | 2 20 14 Basalt glass"},
        QueryCase{"TypeStandard", ofType(1), "Si ka 2 TAP | 1 15.1000004 14 Standard Fe metal"},
        QueryCase{"TypeWavescan", ofType(3), "Si ka 2 TAP | 3 15 7 O'Brien's wavescan"},
        QueryCase{"TypeAbsent", ofType(4), ""},
        QueryCase{"ElementIgnoresCase", element(ofType(1), "FE", "KA"),
                  "Fe ka 1 LIF | 1 15.1000004 14 Standard Fe metal"},
        QueryCase{"ElementSecondLine", element(ofType(2), "fe", "kb"),
                  "Fe kb 3 PET | 2 20 14 Basalt glass"},
        QueryCase{"ElementAbsent", element(allTypes(), "Cu", "ka"), ""},
        QueryCase{"SpectrometerAndCrystal", spectrometer(allTypes(), 1, "lif"),
                  "Fe ka 1 LIF | 2 20 14 Basalt glass"},
        QueryCase{"SpectrometerWrongCrystal", spectrometer(allTypes(), 1, "TAP"), ""},
        QueryCase{"KevInSinglePrecision", kev(allTypes(), 15.1, 14),
                  "Si ka 2 TAP | 1 15.1000004 14 Standard Fe metal"},
        QueryCase{"KevWholeNumber", kev(ofType(3), 15, 7),
                  "Si ka 2 TAP | 3 15 7 O'Brien's wavescan"},
        QueryCase{"KevNoSuchStandard", kev(allTypes(), 15.1, 7), ""},
        QueryCase{"NameStartIgnoresCase", named(allTypes(), "standard*"),
                  "Si ka 2 TAP | 1 15.1000004 14 Standard Fe metal"},
        QueryCase{"NameWithQuote", named(allTypes(), "O'Brien*"),
                  "Si ka 2 TAP | 3 15 7 O'Brien's wavescan"},
        QueryCase{"NameUnicode", named(ofType(1), "kα ä*"), "Si ka 2 TAP | 1 25 3 Kα Ärger"},
        QueryCase{"EmptyNameMatchesStar", kev(named(ofType(1), "*"), 15, 7),
                  "Si ka 2 TAP | 1 15 7 "},
        QueryCase{"AllConditions",
                  named(kev(spectrometer(element(ofType(1), "Fe", "ka"), 1, "LIF"), 25, 3), "K*"),
                  "Fe ka 1 LIF | 1 25 3 Kα Ärger"}),
    [](const auto& param) { return std::string(param.param.name); });

// Three elements times the three type-1 samples (14, 7, 3) give nine rows. For each element row,
// the samples come in storage order.
TEST_F(QueryFixture, RowsComeElementOuterSampleInnerInStorageOrder) {
    auto db = jet::Database::open(path, true, true);
    auto result = db->openQuery(ofType(1));
    QStringList rows;
    for (; !result->eof(); result->moveNext())
        rows << result->field(QStringLiteral("Symbol")).text + u'/' +
                    QString::number(result->field(QStringLiteral("Numbers")).number);
    EXPECT_EQ(rows.join(u' '), QStringLiteral("Si/14 Si/7 Si/3 Fe/14 Fe/7 Fe/3 Fe/14 Fe/7 Fe/3"));
    // Once at eof, a known field reports no current record, while an unknown name still reports
    // item not found.
    EXPECT_EQ(jettest::errorOf([&] { result->field(QStringLiteral("Symbol")); }),
              jet::ErrNoCurrentRecord);
    EXPECT_EQ(jettest::errorOf([&] { result->field(QStringLiteral("Charge")); }),
              jet::ErrItemNotFound);
}

// Opening succeeds without the Sample table; the missing table is reported only when the query
// opens.
TEST(JetQueryTables, MissingTableOrColumnIsAnError) {
    QTemporaryDir dir;
    jetwriter::RunDatabase run;
    run.omitTables = QStringList{QStringLiteral("Sample")};
    const QString noSample = jettest::writeRun(dir, run, QStringLiteral("nosample.mdb"));
    auto db = jet::Database::open(noSample, true, true);
    EXPECT_EQ(jettest::errorOf([&] { db->openQuery(allTypes()); }), jet::ErrTableNotFound);

    // A Sample table holding only Types lacks columns the query reads, so openQuery reports item
    // not found.
    jetwriter::Database custom(jetwriter::JetFormat::Jet4);
    custom.addTable(QStringLiteral("Element"), jetwriter::elementTableColumns());
    custom.addTable(QStringLiteral("Sample"),
                    {{QStringLiteral("Types"), jetwriter::ColumnType::Integer, 0, true}});
    const QString noColumns = jettest::writeFixture(dir, custom, QStringLiteral("nocolumns.mdb"));
    auto db2 = jet::Database::open(noColumns, true, true);
    EXPECT_EQ(jettest::errorOf([&] { db2->openQuery(allTypes()); }), jet::ErrItemNotFound);
}

// The single sample's Types is Null. Neither all types nor type 0 selects it, so a Null type
// matches no condition.
TEST(JetQueryTables, NullTypesNeverMatchAndEmptyTablesGiveNoRow) {
    QTemporaryDir dir;
    jetwriter::Database db(jetwriter::JetFormat::Jet4);
    auto* element = db.addTable(QStringLiteral("Element"), jetwriter::elementTableColumns());
    auto* sample = db.addTable(QStringLiteral("Sample"), jetwriter::sampleTableColumns());
    jetwriter::Row elementRow(jetwriter::elementTableColumns().size());
    elementRow[1] = QStringLiteral("Fe");
    elementRow[2] = QStringLiteral("ka");
    ASSERT_TRUE(element->addRow(elementRow));
    jetwriter::Row sampleRow(jetwriter::sampleTableColumns().size());
    sampleRow[8] = false;                   // Flagged (Boolean)
    ASSERT_TRUE(sample->addRow(sampleRow)); // Types is Null
    const QString path = jettest::writeFixture(dir, db);
    auto reader = jet::Database::open(path, true, true);
    EXPECT_TRUE(reader->openQuery(allTypes())->eof());
    EXPECT_TRUE(reader->openQuery(ofType(0))->eof());
}

} // namespace
