// The profile reader's rules, each as the case a hand-edited file meets.

#include "platform/ProfileFile.h"
#include "support/PrintQString.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

#include <QFile>

#include <QString>

#include <gtest/gtest.h>

#include <limits>

namespace {

using platform::ProfileFile;

// Parses the bytes as a whole file and reads one key, with a "<default>" fallback that no test
// value equals.
QString Text(const QByteArray& file, const char* section, const char* key,
             const char* fallback = "<default>") {
    return ProfileFile::parse(file).readText(QLatin1String(section), QLatin1String(key),
                                             QLatin1String(fallback));
}

// -77 as fallback tells a missing key apart from a value that reads as 0.
int Integer(const QByteArray& file, const char* section, const char* key, int fallback = -77) {
    return ProfileFile::parse(file).readInteger(QLatin1String(section), QLatin1String(key),
                                                fallback);
}

TEST(ProfileFile, MissingSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(Text("[A]\nk=v\n", "B", "k"), QStringLiteral("<default>"));
    EXPECT_EQ(Text("[A]\nk=v\n", "A", "x"), QStringLiteral("<default>"));
    EXPECT_EQ(Integer("[A]\nk=5\n", "A", "x"), -77);
}

TEST(ProfileFile, SectionAndKeyNamesIgnoreCase) {
    EXPECT_EQ(Text("[hardware]\nINTERFACETYPE=3\n", "Hardware", "InterfaceType"),
              QStringLiteral("3"));
}

// A later [GENERAL] section is ignored even for C, a key only it holds.
TEST(ProfileFile, FirstSectionOfANameIsTheOnlyOneSearched) {
    const QByteArray file = "[General]\nA=1\n[Other]\nB=2\n[GENERAL]\nA=3\nC=4\n";
    EXPECT_EQ(Text(file, "General", "A"), QStringLiteral("1"));
    EXPECT_EQ(Text(file, "General", "C"), QStringLiteral("<default>"));
}

TEST(ProfileFile, FirstKeyOfANameWins) {
    EXPECT_EQ(Text("[A]\nk=first\nK=second\n", "A", "k"), QStringLiteral("first"));
}

TEST(ProfileFile, BlanksAroundNamesAndValuesAreDropped) {
    EXPECT_EQ(Text("  [  A  ]  \n \t key \t=  some value \t\n", "A", "key"),
              QStringLiteral("some value"));
}

// Only one pair of matching quotes around the whole value is removed, and the blanks inside it are
// kept. Mismatched quotes, a lone quote and quotes inside the value stay; "" gives an empty value.
TEST(ProfileFile, OnePairOfSurroundingQuotesIsRemoved) {
    EXPECT_EQ(Text("[A]\nk=\"  padded  \"\n", "A", "k"), QStringLiteral("  padded  "));
    EXPECT_EQ(Text("[A]\nk='single'\n", "A", "k"), QStringLiteral("single"));
    EXPECT_EQ(Text("[A]\nk=\"\"twice\"\"\n", "A", "k"), QStringLiteral("\"twice\""));
    EXPECT_EQ(Text("[A]\nk=\"mixed'\n", "A", "k"), QStringLiteral("\"mixed'"));
    EXPECT_EQ(Text("[A]\nk=\"\n", "A", "k"), QStringLiteral("\""));
    EXPECT_EQ(Text("[A]\nk=\"\"\n", "A", "k"), QString());
    EXPECT_EQ(Text("[A]\nk=a \"b\"\n", "A", "k"), QStringLiteral("a \"b\""));
}

// Only a line whose first non-blank is ';' is a comment; a ';' after the value is part of it.
TEST(ProfileFile, SemicolonLinesAreComments) {
    const QByteArray file = "[A]\n;k=commented\n   ; k=also\nk=value ; kept\n";
    EXPECT_EQ(Text(file, "A", "k"), QStringLiteral("value ; kept"));
}

// A 300-character value comes back as its first 254 characters.
TEST(ProfileFile, AtMost254CharactersComeBack) {
    const QByteArray value(300, 'v');
    EXPECT_EQ(Text("[A]\nk=" + value + "\n", "A", "k"), QString(254, QLatin1Char('v')));
}

// The cut is the buffer of a value read from the file: a default (a path
// formed by the program, say) comes back whole.
TEST(ProfileFile, DefaultComesBackWhole) {
    EXPECT_EQ(ProfileFile().readText(QStringLiteral("A"), QStringLiteral("k"),
                                     QString(300, QLatin1Char('d'))),
              QString(300, QLatin1Char('d')));
}

// 253 characters plus one emoji (two UTF-16 units) makes 255. Cutting at 254 would split the pair,
// so both units go and 253 remain.
TEST(ProfileFile, CutNeverSplitsASurrogatePair) {
    const QByteArray value = QByteArray(253, 'v') + "\xF0\x9F\x98\x80";
    EXPECT_EQ(Text("[A]\nk=" + value + "\n", "A", "k"), QString(253, QLatin1Char('v')));
}

// An empty value is found, so the fallbacks are not used: the text is empty and the integer 0.
TEST(ProfileFile, EmptyValueIsPresentAndEmpty) {
    EXPECT_EQ(Text("[A]\nk=\n", "A", "k"), QString());
    EXPECT_EQ(Integer("[A]\nk=\n", "A", "k"), 0);
}

// The bare "k" line stops the search, so even the "k=later" after it is not reached.
TEST(ProfileFile, LineWithoutEqualsSignGivesTheDefault) {
    EXPECT_EQ(Text("[A]\nk\nk=later\n", "A", "k"), QStringLiteral("<default>"));
    EXPECT_EQ(Integer("[A]\nk\n", "A", "k"), -77);
}

TEST(ProfileFile, ValueMayHoldEqualsSigns) {
    EXPECT_EQ(Text("[A]\nk = a=b \n", "A", "k"), QStringLiteral("a=b"));
}

TEST(ProfileFile, KeysBeforeTheFirstSectionBelongToNone) {
    EXPECT_EQ(Text("k=loose\n[A]\n", "A", "k"), QStringLiteral("<default>"));
}

// "[B" lacks its ']', so it starts no section and k=1 stays in A.
TEST(ProfileFile, UnclosedSectionHeaderIsNotASection) {
    EXPECT_EQ(Text("[A]\n[B\nk=1\n", "A", "k"), QStringLiteral("1"));
    EXPECT_EQ(Text("[A]\n[B\nk=1\n", "B", "k"), QStringLiteral("<default>"));
}

TEST(ProfileFile, CrLfAndLfLineEnds) {
    const QByteArray file = "[A]\r\nk=crlf\r\n[B]\nk=lf\n";
    EXPECT_EQ(Text(file, "A", "k"), QStringLiteral("crlf"));
    EXPECT_EQ(Text(file, "B", "k"), QStringLiteral("lf"));
}

TEST(ProfileFile, Utf8WithAndWithoutByteOrderMark) {
    EXPECT_EQ(Text("\xEF\xBB\xBF[A]\nk=M\xC3\xBCller\n", "A", "k"), QStringLiteral("Müller"));
    EXPECT_EQ(Text("[A]\nk=\xE2\x82\xAC\n", "A", "k"), QStringLiteral("€"));
}

// What Windows editors save: Notepad's "Unicode" (UTF-16 with a byte-order
// mark, either byte order), UTF-8 with a mark, and old Mac line ends.
TEST(ProfileFile, FilesAsWindowsEditorsSaveThem) {
    // The same content is encoded four ways below; each must give the same text and the integer 7.
    const QString ini = QString::fromUtf16(u"[A]\r\nk=M\u00fcller \u20ac\r\n[B]\r\nn=7\r\n");
    const QString expected = QString::fromUtf16(u"M\u00fcller \u20ac");
    QByteArray utf16le("\xFF\xFE");
    QByteArray utf16be("\xFE\xFF");
    // Each UTF-16 unit is split into its low and high byte, in both orders, behind the matching
    // byte-order mark.
    for (const QChar c : ini) {
        const char16_t u = c.unicode();
        utf16le += static_cast<char>(u & 0xFF);
        utf16le += static_cast<char>(u >> 8);
        utf16be += static_cast<char>(u >> 8);
        utf16be += static_cast<char>(u & 0xFF);
    }
    // A mark says UTF-8 even where a byte is not: that byte alone is lost.
    const QByteArray utf8Marked =
        "\xEF\xBB\xBF[A]\r\nk=M\xC3\xBCller \xE2\x82\xAC\r\n[B]\r\nn=7\x80\r\n";
    // Lone CR line ends.
    const QByteArray crOnly = "[A]\rk=M\xC3\xBCller \xE2\x82\xAC\r[B]\rn=7\r";
    for (const QByteArray& file : {utf16le, utf16be, utf8Marked, crOnly}) {
        EXPECT_EQ(Text(file, "A", "k"), expected) << file.toHex().toStdString();
        EXPECT_EQ(Integer(file, "B", "n"), 7) << file.toHex().toStdString();
    }
}

// Bytes that are not valid UTF-8 read as Windows-1252, where 0x80 is the euro sign and 0x9F is Ÿ.
// 0x81, which that code page leaves unassigned, becomes U+0081.
TEST(ProfileFile, InvalidUtf8IsReadAsWindows1252) {
    EXPECT_EQ(Text("[A]\nk=M\xFCller \x80 \x9F \x81\n", "A", "k"),
              QString::fromUtf16(u"Müller € Ÿ \u0081"));
}

TEST(ProfileFile, IntegerTakesTheLeadingDecimalNumber) {
    struct Case {
        const char* value;
        int expected;
    };
    // The surrounding quotes go first, then leading blanks, then an optional sign and digits. "\"
    // 5\"" gives 5, while "- 5" gives 0 because a blank follows the sign. Hex forms give 0.
    // Out-of-range values clamp to the int limits.
    for (const Case& c :
         {Case{"42", 42}, Case{"-7", -7}, Case{"+8", 8}, Case{"12abc", 12}, Case{"3.9", 3},
          Case{"abc", 0}, Case{"0x10", 0}, Case{"&H10", 0}, Case{"- 5", 0}, Case{"\"15\"", 15},
          Case{"\" 5\"", 5}, Case{"' \t-3 '", -3}, Case{"\" \"", 0}, Case{"007", 7},
          Case{"2147483647", 2147483647},
          Case{"99999999999999999999", std::numeric_limits<int>::max()},
          Case{"-2147483648", std::numeric_limits<int>::min()},
          Case{"-99999999999999999999", std::numeric_limits<int>::min()}}) {
        EXPECT_EQ(Integer(QByteArray("[A]\nk=") + c.value + "\n", "A", "k"), c.expected) << c.value;
    }
}

// A missing file and a path that is a directory both read like an empty file.
TEST(ProfileFile, MissingOrUnreadableFileReadsAsEmpty) {
    TempDir dir;
    EXPECT_EQ(ProfileFile::load(dir.file(QStringLiteral("none.ini")))
                  .readText(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(
        ProfileFile::load(dir.path()).readInteger(QStringLiteral("A"), QStringLiteral("k"), 3), 3);
}

TEST(ProfileFile, LoadSaysWhyAFileWasNotRead) {
    using platform::ProfileFileError;
    TempDir dir;
    // The read returns "v" only when load reported no error, so a failed load must also leave the
    // file empty.
    const auto errorOf = [](const QString& path) {
        ProfileFileError error = ProfileFileError::None;
        const ProfileFile file = ProfileFile::load(path, &error);
        EXPECT_EQ(file.readText(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("d")),
                  error == ProfileFileError::None ? QStringLiteral("v") : QStringLiteral("d"));
        return error;
    };
    EXPECT_EQ(errorOf(dir.file(QStringLiteral("none.ini"))), ProfileFileError::Missing);
    EXPECT_EQ(errorOf(dir.path()), ProfileFileError::Missing);

    EXPECT_EQ(errorOf(dir.write(QStringLiteral("good.ini"), "[A]\nk=v\n")), ProfileFileError::None);
    const QString beyond = dir.write(QStringLiteral("beyond.ini"), "[A]\nk=v\n");
    // One byte past kProfileReadLimit is enough for TooLarge.
    ASSERT_TRUE(QFile(beyond).resize(platform::kProfileReadLimit + 1)); // sparse: costs no disk
    EXPECT_EQ(errorOf(beyond), ProfileFileError::TooLarge);

    const QString shut = dir.write(QStringLiteral("shut.ini"), "[A]\nk=v\n");
    // Write-only for the owner; OpenToEveryone lets nobody reach the directory, so the
    // unprivileged open fails with Unreadable rather than Missing.
    ASSERT_TRUE(QFile::setPermissions(shut, QFile::WriteOwner));
    OpenToEveryone(dir.path());
    RunUnprivileged([&] { EXPECT_EQ(errorOf(shut), ProfileFileError::Unreadable); });
}

TEST(ProfileFile, LoadReadsTheFile) {
    TempDir dir;
    const QString path = dir.write(QStringLiteral("z.ini"), "[A]\r\nk=v\r\n");
    EXPECT_EQ(ProfileFile::load(path).readText(QStringLiteral("a"), QStringLiteral("K"), QString()),
              QStringLiteral("v"));
}

TEST(ProfileFile, NulCharactersAreOrdinaryCharacters) {
    // The explicit length 9 keeps the NUL inside the bytes, and it comes back as U+0000 within the
    // value.
    EXPECT_EQ(Text(QByteArray("[A]\nk=a\0b\n", 9), "A", "k"), QString::fromUtf16(u"a\u0000b", 3));
}

} // namespace
