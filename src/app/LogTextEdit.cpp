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
#include <utility>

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
    holdTimer_.setSingleShot(true);
    connect(&holdTimer_, &QTimer::timeout, this, [this] { showHeldText(); });
    // The user moving the caret leaves it without the font we know of.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { caretFont_.reset(); });
}

QTextDocument* LogTextEdit::document() const {
    const_cast<LogTextEdit*>(this)->showHeldText();
    return QTextEdit::document();
}

QString LogTextEdit::toPlainText() const {
    return document()->toPlainText();
}

void LogTextEdit::showHeldText() {
    holdTimer_.stop();
    if (held_.isEmpty()) {
        return;
    }
    const QString text = std::exchange(held_, QString());
    insertAtCaret(text);
    if (caretFont_) {
        // As the log buffer does after each batch: the caret keeps the font.
        setSelectionFont(*caretFont_);
    }
}

bool LogTextEdit::caretAtEnd() const {
    const QTextCursor cursor = textCursor();
    return !cursor.hasSelection() &&
           cursor.position() == QTextEdit::document()->characterCount() - 1;
}

// A batch waits when the last insertion was less than an interval ago, and
// the caret is where it goes, with the font it takes.
bool LogTextEdit::mayHold() const {
    if (!held_.isEmpty()) {
        return true;
    }
    return RepaintThrottle::interval.count() > 0 && sinceInsert_.isValid() &&
           sinceInsert_.elapsed() < RepaintThrottle::interval.count() && caretFont_ && caretAtEnd();
}

void LogTextEdit::insertAtCaret(const QString& text) {
    repaints_->changing();
    QTextCursor cursor = textCursor();
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cursor.insertText(plain);
    setTextCursor(cursor);
    sinceInsert_.start();
}

QString LogTextEdit::text() const {
    return DocumentText(document());
}

qsizetype LogTextEdit::textLength() const {
    const QTextDocument* doc = QTextEdit::document();
    return doc->characterCount() - 1 + (doc->blockCount() - 1) + held_.size();
}

void LogTextEdit::clear() {
    holdTimer_.stop();
    held_.clear();
    caretFont_.reset();
    QTextEdit::clear();
}

void LogTextEdit::setSelection(qsizetype start, qsizetype length) {
    if (!held_.isEmpty() && start == textLength() && length <= 0) {
        return; // the caret is at the end already, after the held text
    }
    showHeldText();
    QTextCursor cursor(document());
    const int from = ToDocumentPosition(document(), start);
    const int to = ToDocumentPosition(document(), start + std::max<qsizetype>(length, 0));
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

qsizetype LogTextEdit::selectionStart() const {
    const_cast<LogTextEdit*>(this)->showHeldText();
    return FromDocumentPosition(document(), textCursor().selectionStart());
}

qsizetype LogTextEdit::selectionLength() const {
    const_cast<LogTextEdit*>(this)->showHeldText();
    const QTextCursor cursor = textCursor();
    return FromDocumentPosition(document(), cursor.selectionEnd()) -
           FromDocumentPosition(document(), cursor.selectionStart());
}

QString LogTextEdit::selectedText() const {
    const_cast<LogTextEdit*>(this)->showHeldText();
    QString selected = textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return selected;
}

void LogTextEdit::replaceSelection(const QString& text) {
    if (!text.isEmpty() && mayHold()) {
        held_ += text;
        if (!holdTimer_.isActive()) {
            holdTimer_.start(static_cast<int>(
                std::max<qint64>(RepaintThrottle::interval.count() - sinceInsert_.elapsed(), 0)));
        }
        return;
    }
    showHeldText();
    insertAtCaret(text);
}

void LogTextEdit::setSelectionFont(const platform::FontAttributes& font) {
    if (!held_.isEmpty() && caretFont_ == font) {
        return; // the held text takes it when it goes in
    }
    showHeldText();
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
    if (caretAtEnd()) {
        caretFont_ = font;
    }
}

platform::FontAttributes LogTextEdit::selectionFont() const {
    const_cast<LogTextEdit*>(this)->showHeldText();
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
    showHeldText();
    setFocus(Qt::OtherFocusReason);
}

namespace {
// Events by which the user reaches the text: it must all be there first.
bool ReachesText(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::FocusIn:
    case QEvent::DragEnter:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
} // namespace

bool LogTextEdit::event(QEvent* event) {
    if (ReachesText(event)) {
        showHeldText();
    }
    return QTextEdit::event(event);
}

bool LogTextEdit::viewportEvent(QEvent* event) {
    if (ReachesText(event)) {
        showHeldText();
    }
    return QTextEdit::viewportEvent(event);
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
