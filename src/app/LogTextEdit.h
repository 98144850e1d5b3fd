#pragma once
// The log window: an editable rich-text box offering the operations the log
// buffer, the Edit menu and the font command rely on.
//
// Inserting into the document costs far more than writing the lines (each
// insertion lays the new lines out, moves the caret and the scroll bars), and
// a search writes a batch after every few matching databases. So a batch
// that arrives within an interval of the last insertion is held and goes
// into the document together with the later ones when the interval ends.
// The window's text is the same either way: its length counts what is held,
// and whatever reads the text, moves the selection, prints, or comes from
// the user (a key, a click, the focus) first puts the held text in.

#include "platform/Boundary.h"

#include <QElapsedTimer>
#include <QTextEdit>
#include <QTimer>

#include <optional>

class RepaintThrottle;

class LogTextEdit final : public QTextEdit, public platform::LogWindow {
public:
    explicit LogTextEdit(QWidget* parent = nullptr);

    QString text() const override;
    qsizetype textLength() const override;
    void clear() override;
    void setSelection(qsizetype start, qsizetype length) override;
    qsizetype selectionStart() const override;
    qsizetype selectionLength() const override;
    QString selectedText() const override;
    void replaceSelection(const QString& text) override;
    void setSelectionFont(const platform::FontAttributes& font) override;
    platform::FontAttributes selectionFont() const override;
    void focus() override;

    // Puts the held text into the document now.
    void showHeldText();
    bool holdingText() const { return !held_.isEmpty(); }

    // The document and its text, with nothing held back. (They hide the
    // base class's, which cannot see the held text.)
    QTextDocument* document() const;
    QString toPlainText() const;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool caretAtEnd() const;
    bool mayHold() const;
    void insertAtCaret(const QString& text);

    RepaintThrottle* repaints_ = nullptr;
    QString held_; // as written, with carriage return and line feed
    // The font last given to the empty caret at the end of the document,
    // while it stays there: the held text takes it when it goes in.
    std::optional<platform::FontAttributes> caretFont_;
    QElapsedTimer sinceInsert_;
    QTimer holdTimer_;
};
