/*
 * Declares the main window, which also implements the platform's criteria-control and menu
 * interfaces, so code outside the window reads and sets the search criteria, directory and menu
 * check marks through enum-keyed calls instead of holding widget pointers. The private lookups
 * turn each enum into the widget stored in the fields below. load() runs the Load handler's steps
 * and reports whether the program may go on. The overridden event handlers keep the log window
 * sized to the rest of the window through applyResizeRule().
 */
#pragma once
// The main window: the criteria at the top left, the directory choice at the
// top right, the Search button, and the log window across the bottom.

#include "platform/Boundary.h"
#include "shell/StartupChain.h"

#include <QMainWindow>
#include <QPointer>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QTreeView;
class LogTextEdit;

// Deriving from both platform interfaces lets the same object be handed out as criteria controls
// and as menus; the overrides below are those interfaces' members.
class FormMAIN final : public QMainWindow,
                       public platform::CriteriaControls,
                       public platform::Menus {
public:
    // With no parent given, the window is top-level.
    explicit FormMAIN(QWidget* parent = nullptr);

    LogTextEdit* logWindow() const { return textLog_; }
    int helpContextId() const { return helpContextId_; }

    // platform::CriteriaControls
    void comboClear(platform::Combo combo) override;
    void comboAddItem(platform::Combo combo, const QString& item) override;
    int comboCount(platform::Combo combo) const override;
    void comboSetListIndex(platform::Combo combo, int index) override;
    QString comboText(platform::Combo combo) const override;
    void comboSetText(platform::Combo combo, const QString& text) override;
    QString text(platform::TextBox box) const override;
    void setText(platform::TextBox box, const QString& text) override;
    // This overload takes a CheckBox and reads a criteria check box; the MenuItem overload below
    // reads a menu check mark, and the argument type chooses between them.
    bool isChecked(platform::CheckBox box) const override;
    int sampleTypeIndex() const override;
    void selectSampleType(int index) override;
    QString directory() const override;
    void setDirectory(const QString& path) override;

    // platform::Menus
    void setChecked(platform::MenuItem item, bool checked) override;
    bool isChecked(platform::MenuItem item) const override;

    // The Load handler's steps; returns false when the program must end.
    bool load();

    // The resize rule: the log window keeps its top-left corner and fills the
    // rest of the window.
    void applyResizeRule();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void wireEvents();
    // These translate a platform enum to the widget that serves it, here the combo boxes and line
    // edits held in the fields below.
    QComboBox* comboOf(platform::Combo combo) const;
    QLineEdit* textBoxOf(platform::TextBox box) const;
    void driveChanged(int index);
    void directoryChosen(const QString& path);
    void showDirectory(const QString& path);
    void fillDrives();

    QWidget* client_ = nullptr;
    QComboBox* comboElement_ = nullptr;
    QComboBox* comboXRay_ = nullptr;
    QComboBox* comboMotor_ = nullptr;
    QComboBox* comboCrystal_ = nullptr;
    QCheckBox* checkElementXray_ = nullptr;
    QCheckBox* checkMotorCrystal_ = nullptr;
    QCheckBox* checkKeVStandard_ = nullptr;
    QCheckBox* checkSampleName_ = nullptr;
    QCheckBox* checkRecurse_ = nullptr;
    QLineEdit* textKeV_ = nullptr;
    QLineEdit* textStandard_ = nullptr;
    QLineEdit* textSampleName_ = nullptr;
    // Value-initialised, so all four pointers are null until the controls are built.
    std::array<QRadioButton*, 4> optionSampleType_{};
    QComboBox* drive1_ = nullptr;
    QTreeView* dir1_ = nullptr;
    QFileSystemModel* dirModel_ = nullptr;
    QString dirPath_;
    QString dirToShow_; // until the list has been brought to it
    QPushButton* commandSearch_ = nullptr;
    LogTextEdit* textLog_ = nullptr;
    QTimer* timerLogWindow_ = nullptr;
    QAction* menuOutputDebugMode_ = nullptr;
    QAction* menuOutputExtendedFormat_ = nullptr;
    QAction* menuOutputSaveToDiskLog_ = nullptr;
    // Starts at 1 and is the number that helpContextId() hands out.
    int helpContextId_ = 1;
    StartupActivations activations_;
};
