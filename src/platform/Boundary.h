#pragma once
// The boundary between the program's core and the window toolkit.
//
// The core never touches a widget: whatever it needs of windows (message
// boxes, the log window, menu check marks, the criteria controls, the status
// window, the common dialogs, the clipboard, letting events run, the mouse
// pointer, ending the program) it asks through these interfaces. The
// application implements them with Qt widgets; the tests implement them with a
// recording fake.

#include <QString>
#include <QStringList>

namespace platform {

// ---------------------------------------------------------------- messages

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, YesNoCancel, YesNo, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageBox {
    QString text;
    MsgIcon icon = MsgIcon::None;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    int defaultButton = 1; // 1-based among the buttons, as the suite numbers them
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal message box and returns the button the user pressed.
    virtual MsgAnswer show(const MessageBox& box) = 0;
};

// ---------------------------------------------------------------- log window

struct FontAttributes {
    QString name;
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    friend bool operator==(const FontAttributes&, const FontAttributes&) = default;
};

// The rich-text box that is the log window. Positions and lengths count
// characters of its plain text.
class LogWindow {
public:
    virtual ~LogWindow() = default;
    virtual QString text() const = 0;
    virtual qsizetype textLength() const = 0;
    virtual void clear() = 0;
    virtual void setSelection(qsizetype start, qsizetype length) = 0;
    virtual qsizetype selectionStart() const = 0;
    virtual qsizetype selectionLength() const = 0;
    virtual QString selectedText() const = 0;
    // Replaces the selection; an empty selection inserts at the caret, which
    // ends up after the inserted text.
    virtual void replaceSelection(const QString& text) = 0;
    // With an empty selection the attributes apply to text inserted at the
    // caret afterwards.
    virtual void setSelectionFont(const FontAttributes& font) = 0;
    virtual FontAttributes selectionFont() const = 0;
    virtual void focus() = 0;
};

// ---------------------------------------------------------------- menus

enum class MenuItem { DebugMode, ExtendedFormat, SaveToDiskLog };

class Menus {
public:
    virtual ~Menus() = default;
    virtual void setChecked(MenuItem item, bool checked) = 0;
    virtual bool isChecked(MenuItem item) const = 0;
};

// ---------------------------------------------------------------- criteria

enum class Combo { Element, XRay, Motor, Crystal };
enum class TextBox { KeV, Standard, SampleName };
enum class CheckBox { ElementXray, MotorCrystal, KeVStandard, SampleName, Recurse };

// The criteria controls of the main window. Setting a combo's list index
// raises its click event and setting its text raises its change event, as the
// controls of the suite do; the application wires those events to the core.
class CriteriaControls {
public:
    virtual ~CriteriaControls() = default;
    virtual void comboClear(Combo combo) = 0; // list and text
    virtual void comboAddItem(Combo combo, const QString& item) = 0;
    virtual int comboCount(Combo combo) const = 0;
    virtual void comboSetListIndex(Combo combo, int index) = 0;
    virtual QString comboText(Combo combo) const = 0;
    virtual void comboSetText(Combo combo, const QString& text) = 0;
    virtual QString text(TextBox box) const = 0;
    virtual void setText(TextBox box, const QString& text) = 0;
    virtual bool isChecked(CheckBox box) const = 0;
    // The option buttons "Standard", "Unknown", "Wavescan", "All Samples".
    virtual int sampleTypeIndex() const = 0;
    virtual void selectSampleType(int index) = 0;
    // The directory list; setting its path raises its change event.
    virtual QString directory() const = 0;
    virtual void setDirectory(const QString& path) = 0;
};

// ---------------------------------------------------------------- status

class StatusWindow {
public:
    virtual ~StatusWindow() = default;
    virtual void show() = 0; // without blocking the main window
    virtual void hide() = 0;
    virtual void setMessage(const QString& text) = 0;
};

// ---------------------------------------------------------------- dialogs

// Cancelling a common dialog is reported with this number, as the suite's
// callers expect.
inline constexpr int kDialogCancelled = 32755;

struct FileDialogRequest {
    bool save = false; // save dialog, else open dialog
    QString title;
    QString filter; // "description|pattern|description|pattern|"
    int filterIndex = 1;
    QString initialDirectory;
    QString defaultExtension;
    QString fileName;
    bool hideReadOnly = false;
    bool pathMustExist = false;
    bool fileMustExist = false;
    bool noReadOnlyReturn = false;
    bool overwritePrompt = false;
};

struct FileDialogResult {
    bool cancelled = true;
    QString fileName;
    bool extensionDiffers = false; // chosen extension differs from the default
};

struct PrintRequest {
    bool selectionOnly = false; // preset when text is selected
    bool noPageNumbers = true;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual FileDialogResult fileDialog(const FileDialogRequest& request) = 0;
    // Returns false when cancelled; on true `font` holds the choice.
    virtual bool fontDialog(FontAttributes& font) = 0;
    // Shows the print dialog and prints the log window's selection (all its
    // text when nothing is selected). Returns false when cancelled; throws
    // nothing: a printer failure is returned in `error`.
    virtual bool printLog(const PrintRequest& request, QString& error) = 0;
    virtual bool printerSetup() = 0;
};

// ---------------------------------------------------------------- services

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
    virtual bool hasText() const = 0;
    virtual QString text() const = 0;
};

class Events {
public:
    virtual ~Events() = default;
    virtual void doEvents() = 0; // lets pending window events run once
};

class MousePointer {
public:
    virtual ~MousePointer() = default;
    virtual void setHourglass() = 0;
    virtual void setDefault() = 0;
};

class Fonts {
public:
    virtual ~Fonts() = default;
    // Names of the fonts installed for the screen, in the platform's order.
    virtual QStringList screenFontNames() const = 0;
};

class ProgramControl {
public:
    virtual ~ProgramControl() = default;
    // Closes every open file and removes the windows. Called by EndProgram
    // before it unwinds; the caller never continues after it.
    virtual void endProgram() = 0;
    // Starts another program without waiting and without a shell.
    virtual bool startDetached(const QString& program, const QStringList& arguments,
                               QString& error) = 0;
};

// Everything the core may ask of the platform. Each pointer may be null only
// in tests that do not need it.
struct Platform {
    MessageBoxes* messages = nullptr;
    LogWindow* log = nullptr;
    Menus* menus = nullptr;
    CriteriaControls* criteria = nullptr;
    StatusWindow* status = nullptr;
    Dialogs* dialogs = nullptr;
    Clipboard* clipboard = nullptr;
    Events* events = nullptr;
    MousePointer* pointer = nullptr;
    Fonts* fonts = nullptr;
    ProgramControl* program = nullptr;
};

// The platform in use; installed once by the application or by a test.
Platform& ui();
void install(const Platform& platform);

} // namespace platform
