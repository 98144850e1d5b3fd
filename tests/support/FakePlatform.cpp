/*
 * Records what the core asks of the user interface and answers from queues and flags a test fills
 * in beforehand. FakePlatform installs its member fakes as the platform for its lifetime. Scripted
 * answers are taken oldest first, and an empty queue means the default button or a cancel. The log
 * window keeps a text, a selection and a caret font, and the criteria fake calls the test's hooks
 * where the window would raise events.
 */
#include "support/FakePlatform.h"

#include "search/SearchState.h"
#include "util/ErrorFlag.h"

#include <algorithm>

namespace {
// defaultButton counts from 1, and values below 1 mean the first button. For YesNoCancel,
// defaultButton 2 gives index 1, which is No; defaultButton 5 gives index 4, past the three
// buttons, so the first, Yes, is returned.
platform::MsgAnswer DefaultAnswer(const platform::MessageBox& box) {
    using A = platform::MsgAnswer;
    std::vector<A> order;
    switch (box.buttons) {
    case platform::MsgButtons::Ok:
        order = {A::Ok};
        break;
    case platform::MsgButtons::OkCancel:
        order = {A::Ok, A::Cancel};
        break;
    case platform::MsgButtons::YesNoCancel:
        order = {A::Yes, A::No, A::Cancel};
        break;
    case platform::MsgButtons::YesNo:
        order = {A::Yes, A::No};
        break;
    case platform::MsgButtons::RetryCancel:
        order = {A::Retry, A::Cancel};
        break;
    case platform::MsgButtons::AbortRetryIgnore:
        order = {A::Abort, A::Retry, A::Ignore};
        break;
    }
    const auto index = static_cast<std::size_t>(std::max(1, box.defaultButton) - 1);
    return index < order.size() ? order[index] : order.front();
}
} // namespace

platform::MsgAnswer FakeMessageBoxes::show(const platform::MessageBox& box) {
    shown.push_back(box);
    if (whileShown) {
        whileShown(box);
    }
    if (answers.empty()) {
        return DefaultAnswer(box);
    }
    const platform::MsgAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

void FakeLogWindow::clear() {
    text_.clear();
    start_ = 0;
    length_ = 0;
}

void FakeLogWindow::setSelection(qsizetype start, qsizetype length) {
    // Both values are clamped to the text: with ten characters, setSelection(8, 5) gives start 8
    // and length 2, and setSelection(-3, 4) gives start 0 and length 4.
    start_ = std::clamp<qsizetype>(start, 0, text_.size());
    length_ = std::clamp<qsizetype>(length, 0, text_.size() - start_);
}

void FakeLogWindow::replaceSelection(const QString& text) {
    text_.replace(start_, length_, text);
    if (!text.isEmpty()) {
        insertions.emplace_back(text, caretFont_);
    }
    // The caret lands after the inserted text with nothing selected: "abcdef" with selection (2,
    // 2) and "XYZ" becomes "abXYZef" with start 5. An empty replacement still deletes and is
    // counted, but it adds no insertion.
    start_ += text.size();
    length_ = 0;
    ++replaceCount;
}

void FakeLogWindow::setSelectionFont(const platform::FontAttributes& font) {
    // One-shot: the flag is cleared first, so only the next call fails, and the font is stored
    // only if Fail returns.
    if (failNextFontChange) {
        failNextFontChange = false;
        Fail(errors::InvalidCall);
    }
    caretFont_ = font;
}

void FakeCriteria::comboClear(platform::Combo combo) {
    combos[combo] = ComboState{};
    if (onChange) {
        onChange(combo);
    }
}

void FakeCriteria::comboAddItem(platform::Combo combo, const QString& item) {
    combos[combo].items.push_back(item);
}

int FakeCriteria::comboCount(platform::Combo combo) const {
    // value() reads without inserting, so an unknown combo reports 0 items and an empty text.
    return static_cast<int>(combos.value(combo).items.size());
}

void FakeCriteria::comboSetListIndex(platform::Combo combo, int index) {
    auto& state = combos[combo];
    if (index < 0 || index >= state.items.size()) {
        Fail(errors::InvalidPropertyValue);
    }
    // The chosen item becomes the text, then onChange runs and after it onClick.
    state.text = state.items[index];
    if (onChange) {
        onChange(combo);
    }
    if (onClick) {
        onClick(combo);
    }
}

QString FakeCriteria::comboText(platform::Combo combo) const {
    return combos.value(combo).text;
}

void FakeCriteria::comboSetText(platform::Combo combo, const QString& text) {
    combos[combo].text = text;
    if (onChange) {
        onChange(combo);
    }
}

void FakeCriteria::selectSampleType(int index) {
    // Only 0 to 3 are taken; standardEnabled holds for 0 and 3 and not for 1 and 2.
    if (index < 0 || index > 3) {
        Fail(errors::InvalidPropertyValue);
    }
    sampleType = index;
    standardEnabled = index == 0 || index == 3;
}

void FakeCriteria::setDirectory(const QString& path) {
    dir = path;
}

void FakeStatusWindow::show() {
    visible = true;
    ++showCount;
    // Each showing clears the cancel flag, so a cancel set earlier does not carry over into this
    // showing.
    Search().cancelFlag = false; // showing activates it
}

platform::FileDialogResult FakeDialogs::fileDialog(const platform::FileDialogRequest& request) {
    fileRequests.push_back(request);
    if (fileResults.empty()) {
        return {};
    }
    platform::FileDialogResult result = fileResults.front();
    fileResults.pop_front();
    return result;
}

bool FakeDialogs::fontDialog(platform::FontAttributes& font) {
    // The preset font is recorded before it is overwritten; with no queued choice it is left
    // unchanged and false is returned.
    fontPresets.push_back(font);
    if (fontChoices.empty()) {
        return false;
    }
    font = fontChoices.front();
    fontChoices.pop_front();
    return true;
}

bool FakeDialogs::printLog(const platform::PrintRequest& request, QString& error) {
    printRequests.push_back(request);
    // A cancel leaves error untouched; otherwise error takes printError, which is empty unless the
    // test set it.
    if (printCancels) {
        return false;
    }
    error = printError;
    return true;
}

void FakeEvents::doEvents() {
    ++count;
    if (onDoEvents) {
        onDoEvents();
    }
}

void FakeProgram::endProgram() {
    ended = true;
}

bool FakeProgram::startDetached(const QString& program, const QStringList& arguments,
                                QString& error) {
    if (startFails) {
        error = QStringLiteral("File not found: ") + program;
        return false;
    }
    started.push_back(QStringList{program} + arguments);
    return true;
}

FakePlatform::FakePlatform() {
    // The installed pointers refer to these members, so the destructor installs a default Platform
    // before the fakes are destroyed.
    platform::Platform ui;
    ui.messages = &messages;
    ui.log = &log;
    ui.menus = &menus;
    ui.criteria = &criteria;
    ui.status = &status;
    ui.dialogs = &dialogs;
    ui.clipboard = &clipboard;
    ui.events = &events;
    ui.pointer = &pointer;
    ui.fonts = &fonts;
    ui.program = &program;
    platform::install(ui);
}

FakePlatform::~FakePlatform() {
    platform::install({});
}

QStringList FakePlatform::messageTexts() const {
    QStringList texts;
    for (const auto& box : messages.shown) {
        texts << box.text;
    }
    return texts;
}
