#pragma once
// The log window: an editable rich-text box offering the operations the log
// buffer, the Edit menu and the font command rely on.

#include "platform/Boundary.h"

#include <QTextEdit>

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

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    RepaintThrottle* repaints_ = nullptr;
};
