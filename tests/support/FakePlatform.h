#pragma once
// The recording fake of the platform boundary. It keeps every message box,
// answers dialogs from a script and holds the log window's text, so the core
// runs and is checked without a window.

#include "platform/Boundary.h"

#include <QMap>

#include <deque>
#include <functional>
#include <vector>

class FakeMessageBoxes final : public platform::MessageBoxes {
public:
    platform::MsgAnswer show(const platform::MessageBox& box) override;

    std::vector<platform::MessageBox> shown;
    // Answers given in order; when empty, the default button's answer.
    std::deque<platform::MsgAnswer> answers;
    // What the user does while the box is up (it is already in `shown`).
    std::function<void(const platform::MessageBox&)> whileShown;
};

class FakeLogWindow final : public platform::LogWindow {
public:
    QString text() const override { return text_; }
    qsizetype textLength() const override { return text_.size(); }
    void clear() override;
    void setSelection(qsizetype start, qsizetype length) override;
    qsizetype selectionStart() const override { return start_; }
    qsizetype selectionLength() const override { return length_; }
    QString selectedText() const override { return text_.mid(start_, length_); }
    void replaceSelection(const QString& text) override;
    void setSelectionFont(const platform::FontAttributes& font) override;
    platform::FontAttributes selectionFont() const override { return caretFont_; }
    void focus() override { focused = true; }

    // The font each inserted piece of text took, in order.
    std::vector<std::pair<QString, platform::FontAttributes>> insertions;
    bool focused = false;
    int replaceCount = 0;
    // When set, the next operation of that name throws a run-time failure.
    bool failNextFontChange = false;

private:
    QString text_;
    qsizetype start_ = 0;
    qsizetype length_ = 0;
    platform::FontAttributes caretFont_;
};

class FakeMenus final : public platform::Menus {
public:
    void setChecked(platform::MenuItem item, bool checked) override { checks[item] = checked; }
    bool isChecked(platform::MenuItem item) const override { return checks.value(item, false); }
    QMap<platform::MenuItem, bool> checks;
};

// Combo boxes, text boxes, check boxes, option buttons and the directory list.
// The click and change events of the combos, the option buttons and the
// directory list call the hooks a test sets, as the window would.
class FakeCriteria final : public platform::CriteriaControls {
public:
    struct ComboState {
        QStringList items;
        QString text;
    };

    void comboClear(platform::Combo combo) override;
    void comboAddItem(platform::Combo combo, const QString& item) override;
    int comboCount(platform::Combo combo) const override;
    void comboSetListIndex(platform::Combo combo, int index) override;
    QString comboText(platform::Combo combo) const override;
    void comboSetText(platform::Combo combo, const QString& text) override;
    QString text(platform::TextBox box) const override { return texts.value(box); }
    void setText(platform::TextBox box, const QString& text) override { texts[box] = text; }
    bool isChecked(platform::CheckBox box) const override { return checks.value(box, false); }
    int sampleTypeIndex() const override { return sampleType; }
    void selectSampleType(int index) override;
    QString directory() const override { return dir; }
    void setDirectory(const QString& path) override;

    QMap<platform::Combo, ComboState> combos;
    QMap<platform::TextBox, QString> texts;
    QMap<platform::CheckBox, bool> checks;
    int sampleType = 0;
    bool standardEnabled = true;
    QString dir;

    std::function<void(platform::Combo)> onClick;  // a list entry was selected
    std::function<void(platform::Combo)> onChange; // the text was changed
};

class FakeStatusWindow final : public platform::StatusWindow {
public:
    void show() override;
    void hide() override { visible = false; }
    void setMessage(const QString& text) override { messages.push_back(text); }

    bool visible = false;
    int showCount = 0;
    std::vector<QString> messages;
};

class FakeDialogs final : public platform::Dialogs {
public:
    platform::FileDialogResult fileDialog(const platform::FileDialogRequest& request) override;
    bool fontDialog(platform::FontAttributes& font) override;
    bool printLog(const platform::PrintRequest& request, QString& error) override;
    bool printerSetup() override { return !printerSetupCancels; }

    std::vector<platform::FileDialogRequest> fileRequests;
    std::deque<platform::FileDialogResult> fileResults; // empty: cancelled
    std::vector<platform::FontAttributes> fontPresets;
    std::deque<platform::FontAttributes> fontChoices; // empty: cancelled
    std::vector<platform::PrintRequest> printRequests;
    bool printCancels = false;
    QString printError;
    bool printerSetupCancels = false;
};

class FakeClipboard final : public platform::Clipboard {
public:
    void clear() override {
        hasText_ = false;
        text_.clear();
    }
    void setText(const QString& text) override {
        hasText_ = true;
        text_ = text;
    }
    bool hasText() const override { return hasText_; }
    QString text() const override { return text_; }

private:
    bool hasText_ = false;
    QString text_;
};

class FakeEvents final : public platform::Events {
public:
    void doEvents() override;
    int count = 0;
    std::function<void()> onDoEvents; // what the user does meanwhile
};

class FakePointer final : public platform::MousePointer {
public:
    void setHourglass() override { hourglass = true; }
    void setDefault() override { hourglass = false; }
    bool hourglass = false;
};

class FakeFonts final : public platform::Fonts {
public:
    QStringList screenFontNames() const override { return names; }
    QStringList names{QStringLiteral("Courier New"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans Mono")};
};

class FakeProgram final : public platform::ProgramControl {
public:
    void endProgram() override;
    bool startDetached(const QString& program, const QStringList& arguments,
                       QString& error) override;

    bool ended = false;
    std::vector<QStringList> started; // program followed by its arguments
    bool startFails = false;
};

// All fakes together, installed as the platform on construction and removed
// on destruction. Tests create one per case.
class FakePlatform {
public:
    FakePlatform();
    ~FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // Texts of the message boxes shown so far.
    QStringList messageTexts() const;

    FakeMessageBoxes messages;
    FakeLogWindow log;
    FakeMenus menus;
    FakeCriteria criteria;
    FakeStatusWindow status;
    FakeDialogs dialogs;
    FakeClipboard clipboard;
    FakeEvents events;
    FakePointer pointer;
    FakeFonts fonts;
    FakeProgram program;
};
