#pragma once
// The Qt implementation of the platform boundary's services that belong to no
// one window: message boxes, clipboard, events, mouse pointer, fonts, dialogs
// and the end of the program.

#include "platform/Boundary.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// A box is modal to the main window only (once it is shown): the status
// window stays usable while a box is up, so a search that reports one file
// after another can still be cancelled.
class QtMessageBoxes final : public platform::MessageBoxes {
public:
    platform::MsgAnswer show(const platform::MessageBox& box) override;
    // The window the boxes belong to.
    void setOwner(std::function<QWidget*()> owner) { owner_ = std::move(owner); }

private:
    std::function<QWidget*()> owner_;
};

class QtClipboard final : public platform::Clipboard {
public:
    void clear() override;
    void setText(const QString& text) override;
    bool hasText() const override;
    QString text() const override;
};

class QtEvents final : public platform::Events {
public:
    void doEvents() override;
};

class QtMousePointer final : public platform::MousePointer {
public:
    void setHourglass() override;
    void setDefault() override;

private:
    bool hourglass_ = false;
};

class QtFonts final : public platform::Fonts {
public:
    QStringList screenFontNames() const override;
};

class QtProgramControl final : public platform::ProgramControl {
public:
    void endProgram() override;
    bool startDetached(const QString& program, const QStringList& arguments,
                       QString& error) override;

    // Set once the program has been ended; nothing runs after that.
    static bool ended();
};

class QtDialogs final : public platform::Dialogs {
public:
    explicit QtDialogs(std::function<QWidget*()> parent) : parent_(std::move(parent)) {}
    platform::FileDialogResult fileDialog(const platform::FileDialogRequest& request) override;
    bool fontDialog(platform::FontAttributes& font) override;
    bool printLog(const platform::PrintRequest& request, QString& error) override;
    bool printerSetup() override;

    // What printLog prints: set by the main window.
    std::function<void(class QPrinter&, bool selectionOnly)> printer;

private:
    std::function<QWidget*()> parent_;
};
