#pragma once
// The About box, shown modally from the Help menu: the program's name and
// version, its credits and its disclaimer.

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;

class FormABOUT final : public QDialog {
public:
    explicit FormABOUT(QWidget* parent = nullptr);

    int helpContextId() const { return helpContextId_; }

    // The texts of the two labels, as every activation sets them.
    static QString AboutText();
    static QString DisclaimerText();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void activate();

    QGroupBox* frame1_ = nullptr;
    QLabel* image1_ = nullptr;
    QLabel* labelAbout_ = nullptr;
    QLabel* labelDisclaimer_ = nullptr;
    QPushButton* command1_ = nullptr;
    int helpContextId_ = 1;
};

// Loads the About box, shows it modally and unloads it when OK is clicked.
void ShowAboutBox(QWidget* parent);
