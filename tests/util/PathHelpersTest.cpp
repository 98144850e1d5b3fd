// Path, file name and string helpers; "/" is the separator.

#include "util/PathHelpers.h"

#include "support/FakePlatform.h"
#include "support/PrintQString.h"
#include "support/TempDir.h"
#include "util/ErrorFlag.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// One input path and the three results expected for it: fileName is what follows the last '/',
// pathOnly runs up to and including that slash, and pathOnly2 is pathOnly without it. With no
// slash, both path parts are empty.
struct PathCase {
    const char* path;
    const char* fileName;
    const char* pathOnly;
    const char* pathOnly2;
};

// Runs the same check once for each entry of kPathCases.
class PathPartsTest : public ::testing::TestWithParam<PathCase> {};

// A FakePlatform per case captures any message. No path may show one, the empty path included.
TEST_P(PathPartsTest, TakenApartAtTheLastSlash) {
    FakePlatform fake;
    const PathCase& c = GetParam();
    const QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(MiscGetFileNameOnly(path), QString::fromUtf8(c.fileName));
    EXPECT_EQ(MiscGetPathOnly(path), QString::fromUtf8(c.pathOnly));
    EXPECT_EQ(MiscGetPathOnly2(path), QString::fromUtf8(c.pathOnly2));
    EXPECT_TRUE(fake.messages.shown.empty());
}

// '/opt/zelm/' ends in the slash, so its file name is empty. In 'a//b' only the last slash splits,
// so the doubled slash stays in the path parts.
const PathCase kPathCases[] = {
    {"/opt/zelm/run.mdb", "run.mdb", "/opt/zelm/", "/opt/zelm"},
    {"run.mdb", "run.mdb", "", ""},
    {"/opt/zelm/", "", "/opt/zelm/", "/opt/zelm"},
    {"/run.mdb", "run.mdb", "/", ""},
    {"", "", "", ""},
    {"C:\\data\\run.mdb", "C:\\data\\run.mdb", "", ""}, // a backslash is an ordinary character
    {"a//b", "b", "a//", "a/"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PathPartsTest, ::testing::ValuesIn(kPathCases));

// A dot in the first place does not count, so '.profile' is kept whole, and 'name.' loses only its
// dot. '/a.d/file' is cut at the dot inside the directory part, because the search for the last
// dot does not stop at a slash.
TEST(MiscGetFileNameNoExtension, CutsAtTheLastDotAfterTheFirstCharacter) {
    FakePlatform fake;
    EXPECT_EQ(MiscGetFileNameNoExtension(QStringLiteral("run.2024.mdb")),
              QStringLiteral("run.2024"));
    EXPECT_EQ(MiscGetFileNameNoExtension(QStringLiteral(".profile")), QStringLiteral(".profile"));
    EXPECT_EQ(MiscGetFileNameNoExtension(QStringLiteral("name.")), QStringLiteral("name"));
    EXPECT_EQ(MiscGetFileNameNoExtension(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(MiscGetFileNameNoExtension(QStringLiteral("/a.d/file")), QStringLiteral("/a"));
}

// saved_ is read when the fixture is built, before the test body runs, and the destructor makes it
// current again, so one test's directory change does not reach the next. TempDir supplies the
// scratch directory.
class ChangePathTest : public ::testing::Test {
protected:
    ~ChangePathTest() override { QDir::setCurrent(saved_); }
    FakePlatform fake;
    TempDir dir;

private:
    QString saved_ = QDir::currentPath();
};

// Only the part up to the last slash is used. Without a trailing slash, 'prog' counts as a file
// name and its parent becomes current; with the slash, prog itself does. Both sides are compared
// as canonical paths, so links in the temporary location cannot cause a mismatch.
TEST_F(ChangePathTest, DirectoryWithoutTrailingSlashMakesItsParentCurrent) {
    const QString sub = dir.mkdir(QStringLiteral("prog"));
    MiscChangePath(sub);
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_EQ(QDir::current().canonicalPath(), QFileInfo(dir.path()).canonicalFilePath());
    MiscChangePath(sub + QLatin1Char('/'));
    EXPECT_EQ(QDir::current().canonicalPath(), QFileInfo(sub).canonicalFilePath());
}

// A path of blanks and a name without a slash both leave the current directory and the error flag
// unchanged.
TEST_F(ChangePathTest, BlankPathOrBareNameDoesNothing) {
    const QString before = QDir::currentPath();
    MiscChangePath(QStringLiteral("   "));
    MiscChangePath(QStringLiteral("file.txt"));
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_EQ(QDir::currentPath(), before);
}

// The directory part '/none/' does not exist, so the call raises the flag and shows one critical
// message titled MiscChangePath.
TEST_F(ChangePathTest, MissingDirectoryIsARunTimeFailure) {
    MiscChangePath(dir.path() + QStringLiteral("/none/x"));
    EXPECT_TRUE(ErrorIsSet());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("MiscChangePath"));
    EXPECT_EQ(fake.messages.shown[0].icon, platform::MsgIcon::Critical);
}

// With equal lengths the replacing repeats until no match is left: 'aab' becomes 'aba' and then
// 'baa'.
TEST(MiscReplaceString, ReplacesUntilNoneIsLeft) {
    FakePlatform fake;
    QString text = QStringLiteral("a\tb\t\tc");
    MiscReplaceString(text, QStringLiteral("\t"), QStringLiteral(" "));
    EXPECT_EQ(text, QStringLiteral("a b  c"));
    // A replacement that makes a new occurrence is replaced too.
    text = QStringLiteral("aab");
    MiscReplaceString(text, QStringLiteral("ab"), QStringLiteral("ba"));
    EXPECT_EQ(text, QStringLiteral("baa"));
    text = QStringLiteral("xyz");
    MiscReplaceString(text, QStringLiteral("q"), QStringLiteral("r"));
    EXPECT_EQ(text, QStringLiteral("xyz"));
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(fake.messages.shown.empty());
}

// The length check comes before any search: 'q' to 'rr' finds nothing but still raises the flag,
// and MiscReplaceStringA with 'x' to 'rr' warns with an exclamation icon and leaves the text
// unchanged.
TEST(MiscReplaceString, DifferentLengthsWarnEvenWhenNothingMatches) {
    FakePlatform fake;
    QString text = QStringLiteral("xyz");
    MiscReplaceString(text, QStringLiteral("q"), QStringLiteral("rr"));
    EXPECT_TRUE(ErrorIsSet());
    MiscReplaceStringA(text, QStringLiteral("x"), QStringLiteral("rr"));
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_EQ(text, QStringLiteral("xyz"));
    ASSERT_EQ(fake.messages.shown.size(), 2u);
    EXPECT_EQ(fake.messages.shown[0].text, QStringLiteral("Strings are different length"));
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("MiscReplaceString"));
    EXPECT_EQ(fake.messages.shown[1].title, QStringLiteral("MiscReplaceStringA"));
    EXPECT_EQ(fake.messages.shown[1].icon, platform::MsgIcon::Exclamation);
}

// An empty text is returned before the length check, so 'a' to 'bb' on it shows nothing. Identical
// strings also leave the text as it was.
TEST(MiscReplaceString, EmptyTextOrSameStringsDoNothing) {
    FakePlatform fake;
    QString text;
    MiscReplaceString(text, QStringLiteral("a"), QStringLiteral("bb"));
    text = QStringLiteral("abc");
    MiscReplaceString(text, QStringLiteral("a"), QStringLiteral("a"));
    EXPECT_EQ(text, QStringLiteral("abc"));
    EXPECT_TRUE(fake.messages.shown.empty());
}

// Each call skips the leading blanks and takes everything up to the next space as the word, in
// lower case with its double quotes removed. The rest of the line, including its leading blanks,
// stays in the line, so quoted phrases are split like any other text.
TEST(MiscParseStringToString, TakesWordAfterWord) {
    FakePlatform fake;
    QString line = QStringLiteral("  First   \"Second\" \"two words\"");
    QString word;
    MiscParseStringToString(line, word);
    EXPECT_EQ(word, QStringLiteral("first"));
    EXPECT_EQ(line, QStringLiteral("   \"Second\" \"two words\""));
    MiscParseStringToString(line, word);
    EXPECT_EQ(word, QStringLiteral("second"));
    MiscParseStringToString(line, word);
    EXPECT_EQ(word, QStringLiteral("two")); // split at the first space, quotes or not
    MiscParseStringToString(line, word);
    EXPECT_EQ(word, QStringLiteral("words"));
    EXPECT_TRUE(line.isEmpty());
    EXPECT_FALSE(ErrorIsSet());

    // Once the line is empty, another call clears the word, raises the flag and shows 'Empty
    // string'.
    MiscParseStringToString(line, word);
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_TRUE(word.isEmpty());
    EXPECT_EQ(fake.messageTexts(), QStringList{QStringLiteral("Empty string")});
    EXPECT_EQ(fake.messages.shown[0].title, QStringLiteral("MiscParseStringToString"));
}

// Each character is replaced position by position: backslash and slash become '_', the double
// quote becomes a single quote, ':' becomes ';', '&' becomes '+', '*', '|', '>' and '<' become
// '-', and '?' becomes '!'. A blank string is left unchanged and reported with a critical 'String
// is blank' message.
TEST(MiscModifyStringToFilenameError, ReplacesTheCharactersAFileNameCannotHold) {
    FakePlatform fake;
    QString text = QStringLiteral("\\/\":&*|><?");
    MiscModifyStringToFilenameError(text);
    EXPECT_EQ(text, QStringLiteral("__';+----!"));
    EXPECT_FALSE(ErrorIsSet());

    QString blank = QStringLiteral("   ");
    MiscModifyStringToFilenameError(blank);
    EXPECT_TRUE(ErrorIsSet());
    EXPECT_EQ(blank, QStringLiteral("   "));
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text, QStringLiteral("String is blank"));
    EXPECT_EQ(fake.messages.shown[0].icon, platform::MsgIcon::Critical);
}

// The first character is selected, yet CR LF is appended after the whole text rather than
// replacing the selection. The control receives focus, events run once, and the caret ends at 5
// (three letters plus two line-end characters) with nothing selected.
TEST(MiscAddCRToText, AppendsALineEndAndPutsTheCaretAfterIt) {
    FakePlatform fake;
    fake.log.replaceSelection(QStringLiteral("abc"));
    fake.log.setSelection(0, 1);
    MiscAddCRToText(fake.log);
    EXPECT_EQ(fake.log.text(), QStringLiteral("abc\r\n"));
    EXPECT_TRUE(fake.log.focused);
    EXPECT_EQ(fake.events.count, 1);
    EXPECT_EQ(fake.log.selectionStart(), 5);
    EXPECT_EQ(fake.log.selectionLength(), 0);
}

// The result is the first character upper-cased followed by the last character, so 'fe' gives 'Fe'
// and 'abc' gives 'Ac'. A single character is only upper-cased, and an empty string stays empty.
TEST(MiscAutoUcase, FirstCharacterUpperCasedThenTheLast) {
    FakePlatform fake;
    EXPECT_EQ(MiscAutoUcase(QStringLiteral("f")), QStringLiteral("F"));
    EXPECT_EQ(MiscAutoUcase(QStringLiteral("fe")), QStringLiteral("Fe"));
    EXPECT_EQ(MiscAutoUcase(QStringLiteral("abc")), QStringLiteral("Ac"));
    EXPECT_EQ(MiscAutoUcase(QString()), QString());
}

// A case-insensitive match is found until an entry with the exact spelling exists, and then the
// exact one wins. Patterns and relative components such as 'E*.DAT' or '../x' give an empty
// result. ResolveFileNameCase swaps the last component for the spelling found on disk and returns
// its input unchanged when nothing matches.
TEST(FindEntryIgnoringCase, ExactSpellingFirstThenAnyCase) {
    TempDir dir;
    dir.write(QStringLiteral("Elements.dat"), "");
    EXPECT_EQ(FindEntryIgnoringCase(dir.path(), QStringLiteral("ELEMENTS.DAT")),
              QStringLiteral("Elements.dat"));
    EXPECT_EQ(ResolveFileNameCase(dir.path() + QStringLiteral("/elements.DAT")),
              dir.path() + QStringLiteral("/Elements.dat"));
    dir.write(QStringLiteral("ELEMENTS.DAT"), "");
    EXPECT_EQ(FindEntryIgnoringCase(dir.path(), QStringLiteral("ELEMENTS.DAT")),
              QStringLiteral("ELEMENTS.DAT"));
    EXPECT_EQ(FindEntryIgnoringCase(dir.path(), QStringLiteral("E*.DAT")), QString());
    EXPECT_EQ(FindEntryIgnoringCase(dir.path(), QStringLiteral("../x")), QString());
    EXPECT_EQ(ResolveFileNameCase(dir.path() + QStringLiteral("/none.dat")),
              dir.path() + QStringLiteral("/none.dat"));
}

} // namespace
