/*
 * Implements the main window's menu and Search handlers by splitting each one into HandlerStep
 * calls. With debug mode off, a step that fails is skipped and the later steps still run; with
 * debug mode on, the failure is reported and ends the program. The log window and clipboard are
 * reached through parts, while check marks and the status window are reached through the platform
 * boundary. Each toggle menu keeps its program flag equal to the menu's check mark.
 */
#include "shell/MenuCommands.h"

#include "data/OutputFormat.h"
#include "log/LogState.h"
#include "output/CodeIO.h"
#include "platform/Boundary.h"
#include "search/CodeSEARCH.h"
#include "search/SearchState.h"
#include "shell/ShellState.h"
#include "util/ErrorFlag.h"
#include "util/PlatformParts.h"

namespace {
// Flips the check mark, then reads it back in a separate step, so the flag follows the menu even
// when the flip itself failed.
void ToggleMenu(platform::MenuItem item, bool& flag) {
    auto* menus = platform::ui().menus;
    HandlerStep([&] {
        const bool checked = !menus->isChecked(item);
        menus->setChecked(item, checked);
    });
    HandlerStep([&] { flag = menus->isChecked(item); });
}
} // namespace

void MenuEditCut() {
    HandlerStep([] { parts::Clipboard().clear(); });
    HandlerStep([] { parts::Clipboard().setText(parts::LogWindow().selectedText()); });
    HandlerStep([] { parts::LogWindow().replaceSelection(QString()); });
}

void MenuEditCopy() {
    HandlerStep([] { parts::Clipboard().clear(); });
    HandlerStep([] { parts::Clipboard().setText(parts::LogWindow().selectedText()); });
}

void MenuEditPaste() {
    HandlerStep([] {
        // An empty clipboard raises the failure before anything is replaced, so the selection
        // stays as it was.
        if (!parts::Clipboard().hasText()) {
            Fail(errors::CantOpenClipboard);
        }
        parts::LogWindow().replaceSelection(parts::Clipboard().text());
    });
}

void MenuEditSelectAll() {
    HandlerStep([] { parts::LogWindow().focus(); });
    HandlerStep([] { parts::LogWindow().setSelection(0, parts::LogWindow().textLength()); });
}

void MenuClearAll() {
    HandlerStep([] { parts::LogWindow().clear(); });
}

void MenuDebugMode() {
    ToggleMenu(platform::MenuItem::DebugMode, ErrorConvention().debugMode);
}

void MenuExtendedFormat() {
    ToggleMenu(platform::MenuItem::ExtendedFormat, OutputFormat().extendedFormat);
}

void MenuSaveToDiskLog() {
    HandlerStep([] {
        if (DiskLog().open) {
            IOCloseOUTFile();
        } else {
            IOOpenOUTFile();
        }
    });
}

void MenuViewDiskLog() {
    HandlerStep([] { IOViewLog(); });
}

void MenuLogWindowFont() {
    HandlerStep([] { IOLogFont(); });
}

void CommandSearchClick() {
    // The doEvents calls below can deliver a second Search click; this guard makes that nested
    // call return at once.
    const RunningHandler search(Shell().searchRunning);
    if (!search.entered()) {
        return;
    }

    auto& ui = platform::ui();
    HandlerStep([] { SearchSave(); });
    // A failed save leaves the status window hidden and the search unstarted.
    if (ErrorIsSet()) {
        return;
    }
    HandlerStep([&] { ui.status->show(); });
    HandlerStep([&] { ui.events->doEvents(); });
    HandlerStep([] { SearchSearch(); });
    HandlerStep([&] { ui.status->hide(); });
    HandlerStep([&] { ui.events->doEvents(); });
}

void StatusWindowActivate() {
    Search().cancelFlag = false;
}

void StatusWindowCancel() {
    Search().cancelFlag = true;
}
