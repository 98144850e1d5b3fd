// The prepared LIKE pattern that the query tests each Sample row with must
// answer exactly as likeMatches does on the decoded text, for every way a
// text is stored: Jet 3 code page bytes, Jet 4 UCS-2, Jet 4 compressed with
// switches between one and two bytes.
#include "JetTestSupport.h"

#include "jetwriter/TextCodec.h"
#include "platform/jet/TextCodec.h"
#include "platform/jet/TextMatch.h"

#include <optional>

namespace {

using jet::detail::Bytes;

struct PatternCase {
    const char16_t* text;
    const char16_t* pattern;
    bool matches;
};

// Jet 4 compression as Access writes it: characters U+0001 to U+00FF one
// byte each, runs of others two bytes each, a zero byte at every switch.
// None when a two-byte character would read as a switch (its low byte 0).
std::optional<QByteArray> compressedMixed(const QString& text) {
    QByteArray out("\xFF\xFE", 2);
    bool oneByte = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool fits = u >= 0x01 && u <= 0xFF;
        if (fits != oneByte) {
            out.append('\0');
            oneByte = fits;
        }
        if (!fits && (u & 0xFF) == 0)
            return std::nullopt;
        out.append(static_cast<char>(u & 0xFF));
        if (!fits)
            out.append(static_cast<char>(u >> 8));
    }
    return out;
}

struct StoredForm {
    const char* name;
    jet::Format format;
    QByteArray bytes;
};

Bytes bytesOf(const QByteArray& bytes) {
    return Bytes(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                 static_cast<std::size_t>(bytes.size()));
}

// Every form in which `text` can be stored: the code page only when it has
// every character (the writer puts '?' for the others).
std::vector<StoredForm> storedForms(const QString& text) {
    std::vector<StoredForm> forms;
    const QByteArray codePage = jetwriter::detail::encodeCodePage1252(text);
    if (codePage.count('?') == text.count(u'?'))
        forms.push_back({"Jet 3", jet::Format::Jet3, codePage});
    forms.push_back({"Jet 4", jet::Format::Jet4, jetwriter::detail::encodeUcs2(text, false)});
    if (const auto compressed = compressedMixed(text))
        forms.push_back({"Jet 4 compressed", jet::Format::Jet4, *compressed});
    return forms;
}

class JetLikePattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(JetLikePattern, StoredTextMatchesAsItsDecodedString) {
    const QString text = QString::fromUtf16(GetParam().text);
    const QString pattern = QString::fromUtf16(GetParam().pattern);
    const jet::LikePattern prepared(pattern);
    const bool expected = GetParam().matches;
    ASSERT_EQ(jet::likeMatches(text, pattern), expected);
    EXPECT_EQ(prepared.matches(text), expected);
    for (const StoredForm& form : storedForms(text)) {
        ASSERT_EQ(jet::detail::decodeText(form.format, bytesOf(form.bytes)), text) << form.name;
        EXPECT_EQ(prepared.matchesStored(form.format, bytesOf(form.bytes)), expected) << form.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JetLikePattern,
    ::testing::Values(
        // ASCII: literal starts, wildcards before the final star, whole texts.
        PatternCase{u"Sample 12 grain 3", u"sample*", true},
        PatternCase{u"Sample 12", u"SAMPLE 1?*", true},
        PatternCase{u"Sample 12", u"Sample #*", true},
        PatternCase{u"Sample x2", u"Sample #*", false}, PatternCase{u"Basalt", u"[a-c]asalt", true},
        PatternCase{u"Basalt", u"[!b]*", false}, PatternCase{u"Basalt", u"[!x]asalt**", true},
        PatternCase{u"Basalt", u"[]B*", true}, PatternCase{u"a[b", u"a[b*", true},
        PatternCase{u"Fe [metal]", u"Fe [[]m*", true}, PatternCase{u"Basalt", u"Basalt", true},
        PatternCase{u"Basalt glass", u"Basalt", false}, PatternCase{u"Basal", u"Basalt*", false},
        PatternCase{u"a", u"a[!b]", false}, PatternCase{u"", u"*", true},
        PatternCase{u"", u"", true}, PatternCase{u"", u"?*", false},
        // A star before other characters: the decoded text is searched.
        PatternCase{u"Basalt glass", u"*GLASS", true}, PatternCase{u"Basalt glass", u"B*t*s", true},
        PatternCase{u"abcabcabc", u"*a*b*d", false},
        // Beyond ASCII, in all three stored forms where the code page has it.
        PatternCase{u"Ärger", u"är*", true}, PatternCase{u"Œuvre", u"œ*", true},
        PatternCase{u"\u0178es", u"\u00FF*", true}, PatternCase{u"ΣΟΦΙΑ", u"σοφ*", true},
        PatternCase{u"Kα line", u"kΑ*", true}, PatternCase{u"Σ", u"ς", true},
        PatternCase{u"Émail", u"[é]mail", true}, PatternCase{u"Émail", u"[à-ÿ]mail", true},
        PatternCase{u"émail", u"[À-Þ]mail", true}, PatternCase{u"Probe \u0663", u"Probe #", true},
        PatternCase{u"Ārger", u"ā*", true},
        // Characters whose case folding is special: the Kelvin sign and the
        // long s fold onto ASCII letters; the sharp s folds to itself only
        // (never to "ss"), the capital sharp s onto it; the dotted capital I
        // folds to itself and the dotless i is no i; the micro sign folds
        // onto the Greek mu.
        PatternCase{u"\u212A-feldspar", u"k-f*", true},
        PatternCase{u"Kalifeldspat", u"\u212Aali*", true}, PatternCase{u"Gla\u017F", u"GLAS", true},
        PatternCase{u"glass", u"gla\u017F\u017F", true}, PatternCase{u"Straße", u"STRASSE*", false},
        PatternCase{u"STRASSE", u"straß*", false}, PatternCase{u"Straße", u"STRA\u1E9EE", true},
        PatternCase{u"İzmir", u"izmir*", false}, PatternCase{u"İzmir", u"İZMIR", true},
        PatternCase{u"ıi", u"II", false}, PatternCase{u"I", u"ı", false},
        PatternCase{u"µm grains", u"μm*", true}, PatternCase{u"µm grains", u"Μm*", true},
        // Characters outside the first plane, and lone surrogates, which
        // read as U+FFFD.
        PatternCase{u"\U00010400x", u"\U00010428X*", true}, PatternCase{u"\U00010400", u"?", true},
        PatternCase{u"\U00010400", u"??", false},
        PatternCase{u"a\xD800"
                    u"b",
                    u"a?b", true},
        PatternCase{u"a\xD800"
                    u"b",
                    u"a\xFFFD"
                    u"b*",
                    true},
        PatternCase{u"a\xDC00", u"a?", true}, PatternCase{u"a\xD800", u"a??", false}));

// The name criterion over each kind of Names column gives the rows whose
// name, as the table reads it, matches by likeMatches.
struct NamesColumn {
    const char* name;
    jetwriter::JetFormat format;
    jetwriter::ColumnType type;
    bool compressed;
};

class JetNameCriterion : public ::testing::TestWithParam<NamesColumn> {};

TEST_P(JetNameCriterion, MatchesTheNamesTheTableReads) {
    const NamesColumn& kind = GetParam();
    QTemporaryDir dir;
    jetwriter::Database db(kind.format);
    auto* element = db.addTable(QStringLiteral("Element"),
                                {{QStringLiteral("Symbol"), jetwriter::ColumnType::Text},
                                 {QStringLiteral("Xray"), jetwriter::ColumnType::Text},
                                 {QStringLiteral("Motor"), jetwriter::ColumnType::Integer},
                                 {QStringLiteral("Crystal"), jetwriter::ColumnType::Text}});
    ASSERT_TRUE(element->addRow({"Fe", "ka", 1, "LIF"}));
    jetwriter::Column names{QStringLiteral("Names"), kind.type, 80, kind.compressed};
    auto* sample = db.addTable(QStringLiteral("Sample"),
                               {{QStringLiteral("Types"), jetwriter::ColumnType::Integer},
                                names,
                                {QStringLiteral("Kilovolts"), jetwriter::ColumnType::Single},
                                {QStringLiteral("Numbers"), jetwriter::ColumnType::Integer}});
    const QStringList stored = {
        QStringLiteral("Sample 12"),        QStringLiteral("Ärger"),
        QStringLiteral("Kα line"),          QStringLiteral("µm grains"),
        QStringLiteral("Straße"),           QString::fromUtf16(u"Gla\u017F"),
        QString::fromUtf16(u"\u212Aelvin"), QString()};
    for (const QString& name : stored)
        ASSERT_TRUE(sample->addRow({1, name, 15.0, 1}));
    ASSERT_TRUE(sample->addRow({1, jetwriter::Value(), 15.0, 1}));
    const QString path = jettest::writeFixture(dir, db);

    auto reader = jet::Database::open(path, true, true);
    QStringList read; // as the table reads them (Jet 3 lacks some characters)
    for (auto rows = reader->openTable(QStringLiteral("Sample")); !rows->eof(); rows->moveNext()) {
        const jet::Value value = rows->field(QStringLiteral("Names"));
        read << (value.isText() ? value.text : QStringLiteral("<null>"));
    }
    ASSERT_EQ(read.size(), stored.size() + 1);
    for (const char16_t* pattern : {u"k*", u"ä*", u"STRASSE*", u"glas*", u"μ*", u"*", u"", u"?*",
                                    u"*line", u"[s-z]*", u"sample #*"}) {
        const QString like = QString::fromUtf16(pattern);
        QStringList expected;
        for (const QString& name : read)
            if (name != QStringLiteral("<null>") && jet::likeMatches(name, like))
                expected << name;
        jet::SampleQuery query;
        query.sampleName = true;
        query.namePattern = like;
        query.allTypes = true;
        QStringList found;
        for (auto result = reader->openQuery(query); !result->eof(); result->moveNext())
            found << result->field(QStringLiteral("Names")).text;
        EXPECT_EQ(found, expected) << "LIKE '" << like.toStdString() << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, JetNameCriterion,
    ::testing::Values(
        NamesColumn{"Jet3Text", jetwriter::JetFormat::Jet3, jetwriter::ColumnType::Text, false},
        NamesColumn{"Jet4TextCompressed", jetwriter::JetFormat::Jet4, jetwriter::ColumnType::Text,
                    true},
        NamesColumn{"Jet4TextUncompressed", jetwriter::JetFormat::Jet4, jetwriter::ColumnType::Text,
                    false},
        NamesColumn{"Jet4Memo", jetwriter::JetFormat::Jet4, jetwriter::ColumnType::Memo, true}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
