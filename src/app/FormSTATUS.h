#pragma once
// The status window: shown while a search runs, it names the database being
// reported and lets the user cancel.

#include "platform/Boundary.h"

#include <QWidget>

class QLabel;
class QPushButton;
class RepaintThrottle;

class FormSTATUS final : public QWidget, public platform::StatusWindow {
public:
    // A window of its own, never a child of the main window: a message box
    // modal to the main window then leaves its Cancel usable.
    FormSTATUS();

    void show() override;
    void hide() override;
    void setMessage(const QString& text) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();

    bool loaded_ = false;
    QLabel* label1_ = nullptr;
    QPushButton* command1_ = nullptr;
    RepaintThrottle* labelRepaints_ = nullptr;
};
