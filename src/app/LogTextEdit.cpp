#include "app/LogTextEdit.h"

#include "app/HandlerGuard.h"
#include "app/InstalledFonts.h"
#include "app/RepaintThrottle.h"
#include "log/LogWindowBuffer.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {
// The plain text counts a line end as the two characters carriage return and
// line feed, as the text written to it holds them; the document keeps one
// paragraph break. Positions are therefore mapped between the two.
QString DocumentText(const QTextDocument* document) {
    QString text = document->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

int ToDocumentPosition(const QTextDocument* document, qsizetype position) {
    // The log mostly asks for its end; answer that without walking the lines.
    const qsizetype logicalLength = document->characterCount() - 1 + (document->blockCount() - 1);
    if (position >= logicalLength) {
        return document->characterCount() - 1;
    }
    qsizetype remaining = std::max<qsizetype>(position, 0);
    int documentPosition = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const qsizetype length = block.length() - 1; // without the paragraph break
        if (remaining <= length) {
            return documentPosition + static_cast<int>(remaining);
        }
        remaining -= length;
        documentPosition += static_cast<int>(length);
        if (!block.next().isValid()) {
            return documentPosition;
        }
        // The break stands for two characters; a position between them falls
        // on the break.
        remaining = std::max<qsizetype>(remaining - 2, 0);
        documentPosition += 1;
        if (remaining == 0) {
            return documentPosition;
        }
    }
    return documentPosition;
}

qsizetype FromDocumentPosition(const QTextDocument* document, int position) {
    qsizetype result = 0;
    int documentPosition = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int length = block.length() - 1;
        if (position <= documentPosition + length) {
            return result + (position - documentPosition);
        }
        documentPosition += length + 1;
        result += length + 2;
    }
    return result;
}
} // namespace

LogTextEdit::LogTextEdit(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    repaints_ = new RepaintThrottle(this);
}

QString LogTextEdit::text() const {
    return DocumentText(document());
}

qsizetype LogTextEdit::textLength() const {
    const QTextDocument* doc = document();
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
}

void LogTextEdit::clear() {
    QTextEdit::clear();
}

void LogTextEdit::setSelection(qsizetype start, qsizetype length) {
    QTextCursor cursor(document());
    const int from = ToDocumentPosition(document(), start);
    const int to = ToDocumentPosition(document(), start + std::max<qsizetype>(length, 0));
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

qsizetype LogTextEdit::selectionStart() const {
    return FromDocumentPosition(document(), textCursor().selectionStart());
}

qsizetype LogTextEdit::selectionLength() const {
    const QTextCursor cursor = textCursor();
    return FromDocumentPosition(document(), cursor.selectionEnd()) -
           FromDocumentPosition(document(), cursor.selectionStart());
}

QString LogTextEdit::selectedText() const {
    QString selected = textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return selected;
}

void LogTextEdit::replaceSelection(const QString& text) {
    repaints_->changing();
    QTextCursor cursor = textCursor();
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cursor.insertText(plain);
    setTextCursor(cursor);
}

void LogTextEdit::setSelectionFont(const platform::FontAttributes& font) {
    QTextCharFormat format;
    if (!font.name.isEmpty()) {
        // The name is kept first, as the family the text asked for; the text
        // is drawn with the installed match that follows it.
        QStringList families{font.name};
        const QString installed = InstalledFontFamily(font.name);
        if (installed != font.name) {
            families << installed;
        }
        format.setFontFamilies(families);
    }
    if (font.size > 0) {
        format.setFontPointSize(font.size);
    }
    format.setFontWeight(font.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.italic);
    format.setFontUnderline(font.underline);
    format.setFontStrikeOut(font.strikethrough);
    QTextCursor cursor = textCursor();
    cursor.mergeCharFormat(format);
    setTextCursor(cursor);
    mergeCurrentCharFormat(format);
}

platform::FontAttributes LogTextEdit::selectionFont() const {
    const QTextCharFormat format = currentCharFormat();
    platform::FontAttributes font;
    const QStringList families = format.fontFamilies().toStringList();
    font.name = families.isEmpty() ? QString() : families.constFirst();
    font.size = format.fontPointSize();
    font.bold = format.fontWeight() >= QFont::Bold;
    font.italic = format.fontItalic();
    font.underline = format.fontUnderline();
    font.strikethrough = format.fontStrikeOut();
    return font;
}

void LogTextEdit::focus() {
    setFocus(Qt::OtherFocusReason);
}

void LogTextEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (!typed.isEmpty() && !(event->modifiers() & Qt::ControlModifier)) {
        RunHandler([&] {
            const auto code = static_cast<short>(typed.at(0).unicode());
            IOSendLog(code);
        });
    }
    QTextEdit::keyPressEvent(event);
}
