/*
 * Tests PrintLogWindow by printing a QTextEdit to a PDF file and reading the drawn text back with
 * PdfText. Whitespace is stripped before comparing, so the checks ignore how tabs, spaces and line
 * breaks are laid out on the page.
 */
#include "app/LogPrinting.h"
#include "PdfText.h"
#include "support/TempDir.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {
QString WithoutBlanks(QString text) {
    // Removes every whitespace character, newlines included, so "Sym-Xray\t    File Name" compares
    // as "Sym-XrayFileName".
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// Each call writes a separate PDF file into the test's temporary directory and returns its text
// without blanks.
QString PrintToPdf(const QTextEdit& log, bool selectionOnly, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrintLogWindow(log, printer, selectionOnly);
    return WithoutBlanks(PdfText(path));
}
} // namespace

TEST(PrintLogWindow, PrintsTheWholeTextOrOnlyTheSelection) {
    TempDir dir;
    QTextEdit log;
    log.setPlainText(QStringLiteral("Sym-Xray\t    File Name\n   Fe ka\t : /data/run1.mdb\n"
                                    "   Fe ka\t : /data/run2.mdb"));

    const QString all = PrintToPdf(log, false, dir.file(QStringLiteral("all.pdf")));
    EXPECT_TRUE(all.contains(QStringLiteral("Sym-XrayFileName"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Feka:/data/run1.mdb")));
    EXPECT_TRUE(all.contains(QStringLiteral("Feka:/data/run2.mdb")));

    QTextCursor cursor = log.textCursor();
    const int start = static_cast<int>(log.toPlainText().indexOf(QStringLiteral("/data/run2")));
    cursor.setPosition(start);
    // "/data/run2.mdb" is 14 characters long, so with KeepAnchor the selection covers exactly that
    // path.
    cursor.setPosition(start + 14, QTextCursor::KeepAnchor);
    log.setTextCursor(cursor);

    const QString selection = PrintToPdf(log, true, dir.file(QStringLiteral("selection.pdf")));
    EXPECT_EQ(selection, QStringLiteral("/data/run2.mdb"));

    // The selection is still set, but with selectionOnly false the output must match the whole
    // text.
    const QString ignored = PrintToPdf(log, false, dir.file(QStringLiteral("ignored.pdf")));
    EXPECT_EQ(ignored, all) << "without the selection choice the whole text prints";
}

TEST(PrintLogWindow, WithoutASelectionTheSelectionChoicePrintsEverything) {
    TempDir dir;
    QTextEdit log;
    log.setPlainText(QStringLiteral("only line"));
    // Nothing is selected, so the selection choice prints the full text, "only line" without its
    // space.
    EXPECT_EQ(PrintToPdf(log, true, dir.file(QStringLiteral("p.pdf"))), QStringLiteral("onlyline"));
}
