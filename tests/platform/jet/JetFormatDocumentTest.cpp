// The reader's code and its tests cite the sections of
// src/platform/jet/FORMAT.md by number ("FORMAT.md §5.3"): every section
// cited must exist, and the document's numbers must stay in order so that a
// new section cannot quietly take an old one's number.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>

namespace {

const QString kReaderDir = QStringLiteral(ZELM_SOURCE_DIR "/src/platform/jet");
const QString kTestDir = QStringLiteral(ZELM_SOURCE_DIR "/tests/platform/jet");

QString readText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The section numbers of the document's headings, in document order.
QStringList headings() {
    QStringList numbers;
    static const QRegularExpression heading(QStringLiteral("^#{2,3} §(\\d+(?:\\.\\d+)?) "),
                                            QRegularExpression::MultilineOption);
    for (const auto& match : heading.globalMatch(readText(kReaderDir + "/FORMAT.md")))
        numbers << match.captured(1);
    return numbers;
}

// {chapter, section} of "5.3" or "5" (section 0).
std::pair<int, int> parts(const QString& number) {
    const QStringList split = number.split(u'.');
    return {split[0].toInt(), split.size() > 1 ? split[1].toInt() : 0};
}

TEST(JetFormatDocument, SectionsAreNumberedInOrder) {
    const QStringList numbers = headings();
    ASSERT_GE(numbers.size(), 10);
    for (qsizetype i = 1; i < numbers.size(); ++i) {
        const auto [chapter, section] = parts(numbers[i]);
        const auto [lastChapter, lastSection] = parts(numbers[i - 1]);
        const bool next = (chapter == lastChapter && section == lastSection + 1) ||
                          (chapter == lastChapter + 1 && section == 0);
        EXPECT_TRUE(next) << "§" << numbers[i].toStdString() << " after §"
                          << numbers[i - 1].toStdString();
    }
}

TEST(JetFormatDocument, EverySectionCitedExists) {
    const QStringList known = headings();
    const std::set<QString> sections(known.begin(), known.end());
    static const QRegularExpression citation(QStringLiteral("§(\\d+(?:\\.\\d+)?)"));
    int cited = 0;
    for (const QString& dir : {kReaderDir, kTestDir}) {
        const QDir folder(dir);
        for (const QString& name :
             folder.entryList({"*.h", "*.cpp", "*.md"}, QDir::Files, QDir::Name)) {
            const QString text = readText(folder.filePath(name));
            for (const auto& match : citation.globalMatch(text)) {
                // "a.b" cited where the document has only chapter "a" (or the
                // reverse) is as wrong as a number it lacks.
                EXPECT_TRUE(sections.count(match.captured(1)))
                    << name.toStdString() << " cites §" << match.captured(1).toStdString();
                ++cited;
            }
        }
    }
    EXPECT_GT(cited, 50); // the reader and the damage table do cite it
}

} // namespace
