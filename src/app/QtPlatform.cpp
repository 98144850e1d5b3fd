/*
 * Implements the platform layer's message boxes, clipboard, event pumping, wait cursor, font list,
 * program control and file, font and print dialogs with Qt. The programEnded flag is shared:
 * endProgram sets it, doEvents turns it into a ProgramEnded exception after processing events, and
 * ended reports it. Dialogs and message boxes take their owner window from a callback asked at the
 * moment they open, and open without one when the callback is empty.
 */
#include "app/QtPlatform.h"

#include "app/InstalledFonts.h"
#include "log/DiskLog.h"
#include "log/LogWindowBuffer.h"
#include "platform/FileDialogFilters.h"
#include "util/ErrorFlag.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QShortcut>

namespace {
// Set only by endProgram and never cleared afterwards.
bool programEnded = false;

// None, and any value outside the listed ones, falls through to NoIcon.
QMessageBox::Icon ToQt(platform::MsgIcon icon) {
    switch (icon) {
    case platform::MsgIcon::Critical:
        return QMessageBox::Critical;
    case platform::MsgIcon::Question:
        return QMessageBox::Question;
    case platform::MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case platform::MsgIcon::Information:
        return QMessageBox::Information;
    case platform::MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The order of the pairs counts: the 1-based default button is looked up by position, and the last
// pair answers a box closed without a button.
struct ButtonSet {
    std::vector<std::pair<QMessageBox::StandardButton, platform::MsgAnswer>> buttons;
};

// Ok, and any value outside the listed ones, gets a lone Ok button.
ButtonSet ButtonsOf(platform::MsgButtons buttons) {
    using A = platform::MsgAnswer;
    using B = QMessageBox;
    switch (buttons) {
    case platform::MsgButtons::OkCancel:
        return {{{B::Ok, A::Ok}, {B::Cancel, A::Cancel}}};
    case platform::MsgButtons::YesNoCancel:
        return {{{B::Yes, A::Yes}, {B::No, A::No}, {B::Cancel, A::Cancel}}};
    case platform::MsgButtons::YesNo:
        return {{{B::Yes, A::Yes}, {B::No, A::No}}};
    case platform::MsgButtons::RetryCancel:
        return {{{B::Retry, A::Retry}, {B::Cancel, A::Cancel}}};
    case platform::MsgButtons::AbortRetryIgnore:
        return {{{B::Abort, A::Abort}, {B::Retry, A::Retry}, {B::Ignore, A::Ignore}}};
    case platform::MsgButtons::Ok:
        break;
    }
    return {{{B::Ok, A::Ok}}};
}
} // namespace

platform::MsgAnswer QtMessageBoxes::show(const platform::MessageBox& box) {
    // A hidden owner is dropped, so the box is never modal to a window the user cannot see.
    QWidget* owner = owner_ ? owner_() : nullptr;
    if (owner != nullptr && !owner->isVisible()) {
        owner = nullptr;
    }
    QMessageBox message(ToQt(box.icon), box.title, box.text, QMessageBox::NoButton, owner);
    // Modal to its owner alone; with no owner yet, to the whole program.
    message.setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    const ButtonSet set = ButtonsOf(box.buttons);
    for (const auto& [button, answer] : set.buttons) {
        message.addButton(button);
    }
    // defaultButton is 1-based and values below 1 mean the first button: YesNoCancel with 2 makes
    // No the default, while 4 is past the end and leaves Qt's own choice.
    const auto defaultIndex = static_cast<std::size_t>(std::max(1, box.defaultButton) - 1);
    if (defaultIndex < set.buttons.size()) {
        message.setDefaultButton(set.buttons[defaultIndex].first);
    }
    // Ctrl+C copies the box's caption and text, as on Windows, so a user can
    // paste a message into a report and a script can read it.
    const QShortcut copy(QKeySequence::Copy, &message, [&box] {
        QApplication::clipboard()->setText(box.title + QLatin1Char('\n') + box.text +
                                           QLatin1Char('\n'));
    });
    // exec returns the standard button that was pressed, which is matched back to the platform
    // answer.
    const auto pressed = static_cast<QMessageBox::StandardButton>(message.exec());
    for (const auto& [button, answer] : set.buttons) {
        if (button == pressed) {
            return answer;
        }
    }
    // Closing the box with its close button counts as its escape button.
    return set.buttons.size() > 1 ? set.buttons.back().second : platform::MsgAnswer::Ok;
}

void QtClipboard::clear() {
    QApplication::clipboard()->clear();
}

void QtClipboard::setText(const QString& text) {
    QApplication::clipboard()->setText(text);
}

// No mime data on the clipboard counts as no text.
bool QtClipboard::hasText() const {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

QString QtClipboard::text() const {
    return QApplication::clipboard()->text();
}

void QtEvents::doEvents() {
    // Events handled here may run endProgram, which is why the flag is checked afterwards; the
    // exception lets the caller's loop unwind.
    QApplication::processEvents();
    if (programEnded) {
        throw ProgramEnded{};
    }
}

void QtMousePointer::setHourglass() {
    // Qt stacks override cursors, so the flag keeps at most one pushed by this object and lets
    // setDefault pop exactly that one.
    if (!hourglass_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        hourglass_ = true;
    }
}

void QtMousePointer::setDefault() {
    if (hourglass_) {
        QApplication::restoreOverrideCursor();
        hourglass_ = false;
    }
}

QStringList QtFonts::screenFontNames() const {
    return QFontDatabase::families();
}

void QtProgramControl::endProgram() {
    if (programEnded) {
        return;
    }
    // Set before anything else, so a call made while ending returns at once.
    programEnded = true;
    // Text logged since the last timer tick would otherwise never reach the
    // disk log: the timer does not fire again.
    IODumpLog();
    DiskLogClose();
    // The windows go without running their own close handlers.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->hide();
    }
    // exit makes the event loop return; code still running sees the end through ended and
    // doEvents.
    QApplication::exit(0);
}

bool QtProgramControl::startDetached(const QString& program, const QStringList& arguments,
                                     QString& error) {
    qint64 pid = 0;
    if (QProcess::startDetached(program, arguments, QString(), &pid)) {
        return true;
    }
    // Every failure to start reports this same text.
    error = QStringLiteral("File not found: ") + program;
    return false;
}

bool QtProgramControl::ended() {
    return programEnded;
}

platform::FileDialogResult QtDialogs::fileDialog(const platform::FileDialogRequest& request) {
    QFileDialog dialog(parent_ ? parent_() : nullptr, request.title, request.initialDirectory);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // filterIndex is 1-based; an index outside the filter list leaves the dialog's first filter
    // selected.
    const QStringList filters = platform::DialogNameFilters(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
    dialog.setDefaultSuffix(request.defaultExtension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    platform::FileDialogResult result;
    // An accepted dialog with no file selected is handled like a cancel, returning the result as
    // it was constructed.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return result;
    }
    result.cancelled = false;
    result.fileName = dialog.selectedFiles().constFirst();
    const QString suffix = QFileInfo(result.fileName).suffix();
    // The suffix is compared case-insensitively: with default extension "txt", "run.TXT" does not
    // differ and "run.log" does; with no default extension it never differs.
    result.extensionDiffers = !request.defaultExtension.isEmpty() &&
                              suffix.compare(request.defaultExtension, Qt::CaseInsensitive) != 0;
    return result;
}

bool QtDialogs::fontDialog(platform::FontAttributes& font) {
    // The dialog opens on the font the log is drawn with: a configured name
    // that is not installed would leave the dialog on some other family, and
    // OK would then change the log's font without the user asking.
    const QString installed = InstalledFontFamily(font.name);
    QFont initial(installed);
    // A size of zero or less opens the dialog at 10 points.
    initial.setPointSizeF(font.size > 0 ? font.size : 10);
    initial.setBold(font.bold);
    initial.setItalic(font.italic);
    initial.setUnderline(font.underline);
    initial.setStrikeOut(font.strikethrough);
    QFontDialog dialog(initial, parent_ ? parent_() : nullptr);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QFont chosen = dialog.selectedFont();
    // Keeping the installed match keeps the name the log font had.
    if (chosen.family() != installed) {
        // With a configured name drawn through an installed match, leaving that match chosen keeps
        // the configured name.
        font.name = chosen.family();
    }
    font.size = chosen.pointSizeF();
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikethrough = chosen.strikeOut();
    return true;
}

bool QtDialogs::printLog(const platform::PrintRequest& request, QString& error) {
    QPrinter device;
    QPrintDialog dialog(&device, parent_ ? parent_() : nullptr);
    // Page ranges are offered only when page numbers are allowed; Selection is offered, and
    // preselected, only when the request asks for it.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, !request.noPageNumbers);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, request.selectionOnly);
    if (request.selectionOnly) {
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    // The dialog was accepted, so true is returned; error carries why nothing printed.
    if (!printer) {
        error = QStringLiteral("No printer output is available");
        return true;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The second argument is true when the user left the range on Selection.
    printer(device, dialog.printRange() == QAbstractPrintDialog::Selection);
    QApplication::restoreOverrideCursor();
    if (device.printerState() == QPrinter::Error) {
        error = QStringLiteral("Printer error");
    }
    return true;
}

bool QtDialogs::printerSetup() {
    // The page setup works on a local printer that is discarded on return, so only whether the
    // user accepted is reported.
    QPrinter device;
    QPageSetupDialog dialog(&device, parent_ ? parent_() : nullptr);
    return dialog.exec() == QDialog::Accepted;
}
