// The directory walk: which paths it collects, in which order, and how it
// treats links, missing directories and a full list.
#include "platform/FileNames.h"
#include "search/CodeDIRECTORY.h"
#include "search/SearchHooks.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "util/ErrorFlag.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <limits>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The collected paths relative to the tree, in list order.
QStringList Walk(const TempDir& tree, const QString& pattern, bool recurse,
                 const QString& start = {}) {
    int count = -1;
    FoundFileList list;
    DirectorySearch(pattern, start.isEmpty() ? tree.path() : start, recurse, count, list);
    EXPECT_EQ(static_cast<std::size_t>(count), list.size());
    QStringList relative;
    const QString prefix = tree.path() + u'/';
    for (const QString& path : list) {
        relative << (path.startsWith(prefix) ? path.mid(prefix.size()) : path);
    }
    return relative;
}

void Touch(const TempDir& tree, const QString& name) {
    tree.write(name, "x");
}

void Link(const QString& target, const QString& link) {
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
              0);
}

} // namespace

TEST(WildcardMatch, FollowsThePlatformRulesIgnoringCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.mdb", "run.mdb", true},
        {"*.mdb", "RUN.MDB", true},
        {"*.MDB", "Run.Mdb", true},
        {"*.mdb", "run.mdbx", false},
        {"*.mdb", "run.mdb.bak", false},
        {"*.mdb", "a.b.mdb", true},
        {"*.mdb", ".mdb", true},
        {"*.mdb", "mdb", false},
        {"?.mdb", "a.mdb", true},
        {"?.mdb", "ab.mdb", false},
        {"?.mdb", ".mdb", false},
        {"r*n.mdb", "rn.mdb", true},
        {"*.*", "noextension", true},
        {"*.*", "a.b", true},
        {"*.*", ".", true},
        {"run.*", "run", true},
        {"run.*", "runs", false},
        {"*", "", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"*.mdb", "ÉTÉ.MDB", true},
        {"été.mdb", "ÉTÉ.MDB", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::WildcardMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.name)),
                  c.matches)
            << c.pattern << " against " << c.name;
    }
}

TEST(DirectorySearch, ListsTheDirectorysFilesInUpperCasedCodeUnitOrder) {
    FakePlatform ui;
    TempDir tree;
    for (const char* name : {"b.mdb", "_x.mdb", "A.mdb", "a2.MDB", "~z.mdb", "1.mdb", ".hidden.mdb",
                             "notes.txt", "mdb"}) {
        Touch(tree, QString::fromLatin1(name));
    }
    // "_" (0x5F) sorts after the upper-case letters and before "~" once
    // letters are upper-cased; a lower-case sort would put it first.
    EXPECT_EQ(
        Walk(tree, QStringLiteral("*.mdb"), false),
        (QStringList{".hidden.mdb", "1.mdb", "A.mdb", "a2.MDB", "b.mdb", "_x.mdb", "~z.mdb"}));
    EXPECT_TRUE(ui.messages.shown.empty());
    EXPECT_FALSE(ErrorIsSet());
}

TEST(DirectorySearch, NamesThatAreNotUtf8AreWalkedAndKeptByteForByte) {
    FakePlatform ui;
    TempDir tree;
    for (const char* name : {"plain.mdb", "1", "2", "3"}) {
        Touch(tree, QString::fromLatin1(name));
    }
    // A Latin-1 directory with a file whose name holds the byte FF, and a
    // Latin-1 file beside a plain one.
    tree.moveToBytes(QStringLiteral("1"), "caf\xE9/run\xFF.mdb");
    tree.moveToBytes(QStringLiteral("2"), "\xE9t\xE9.mdb");
    tree.moveToBytes(QStringLiteral("3"), "caf\xE9/not-matching");
    int count = 0;
    FoundFileList list;
    DirectorySearch(QStringLiteral("*.mdb"), tree.path(), true, count, list);
    QList<QByteArray> paths;
    for (const QString& path : list) {
        const QByteArray bytes = platform::EncodeFileName(path);
        struct stat info {};
        EXPECT_EQ(::stat(bytes.constData(), &info), 0) << bytes.constData();
        paths << bytes.mid(QFile::encodeName(tree.path()).size() + 1);
    }
    EXPECT_EQ(paths, (QList<QByteArray>{"plain.mdb", "\xE9t\xE9.mdb", "caf\xE9/run\xFF.mdb"}));
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(ui.messages.shown.empty());
}

TEST(DirectorySearch, TrailingSlashOrNotGivesTheSamePaths) {
    FakePlatform ui;
    TempDir tree;
    Touch(tree, QStringLiteral("one.mdb"));
    Touch(tree, QStringLiteral("sub/two.mdb"));
    const QStringList plain = Walk(tree, QStringLiteral("*.mdb"), true, tree.path());
    const QStringList slashed = Walk(tree, QStringLiteral("*.mdb"), true, tree.path() + u'/');
    EXPECT_EQ(plain, (QStringList{"one.mdb", "sub/two.mdb"}));
    EXPECT_EQ(slashed, plain);
    EXPECT_EQ(DirectoryQualifyPath(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
    EXPECT_EQ(DirectoryQualifyPath(QStringLiteral("/a/b/")), QStringLiteral("/a/b/"));
    EXPECT_EQ(DirectoryQualifyPath(QStringLiteral("/a\\")), QStringLiteral("/a\\/"));
    EXPECT_EQ(DirectoryTrimNull(QStringLiteral("name")), QStringLiteral("name"));
    EXPECT_EQ(DirectoryTrimNull(QString::fromUtf16(u"name\0\0\0", 7)), QStringLiteral("name"));
}

TEST(DirectorySearch, WalksPreOrderDepthFirstOnlyWhenAskedTo) {
    FakePlatform ui;
    TempDir tree;
    for (const char* name : {"z.mdb", "B/b2.mdb", "B/b1.mdb", "B/deep/d.mdb", "B/deep/deeper/e.mdb",
                             "a/a.mdb", "a/x/ax.mdb", "c.mdb", "old.mdb/inside.mdb", "empty/"}) {
        const QString path = QString::fromLatin1(name);
        if (path.endsWith(u'/')) {
            tree.mkdir(path);
        } else {
            Touch(tree, path);
        }
    }
    // The directory named old.mdb is never a file, but is entered.
    EXPECT_EQ(Walk(tree, QStringLiteral("*.mdb"), false), (QStringList{"c.mdb", "z.mdb"}));
    EXPECT_EQ(Walk(tree, QStringLiteral("*.mdb"), true),
              (QStringList{"c.mdb", "z.mdb", "a/a.mdb", "a/x/ax.mdb", "B/b1.mdb", "B/b2.mdb",
                           "B/deep/d.mdb", "B/deep/deeper/e.mdb", "old.mdb/inside.mdb"}));
    EXPECT_FALSE(ui.pointer.hourglass);
    EXPECT_TRUE(ui.messages.shown.empty());
}

TEST(DirectorySearch, AMissingOrUnlistableDirectoryGivesNothingAndNoMessage) {
    FakePlatform ui;
    TempDir tree;
    Touch(tree, QStringLiteral("plain-file"));
    EXPECT_TRUE(
        Walk(tree, QStringLiteral("*.mdb"), true, tree.file(QStringLiteral("missing"))).isEmpty());
    EXPECT_TRUE(Walk(tree, QStringLiteral("*.mdb"), true, tree.file(QStringLiteral("plain-file")))
                    .isEmpty());
    EXPECT_TRUE(Walk(tree, QStringLiteral("*.mdb"), true).isEmpty());
    EXPECT_FALSE(ErrorIsSet());
    EXPECT_TRUE(ui.messages.shown.empty());
}

TEST(DirectorySearch, ADirectoryThatCannotBeReadIsSkippedSilently) {
    FakePlatform ui;
    TempDir tree;
    Touch(tree, QStringLiteral("open/seen.mdb"));
    Touch(tree, QStringLiteral("shut/hidden.mdb"));
    const QString shut = tree.file(QStringLiteral("shut"));
    OpenToEveryone(tree.path());
    OpenToEveryone(tree.file(QStringLiteral("open")));
    ASSERT_TRUE(QFile::setPermissions(shut, {}));
    // Permissions do not keep the superuser out: the walk runs as nobody.
    RunUnprivileged([&] {
        EXPECT_EQ(Walk(tree, QStringLiteral("*.mdb"), true),
                  QStringList{QStringLiteral("open/seen.mdb")});
        EXPECT_TRUE(ui.messages.shown.empty());
        EXPECT_FALSE(ErrorIsSet());
    });
    QFile::setPermissions(shut, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(DirectorySearch, LinksLeadingBackIntoTheTreeAreNotFollowed) {
    FakePlatform ui;
    TempDir tree;
    TempDir outside;
    Touch(tree, QStringLiteral("root.mdb"));
    Touch(tree, QStringLiteral("sub/inner.mdb"));
    Touch(outside, QStringLiteral("far.mdb"));
    Touch(outside, QStringLiteral("nested/farther.mdb"));
    // Every kind of way back: to the start, to a parent, to a sibling inside
    // the tree, to an ancestor of the start, and a link named like a file.
    Link(tree.path(), tree.file(QStringLiteral("sub/back-to-root")));
    Link(QStringLiteral(".."), tree.file(QStringLiteral("sub/parent")));
    Link(tree.file(QStringLiteral("sub")), tree.file(QStringLiteral("a-link-to-sub")));
    Link(QStringLiteral("/"), tree.file(QStringLiteral("sub/filesystem-root")));
    Link(tree.path(), tree.file(QStringLiteral("loop.mdb")));
    // Outside the tree: entered once, whichever of two links reaches it
    // first; a link from there back to itself is not followed.
    Link(outside.path(), tree.file(QStringLiteral("out1")));
    Link(outside.path(), tree.file(QStringLiteral("out2")));
    Link(outside.path(), outside.file(QStringLiteral("nested/again")));
    // A link to a file is listed as the file it leads to.
    Link(tree.file(QStringLiteral("root.mdb")), tree.file(QStringLiteral("alias.mdb")));

    EXPECT_EQ(Walk(tree, QStringLiteral("*.mdb"), true),
              (QStringList{"alias.mdb", "root.mdb", "out1/far.mdb", "out1/nested/farther.mdb",
                           "sub/inner.mdb"}));
    EXPECT_TRUE(ui.messages.shown.empty());
}

TEST(DirectorySearch, AFullListIsAFailureOfTheLevelThatOverflowsOnly) {
    FakePlatform ui;
    TempDir tree;
    for (const char* name : {"1.mdb", "2.mdb", "3.mdb", "4.mdb", "sub/5.mdb", "sub/6.mdb"}) {
        Touch(tree, QString::fromLatin1(name));
    }
    TestHooks().listRoom = 3;
    // The root's listing stops at the fourth file; the walk still enters the
    // sub-directory, whose listing fails in turn.
    EXPECT_EQ(Walk(tree, QStringLiteral("*.mdb"), true), (QStringList{"1.mdb", "2.mdb", "3.mdb"}));
    ASSERT_EQ(ui.messages.shown.size(), 2u);
    for (const auto& box : ui.messages.shown) {
        EXPECT_EQ(box.text, QStringLiteral("Subscript out of range"));
        EXPECT_EQ(box.title, QStringLiteral("DirectoryGetFileInformation"));
        EXPECT_EQ(box.icon, platform::MsgIcon::Critical);
    }
    EXPECT_FALSE(ui.pointer.hourglass);
}

// The room is a limit, not an allocation: the list grows with the files found.
TEST(DirectorySearch, AVastRoomCostsNothingUpFront) {
    FakePlatform ui;
    TempDir tree;
    Touch(tree, QStringLiteral("1.mdb"));
    TestHooks().listRoom = std::numeric_limits<int>::max();
    EXPECT_EQ(Walk(tree, QStringLiteral("*.mdb"), true), QStringList{"1.mdb"});
    EXPECT_TRUE(ui.messages.shown.empty());
}
