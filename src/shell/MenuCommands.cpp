#include "shell/MenuCommands.h"

#include "log/LogState.h"
#include "output/CodeIO.h"
#include "platform/Boundary.h"
#include "search/CodeSEARCH.h"
#include "shell/ProgramState.h"
#include "util/ErrorFlag.h"

namespace {
platform::LogWindow& LogWindow() {
    auto* window = platform::ui().log;
    if (window == nullptr) {
        Fail(errors::Internal.number, QStringLiteral("The log window is not available"));
    }
    return *window;
}

platform::Clipboard& TheClipboard() {
    auto* clipboard = platform::ui().clipboard;
    if (clipboard == nullptr) {
        Fail(errors::Internal.number, QStringLiteral("The clipboard is not available"));
    }
    return *clipboard;
}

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
    HandlerStep([] { TheClipboard().clear(); });
    HandlerStep([] { TheClipboard().setText(LogWindow().selectedText()); });
    HandlerStep([] { LogWindow().replaceSelection(QString()); });
}

void MenuEditCopy() {
    HandlerStep([] { TheClipboard().clear(); });
    HandlerStep([] { TheClipboard().setText(LogWindow().selectedText()); });
}

void MenuEditPaste() {
    HandlerStep([] {
        if (!TheClipboard().hasText()) {
            Fail(errors::CantOpenClipboard);
        }
        LogWindow().replaceSelection(TheClipboard().text());
    });
}

void MenuEditSelectAll() {
    HandlerStep([] { LogWindow().focus(); });
    HandlerStep([] { LogWindow().setSelection(0, LogWindow().textLength()); });
}

void MenuClearAll() {
    HandlerStep([] { LogWindow().clear(); });
}

void MenuDebugMode() {
    ToggleMenu(platform::MenuItem::DebugMode, Shell().debugMode);
}

void MenuExtendedFormat() {
    ToggleMenu(platform::MenuItem::ExtendedFormat, Shell().extendedFormat);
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
    bool& running = Activity().searchRunning;
    if (running) {
        return;
    }
    running = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{running};

    auto& ui = platform::ui();
    HandlerStep([] { SearchSave(); });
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
    Shell().cancelFlag = false;
}

void StatusWindowCancel() {
    Shell().cancelFlag = true;
}
