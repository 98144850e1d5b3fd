#pragma once
// The suite's small message window: a caption, the message in `Label1`, an
// OK button `Command1`, and a timer `Timer1` that closes the window when it
// fires. OK leaves 1 as the message-window result, the timer 0.

#include "platform/ListControls.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

class FormMSGBOX final : public QDialog, public platform::MessageWindow {
public:
    explicit FormMSGBOX(QWidget* parent = nullptr);

    void setCaption(const QString& caption) override;
    void setLabel1Caption(const QString& text) override;
    void setTimer1Interval(int milliseconds) override;
    void setTimer1Enabled(bool enabled) override;
    void showModal() override;

    QTimer* timer1() const { return timer1_; }

private:
    void finishWith(short result);

    QLabel* label1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QTimer* timer1_ = nullptr;
};
