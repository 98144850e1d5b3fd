// The field-by-field reading rule of the data files.

#include "data/FreeFormatReader.h"
#include "data/DataFiles.h"
#include "data/DataFixture.h"
#include "support/ScopedLocale.h"
#include "util/ErrorFlag.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The fields are the values expected from readText in order; after the last the reader must be at
// its end.
struct TextCase {
    const char* name;
    const char* input;
    QStringList fields;
};

class FreeFormatTexts : public ::testing::TestWithParam<TextCase> {};

// atEnd after the last expected field makes any extra field fail the case.
TEST_P(FreeFormatTexts, ReadsTheFieldsInOrder) {
    const TextCase& c = GetParam();
    FreeFormatReader reader(QString::fromUtf8(c.input));
    for (const QString& expected : c.fields) {
        EXPECT_EQ(reader.readText(), expected);
    }
    EXPECT_TRUE(reader.atEnd());
}

// A quoted field keeps commas and blanks, and blanks alone separate quoted fields; an unquoted
// field runs to a comma or line end and is trimmed; a comma right after a quoted field is its
// separator, so ",," between two quoted fields gives one empty field; blank lines do not count.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeFormatTexts,
    ::testing::Values(
        TextCase{"QuotedHoldsCommasAndBlanks", "\"a, b\",\"c\"", {"a, b", "c"}},
        TextCase{"QuotedSeparatedByBlanksAlone", "\"a\"   \"b\"  \"\"", {"a", "b", ""}},
        TextCase{"UnquotedEndsAtCommaTrimmed", "  ab c  , d\r\n", {"ab c", "d"}},
        TextCase{"UnquotedEndsAtLineEnd", "ab\r\ncd\nef", {"ab", "cd", "ef"}},
        TextCase{"EmptyFieldsBetweenCommas", "a,,b, ,c", {"a", "", "b", "", "c"}},
        TextCase{"LineBreaksDoNotMatter", "\"a\"\r\n\r\n\r\n   \"b\"\t\"c\"", {"a", "b", "c"}},
        TextCase{"QuoteAfterCommaSkipsOneComma", "\"a\",,\"b\"", {"a", "", "b"}},
        TextCase{"UnterminatedQuoteRunsToTheEnd", "\"a b", {"a b"}},
        TextCase{"TabsAroundUnquoted", "\tx\t,y", {"x", "y"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Values are the doubles expected from readDouble in order.
struct NumberCase {
    const char* name;
    const char* input;
    std::vector<double> values;
};

class FreeFormatNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FreeFormatNumbers, ReadsTheValuesInOrder) {
    const NumberCase& c = GetParam();
    FreeFormatReader reader(QString::fromUtf8(c.input));
    for (const double expected : c.values) {
        EXPECT_DOUBLE_EQ(reader.readDouble(), expected);
    }
    EXPECT_TRUE(reader.atEnd());
}

// Blanks end a number as a comma does; an empty or non-numeric field reads as 0, leading digits
// count ("12abc" is 12), D works as E, an exponent without digits is dropped, and one too small to
// hold gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeFormatNumbers,
    ::testing::Values(
        NumberCase{"EndAtBlanks", "1 2   3", {1, 2, 3}},
        NumberCase{"EndAtCommasWithBlanks", "1 , 2,3 ,\r\n4", {1, 2, 3, 4}},
        NumberCase{"EmptyFieldIsZero", "1,,2", {1, 0, 2}},
        NumberCase{
            "SignsFractionsExponents", "-1.5 +.25 1e3 2D-2 -3E+1", {-1.5, 0.25, 1000, 0.02, -30}},
        NumberCase{"TextIsZero", "abc 12abc .", {0, 12, 0}},
        NumberCase{"QuotedNumber", "\"7.5\" 1", {7.5, 1}},
        NumberCase{"ExponentWithoutDigitsIgnored", "5e 6", {5, 6}},
        NumberCase{"LongExponents", "1e0000000005 2E-00000000001 3e-9999999999", {1e5, 0.2, 0}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A lab desktop in a language that writes a decimal comma reads the files
// the same way: the point is the decimal separator whatever the locale.
TEST(FreeFormatReader, NumbersReadTheSameUnderACommaLocale) {
    // The locale is restored when german goes out of scope.
    const ScopedLocale german(kGermanLocale);
    FreeFormatReader reader(QStringLiteral("4.0267 -1.5e3 2D-2 .25 7,5"));
    EXPECT_DOUBLE_EQ(reader.readDouble(), 4.0267);
    EXPECT_DOUBLE_EQ(reader.readDouble(), -1500);
    EXPECT_DOUBLE_EQ(reader.readDouble(), 0.02);
    EXPECT_FLOAT_EQ(reader.readSingle(), 0.25f);
    // "7,5" is two fields, 7 and 5, under any locale.
    EXPECT_EQ(reader.readShort(), 7); // the comma ends the field, as anywhere
    EXPECT_EQ(reader.readShort(), 5);
}

// Returns the RuntimeFailure the read throws; when nothing is thrown it records a test failure and
// returns a default one, so the caller's checks fail too.
RuntimeFailure FailureOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const RuntimeFailure& failure) {
        return failure;
    }
    ADD_FAILURE() << "no failure";
    return {};
}

TEST(FreeFormatReader, ReadingPastTheEndIsFailure62) {
    // An empty input, one of blanks and line ends only, and "1," once the 1 is read: a trailing
    // comma leaves no empty field behind, unlike "1,,2".
    for (const char* input : {"", "   \r\n\t\r\n", "1,"}) {
        FreeFormatReader reader(QString::fromUtf8(input));
        if (QByteArray(input) == "1,") {
            reader.readShort();
        }
        EXPECT_TRUE(reader.atEnd()) << input;
        const RuntimeFailure failure = FailureOf([&] { reader.readText(); });
        EXPECT_EQ(failure.number, errors::InputPastEnd.number) << input;
        EXPECT_EQ(failure.text, QStringLiteral("Input past end of file"));
    }
}

// Each type reads values up to its own limit and reports Overflow beyond it: 32767 and -32768 fit
// a short, 32768 does not; 3e38 fits a float, 1e39 does not; 1e400 does not fit a double.
TEST(FreeFormatReader, ValuesBeyondTheTypeOverflow) {
    FreeFormatReader integers(QStringLiteral("32767 -32768 32768"));
    EXPECT_EQ(integers.readShort(), 32767);
    EXPECT_EQ(integers.readShort(), -32768);
    EXPECT_EQ(FailureOf([&] { integers.readShort(); }).number, errors::Overflow.number);

    FreeFormatReader singles(QStringLiteral("3e38 1e39"));
    EXPECT_FLOAT_EQ(singles.readSingle(), 3e38f);
    EXPECT_EQ(FailureOf([&] { singles.readSingle(); }).number, errors::Overflow.number);

    FreeFormatReader doubles(QStringLiteral("1e400"));
    EXPECT_EQ(FailureOf([&] { doubles.readDouble(); }).number, errors::Overflow.number);
}

// A value half-way between two integers goes to the even one: 2.5 to 2, 3.5 to 4, -2.5 to -2.
TEST(FreeFormatReader, IntegersRoundHalfToEven) {
    FreeFormatReader reader(QStringLiteral("2.5 3.5 -2.5 1.4999"));
    EXPECT_EQ(reader.readShort(), 2);
    EXPECT_EQ(reader.readShort(), 4);
    EXPECT_EQ(reader.readShort(), -2);
    EXPECT_EQ(reader.readShort(), 1);
}

// A byte sequence that is not valid UTF-8 is read as Windows-1252 throughout, so the lone byte
// becomes the same character that the second reader decodes from its two UTF-8 bytes.
TEST(FreeFormatReader, DecodesWindows1252WhenNotUtf8) {
    FreeFormatReader reader =
        FreeFormatReader::fromBytes(QByteArray("\"Ni\xe9\" \"\xc3\xa9t\xc3\xa9\""));
    EXPECT_EQ(reader.readText(), QString::fromUtf8("Ni\xc3\xa9"));
    FreeFormatReader utf8 = FreeFormatReader::fromBytes(QByteArray("\"\xc3\xa9t\xc3\xa9\""));
    EXPECT_EQ(utf8.readText(), QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
}

// Data files as Windows editors save them: UTF-16 with a byte-order mark
// (either byte order), UTF-8 with a mark, and lines ended by CR alone.
TEST(FreeFormatReader, DecodesWhatWindowsEditorsSave) {
    // Each UTF-16 form is built by hand after its byte-order mark: low byte first for
    // little-endian, high byte first for big-endian.
    const QString text = QString::fromUtf16(u"\"Ni\u00e9\" 4.0267\r\n-2\r\n");
    QByteArray utf16le("\xFF\xFE");
    QByteArray utf16be("\xFE\xFF");
    for (const QChar c : text) {
        utf16le += static_cast<char>(c.unicode() & 0xFF);
        utf16le += static_cast<char>(c.unicode() >> 8);
        utf16be += static_cast<char>(c.unicode() >> 8);
        utf16be += static_cast<char>(c.unicode() & 0xFF);
    }
    // The last input is UTF-8 without a mark and with CR alone ending each line; all four must
    // give the same three values and then the end.
    for (const QByteArray& bytes : {utf16le, utf16be, QByteArray("\xEF\xBB\xBF") + text.toUtf8(),
                                    QByteArray("\"Ni\xC3\xA9\" 4.0267\r-2\r")}) {
        FreeFormatReader reader = FreeFormatReader::fromBytes(bytes);
        EXPECT_EQ(reader.readText(), QString::fromUtf16(u"Ni\u00e9"));
        EXPECT_FLOAT_EQ(reader.readSingle(), 4.0267f);
        EXPECT_EQ(reader.readShort(), -2);
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST(DataFiles, MissingFileIsFileNotFound) {
    TempDir dir;
    const RuntimeFailure failure =
        FailureOf([&] { OpenDataInput(dir.file(QStringLiteral("NONE.DAT"))); });
    EXPECT_EQ(failure.number, errors::FileNotFound.number);
}

TEST(DataFiles, FileAboveTheLimitIsRefused) {
    TempDir dir;
    const QString path =
        dir.write(QStringLiteral("BIG.DAT"), QByteArray(kDataFileSizeLimit + 1, ' '));
    // One byte over kDataFileSizeLimit is refused with the OutOfMemory number; a small file in the
    // same directory reads normally.
    EXPECT_EQ(FailureOf([&] { OpenDataInput(path); }).number, errors::OutOfMemory.number);
    const QString small = dir.write(QStringLiteral("SMALL.DAT"), QByteArray("\"a\" 1"));
    FreeFormatReader reader = OpenDataInput(small);
    EXPECT_EQ(reader.readText(), QStringLiteral("a"));
}

TEST(DataFiles, WriterWritesCrLfLines) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("OUT.DAT"));
    DataFileWriter writer(path);
    writer.writeLine(QStringLiteral("a"));
    writer.writeLine(QStringLiteral("b"));
    writer.close();
    // Each writeLine ends its line with CR LF.
    EXPECT_EQ(ReadAll(path), QByteArray("a\r\nb\r\n"));
}

// A file that is being written is not seen under its name until it is
// complete: a start that fails half-way (a full disk, a failed check) leaves
// no truncated file that every later start would stumble over.
TEST(DataFiles, WrittenFileAppearsOnlyWhenComplete) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("OUT.DAT"));
    {
        DataFileWriter abandoned(path);
        abandoned.writeLine(QStringLiteral("a"));
        abandoned.flush();
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    // Hidden entries are listed too, so no leftover working file of the abandoned writer can
    // escape the check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());

    dir.write(QStringLiteral("OUT.DAT"), "old");
    DataFileWriter writer(path);
    writer.writeLine(QStringLiteral("new"));
    // Until close, the existing file keeps its old content.
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    writer.close();
    EXPECT_EQ(ReadAll(path), QByteArray("new\r\n"));
}

} // namespace
