/*
 * Builds the main search window from fixed positions in twips, wires its controls and menu items
 * to the search and menu handlers, and lets the platform boundary read and set its controls
 * through the platform enums. The constructor creates the controls, then the menus, then the
 * connections, which need the controls to exist; load() runs once afterwards to start the log
 * timer, take the single-instance lock and read the help settings. The directory list keeps a
 * target path, dirToShow_, that it is brought back to while the model loads in the background,
 * until the user moves, scrolls or clicks; every directory change also becomes the process's
 * current directory.
 */
#include "app/FormMAIN.h"

#include "app/FolderIconProvider.h"
#include "app/FormABOUT.h"
#include "app/FormHelpers.h"
#include "app/HandlerGuard.h"
#include "app/HelpViewer.h"
#include "app/LogTextEdit.h"
#include "app/SingleInstance.h"
#include "app/Twips.h"
#include "output/CodeIO.h"
#include "platform/ProgramFile.h"
#include "search/CodeSEARCH.h"
#include "shell/MenuCommands.h"
#include "shell/StartupChain.h"
#include "util/ErrorFlag.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

namespace {
// The client area of the window in twips, below the menu bar.
constexpr int kClientWidth = 11055;
constexpr int kClientHeight = 5055;

// The family is asked for by name; MapControlFontFamily maps it to installed fonts before the
// first window.
QFont ControlFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    return font;
}

// Sets the object name and the twip geometry converted to pixels, and returns the widget so
// creation and placement fit in one expression.
template <class Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twips::ToPixels(left, top, width, height));
    return widget;
}

// A label on a light grey fill with black text, centred both ways or left-aligned and vertically
// centred.
QLabel* GreyLabel(QWidget* parent, const char* name, const char* caption, bool centred, int left,
                  int top, int width, int height) {
    auto* label =
        Place(new QLabel(QString::fromLatin1(caption), parent), name, left, top, width, height);
    // Without auto-fill the palette's Window colour is not painted and the label shows its
    // parent's background.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAlignment(centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    return label;
}

// Runs a window event's handler under the event-handler rule.
template <class Body> void Handle(Body&& body) {
    // The body runs at once inside this call, so it may capture locals by reference.
    RunHandler([&] { HandlerStep(body); });
}
} // namespace

FormMAIN::FormMAIN(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FormMAIN"));
    setWindowTitle(QStringLiteral("Search All Probe Databases for Specified Samples"));
    // The controls must exist before wireEvents connects to them, and before buildMenus, whose
    // handlers reach them.
    buildControls();
    buildMenus();
    wireEvents();
    InstallHelpKey(this, [this] { return helpContextId_; });
    client_->setMinimumSize(0, 0);
    // The menu bar's height is added so the client area below it is kClientWidth by kClientHeight
    // twips.
    resize(twips::ToPixelsX(kClientWidth),
           twips::ToPixelsY(kClientHeight) + menuBar()->sizeHint().height());
}

void FormMAIN::buildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("FormMAINClient"));
    client_->setFont(ControlFont());
    setCentralWidget(client_);
    QWidget* c = client_;

    GreyLabel(c, "Label1", "Element", true, 480, 120, 1095, 255);
    GreyLabel(c, "Label2", "X-Ray Line", true, 1560, 120, 975, 255);
    GreyLabel(c, "Label3", "Motor", true, 480, 840, 975, 255);
    GreyLabel(c, "Label5", "Crystal", true, 1560, 840, 1095, 255);
    GreyLabel(c, "Label4", "KeV", false, 480, 1560, 975, 255);
    GreyLabel(c, "Label6", "Standard", false, 1560, 1560, 975, 255);
    Place(new QLabel(QStringLiteral("Sample Name Search String"), c), "Label7", 480, 2280, 4575,
          255);

    // The four criterion rows lie 720 twips apart, from 360 to 2520, each with its check box at
    // the left.
    checkElementXray_ = Place(new QCheckBox(c), "CheckElementXray", 120, 360, 255, 255);
    checkMotorCrystal_ = Place(new QCheckBox(c), "CheckMotorCrystal", 120, 1080, 255, 255);
    checkKeVStandard_ = Place(new QCheckBox(c), "CheckKeVStandard", 120, 1800, 255, 255);
    checkSampleName_ = Place(new QCheckBox(c), "CheckSampleName", 120, 2520, 255, 255);

    auto makeCombo = [c](const char* name, int left, int top) {
        auto* combo = Place(new QComboBox(c), name, left, top, 975, 315);
        combo->setEditable(true);
        // NoInsert keeps Enter from adding the typed text to the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // Typed text stays as typed: a completer would rewrite it to the
        // list's spelling when the focus leaves ("fe" to "Fe"), and the
        // criteria's lookups ignore letter case anyway.
        combo->setCompleter(nullptr);
        combo->setMaxVisibleItems(20);
        return combo;
    };
    comboElement_ = makeCombo("ComboElement", 480, 360);
    comboXRay_ = makeCombo("ComboXRay", 1560, 360);
    comboMotor_ = makeCombo("ComboMotor", 480, 1080);
    comboCrystal_ = makeCombo("ComboCrystal", 1560, 1080);

    textKeV_ = Place(new QLineEdit(c), "TextKeV", 480, 1800, 975, 285);
    textStandard_ = Place(new QLineEdit(c), "TextStandard", 1560, 1800, 975, 285);
    textSampleName_ = Place(new QLineEdit(c), "TextSampleName", 480, 2520, 4935, 285);

    drive1_ = Place(new QComboBox(c), "Drive1", 2880, 0, 2535, 315);
    checkRecurse_ = Place(new QCheckBox(QStringLiteral("Search Sub-Directories"), c),
                          "CheckRecurse", 3000, 480, 2415, 255);
    // The order matters: index 0 is Standard and 3 is All Samples, the two that enable the
    // Standard text box in wireEvents, and sampleTypeIndex returns these positions.
    const char* captions[] = {"Standard", "Unknown", "Wavescan", "All Samples"};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(captions[i]), c);
        option->setObjectName(QStringLiteral("OptionSampleType(%1)").arg(i));
        // Each option sits 240 twips below the one before, from top 960.
        option->setGeometry(twips::ToPixels(2880, 960 + 240 * i, 2535, 255));
        optionSampleType_[static_cast<std::size_t>(i)] = option;
    }

    dirModel_ = new QFileSystemModel(this);
    // The model's gatherer thread may use the provider until the model is
    // gone, so one provider lives for the whole process.
    static auto* const folderIcons = new FolderIconProvider;
    dirModel_->setIconProvider(folderIcons);
    // Only directories, hidden ones included, without the "." and ".." entries.
    dirModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    dirModel_->setRootPath(QStringLiteral("/"));
    dir1_ = Place(new QTreeView(c), "Dir1", 5520, 0, 2775, 2790);
    dir1_->setModel(dirModel_);
    // Only the name column stays; the model's other columns are hidden.
    for (int column = 1; column < dirModel_->columnCount(); ++column) {
        dir1_->hideColumn(column);
    }
    dir1_->header()->hide();
    // The tree starts at the file system's root, so every mounted volume is reachable from it.
    dir1_->setRootIndex(dirModel_->index(QStringLiteral("/")));

    commandSearch_ =
        Place(new QPushButton(QStringLiteral("Search"), c), "CommandSearch", 8640, 360, 2175, 735);

    // Placed at the client area's bottom; applyResizeRule later stretches it to the window's
    // edges.
    textLog_ = Place(new LogTextEdit(c), "TextLog", 0, 2880, 11055, 2175);

    // Its interval and start are set in load().
    timerLogWindow_ = new QTimer(this);
    timerLogWindow_->setObjectName(QStringLiteral("TimerLogWindow"));

    // Filled before wireEvents connects drive1_, so choosing the initial volume does not call
    // driveChanged.
    fillDrives();

    // Tab follows the layout: each criterion's check box, then its fields,
    // row by row; then the directory column, Search and the log window.
    QWidget* const tabChain[] = {checkElementXray_,    comboElement_,
                                 comboXRay_,           checkMotorCrystal_,
                                 comboMotor_,          comboCrystal_,
                                 checkKeVStandard_,    textKeV_,
                                 textStandard_,        checkSampleName_,
                                 textSampleName_,      drive1_,
                                 checkRecurse_,        optionSampleType_[0],
                                 optionSampleType_[1], optionSampleType_[2],
                                 optionSampleType_[3], dir1_,
                                 commandSearch_,       textLog_};
    // Each pair of neighbours is linked, 19 links for the 20 widgets.
    for (std::size_t i = 1; i < std::size(tabChain); ++i) {
        QWidget::setTabOrder(tabChain[i - 1], tabChain[i]);
    }
}

void FormMAIN::buildMenus() {
    // Adds a menu item with its object name, connects its handler through Handle and returns the
    // action, so the checkable items can be kept.
    auto addItem = [this](QMenu* menu, const char* name, const QString& caption, auto handler,
                          bool checkable = false) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (checkable) {
            // The handlers invert the mark themselves, as the suite's menus
            // do, so Qt's own toggling on a click is undone first.
            action->setCheckable(true);
            // Connected before the handler, so Qt runs it first: clicking an unmarked item makes
            // Qt mark it, this unmarks it again, and the handler's inversion leaves it marked
            // once.
            connect(action, &QAction::triggered, this,
                    [action](bool checked) { action->setChecked(!checked); });
        }
        // The handler is copied into the slot; both free functions and lambdas capturing this are
        // accepted.
        connect(action, &QAction::triggered, this, [handler] { Handle(handler); });
        return action;
    };

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    // Exit goes through close(), so closeEvent ends the program as the window's close button does.
    addItem(file, "menuExit", QStringLiteral("E&xit"), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    addItem(edit, "menuEditCut", QStringLiteral("Cu&t"), &MenuEditCut);
    addItem(edit, "menuEditCopy", QStringLiteral("&Copy"), &MenuEditCopy);
    addItem(edit, "menuEditPaste", QStringLiteral("&Paste"), &MenuEditPaste);
    edit->addSeparator();
    addItem(edit, "menuEditSelectAll", QStringLiteral("&Select All"), &MenuEditSelectAll);
    addItem(edit, "menuClearAll", QStringLiteral("Clear &All"), &MenuClearAll);

    QMenu* output = menuBar()->addMenu(QStringLiteral("&Output"));
    output->setObjectName(QStringLiteral("menuOutput"));
    addItem(output, "menuOutputLogWindow", QStringLiteral("Log &Window Font"), &MenuLogWindowFont);
    menuOutputDebugMode_ =
        addItem(output, "menuOutputDebugMode", QStringLiteral("&Debug Mode"), &MenuDebugMode, true);
    menuOutputExtendedFormat_ =
        addItem(output, "menuOutputExtendedFormat", QStringLiteral("&Extended Format"),
                &MenuExtendedFormat, true);
    menuOutputSaveToDiskLog_ =
        addItem(output, "menuOutputSaveToDiskLog", QStringLiteral("&Save To Disk Log"),
                &MenuSaveToDiskLog, true);
    addItem(output, "menuOutputViewDiskLog", QStringLiteral("&View Disk Log"), &MenuViewDiskLog);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    addItem(help, "menuHelpAbout", QStringLiteral("&About Search"), [this] { ShowAboutBox(this); });
}

void FormMAIN::wireEvents() {
    // Fires every 500 ms once load() has started it; each tick dumps the log.
    connect(timerLogWindow_, &QTimer::timeout, this, [] { Handle([] { IODumpLog(); }); });

    // Both a pick from the list and each change of the typed text run the element handler; the
    // motor box below works the same way.
    connect(comboElement_, &QComboBox::activated, this,
            [] { Handle([] { SearchChangeElement(); }); });
    connect(comboElement_, &QComboBox::editTextChanged, this,
            [] { Handle([] { SearchChangeElement(); }); });
    connect(comboMotor_, &QComboBox::activated, this, [] { Handle([] { SearchChangeMotor(); }); });
    connect(comboMotor_, &QComboBox::editTextChanged, this,
            [] { Handle([] { SearchChangeMotor(); }); });

    connect(commandSearch_, &QPushButton::clicked, this, [] { Handle(&CommandSearchClick); });

    for (int i = 0; i < 4; ++i) {
        // clicked comes from the user and from selectSampleType, not from setChecked, so only
        // those change the Standard box's enabling.
        connect(optionSampleType_[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { textStandard_->setEnabled(i == 0 || i == 3); });
    }

    // The start-up chain needs to know where an activation of this window
    // comes from: every other window of the program that becomes active is
    // reported (menus and pop-ups never take the activation).
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window != nullptr && window != windowHandle() && window->type() != Qt::Popup &&
            window->type() != Qt::ToolTip) {
            activations_.otherWindowActivated();
        }
    });

    textKeV_->installEventFilter(this);
    // A change of volume, not a pick: picking the current volume again
    // leaves the directory alone.
    connect(drive1_, &QComboBox::currentIndexChanged, this, &FormMAIN::driveChanged);
    // The list is brought to a directory given to it only until it shows it:
    // later reloads of an ancestor (something changed on disk) leave the
    // user's scrolling alone.
    connect(dirModel_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        // The target is shown again when its own directory, the root, or an ancestor finishes
        // loading: for "/home/a/b", "/home/a" matches, while "/home/ab" does not, because a '/' is
        // appended before the prefix test.
        if (!dirToShow_.isEmpty() && (dirToShow_ == loaded || loaded == QStringLiteral("/") ||
                                      dirToShow_.startsWith(loaded + QLatin1Char('/')))) {
            showDirectory(dirToShow_);
        }
    });
    // After a sort the rows move, so the target is centred again; the current index is left as it
    // is.
    connect(dirModel_, &QFileSystemModel::layoutChanged, this, [this] {
        if (!dirToShow_.isEmpty()) {
            dir1_->scrollTo(dirModel_->index(dirToShow_), QAbstractItemView::PositionAtCenter);
        }
    });
    // The highlighted entry is the directory, however it got there (mouse,
    // arrow keys, typing its first letters).
    connect(dir1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                // An invalid index chooses nothing.
                if (!index.isValid()) {
                    return;
                }
                const QString path = dirModel_->filePath(index);
                // showDirectory's own setCurrentIndex arrives here with the target path and keeps
                // it; only a different entry clears it.
                if (path != dirToShow_) {
                    dirToShow_.clear(); // the user moved on
                }
                // Every change of the highlighted entry, including those made by showDirectory,
                // records the directory.
                directoryChosen(path);
            });
    // These filters only watch; eventFilter passes every event on.
    dir1_->verticalScrollBar()->installEventFilter(this);
    dir1_->horizontalScrollBar()->installEventFilter(this);
    dir1_->viewport()->installEventFilter(this);
}

// Returns false only when another instance already runs, after the warning has been shown; the
// caller then ends without entering the event loop.
bool FormMAIN::load() {
    // L1: the log timer runs from the start.
    timerLogWindow_->setInterval(500);
    timerLogWindow_->start();

    // L2: one instance at a time.
    if (!AcquireSingleInstance()) {
        ShowWarning(QStringLiteral("SEARCH"),
                    QStringLiteral("SEARCH is already running, click OK, then type <ctrl> <esc> "
                                   "for the Task Manager and select SEARCH.EXE from the Task "
                                   "List"));
        SetError();
        return false;
    }

    // L3 to L5.
    Handle([this] { MiscCenterForm(this); });
    Handle([this] {
        // absolutePath normalises the stored directory before the help file name is appended.
        const QString directory = QDir(ExecutableFile().directory).absolutePath();
        setProperty("helpFile", directory + QStringLiteral("/ZELMARIN.HLP"));
    });
    Handle([this] { helpContextId_ = IOGetHelpContextID(QStringLiteral("FormMAIN")); });
    return true;
}

bool FormMAIN::event(QEvent* event) {
    // The base class handles the event first; the activation is reported afterwards and the base's
    // result returned unchanged.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate) {
        RunHandler([this] { activations_.mainWindowActivated(); });
    }
    return handled;
}

// Nothing is consumed here: every event goes on to the base class, so clicks and wheel turns still
// act on the list.
bool FormMAIN::eventFilter(QObject* watched, QEvent* event) {
    // Once the user scrolls or clicks the directory list, it stays where the
    // user put it.
    const bool dirList = watched == dir1_->viewport() || watched == dir1_->verticalScrollBar() ||
                         watched == dir1_->horizontalScrollBar();
    if (dirList && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel)) {
        dirToShow_.clear();
    }
    if (watched == textKeV_ && event->type() == QEvent::FocusIn) {
        // After the focus change the line edit places its own caret; select
        // the text once that has happened.
        QTimer::singleShot(0, this, [this] { Handle([this] { MiscSelectText(textKeV_); }); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void FormMAIN::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The log window gets its size from the client area before the first activation.
    applyResizeRule();
    // Without a window manager the window may never be activated; the first
    // showing then counts as the first activation.
    QTimer::singleShot(0, this,
                       [this] { RunHandler([this] { activations_.mainWindowActivated(); }); });
}

void FormMAIN::closeEvent(QCloseEvent* event) {
    // The close is always accepted; EndProgram runs under the handler guard afterwards.
    event->accept();
    RunHandler([] { EndProgram(); });
}

void FormMAIN::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Handle([this] { applyResizeRule(); });
}

// Keeps the log window's left and top and stretches it to the client area's right and bottom
// edges, computed in twips: with the initial 11055 by 5055 client area and the log at 0, 2880, it
// gets 11055 by 2175. The width changes only when more than one twip remains, and the rounded
// height only when positive, so a too-small window leaves the old size.
void FormMAIN::applyResizeRule() {
    const double innerWidth = twips::FromPixelsX(client_->width());
    const double innerHeight = twips::FromPixelsY(client_->height());
    const QRect log = textLog_->geometry();
    const double left = twips::FromPixelsX(log.left());
    const double top = twips::FromPixelsY(log.top());
    if (innerWidth - left > 1) {
        textLog_->resize(twips::ToPixelsX(innerWidth - left), textLog_->height());
    }
    const double height = std::round(innerHeight - top);
    if (height > 0) {
        textLog_->resize(textLog_->width(), twips::ToPixelsY(height));
    }
}

QComboBox* FormMAIN::comboOf(platform::Combo combo) const {
    switch (combo) {
    case platform::Combo::Element:
        return comboElement_;
    case platform::Combo::XRay:
        return comboXRay_;
    case platform::Combo::Motor:
        return comboMotor_;
    case platform::Combo::Crystal:
        return comboCrystal_;
    }
    // Reached only for a value outside the enum; the element box stands in.
    return comboElement_;
}

QLineEdit* FormMAIN::textBoxOf(platform::TextBox box) const {
    switch (box) {
    case platform::TextBox::KeV:
        return textKeV_;
    case platform::TextBox::Standard:
        return textStandard_;
    case platform::TextBox::SampleName:
        return textSampleName_;
    }
    return textKeV_;
}

void FormMAIN::comboClear(platform::Combo combo) {
    QComboBox* box = comboOf(combo);
    // clear() empties the list, clearEditText the typed text as well.
    box->clear();
    box->clearEditText();
}

void FormMAIN::comboAddItem(platform::Combo combo, const QString& item) {
    QComboBox* box = comboOf(combo);
    const QString text = box->currentText();
    // With an empty editable list, the first addItem makes that entry current and puts its text in
    // the edit field; for a box showing "fe", adding "H" would show "H", so the index is reset to
    // -1 and "fe" restored.
    const bool wasEmpty = box->count() == 0;
    box->addItem(item);
    if (wasEmpty) {
        // A list's first entry must not replace what the box shows.
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
}

int FormMAIN::comboCount(platform::Combo combo) const {
    return comboOf(combo)->count();
}

void FormMAIN::comboSetListIndex(platform::Combo combo, int index) {
    QComboBox* box = comboOf(combo);
    // An index outside 0 to count-1 is reported through Fail with InvalidPropertyValue.
    if (index < 0 || index >= box->count()) {
        Fail(errors::InvalidPropertyValue);
    }
    box->setCurrentIndex(index);
    box->setEditText(box->itemText(index));
    // Selecting an entry is a click on the list.
    Q_EMIT box->activated(index);
}

QString FormMAIN::comboText(platform::Combo combo) const {
    // For an editable box the current text is what the edit field shows, typed or picked.
    return comboOf(combo)->currentText();
}

void FormMAIN::comboSetText(platform::Combo combo, const QString& text) {
    // Only the edit text changes; the list and its current index stay, and editTextChanged runs
    // the wired handlers for element and motor.
    comboOf(combo)->setEditText(text);
}

QString FormMAIN::text(platform::TextBox box) const {
    return textBoxOf(box)->text();
}

void FormMAIN::setText(platform::TextBox box, const QString& text) {
    textBoxOf(box)->setText(text);
}

bool FormMAIN::isChecked(platform::CheckBox box) const {
    switch (box) {
    case platform::CheckBox::ElementXray:
        return checkElementXray_->isChecked();
    case platform::CheckBox::MotorCrystal:
        return checkMotorCrystal_->isChecked();
    case platform::CheckBox::KeVStandard:
        return checkKeVStandard_->isChecked();
    case platform::CheckBox::SampleName:
        return checkSampleName_->isChecked();
    case platform::CheckBox::Recurse:
        return checkRecurse_->isChecked();
    }
    return false;
}

// With no option checked, 0 (Standard) is returned.
int FormMAIN::sampleTypeIndex() const {
    for (int i = 0; i < 4; ++i) {
        if (optionSampleType_[static_cast<std::size_t>(i)]->isChecked()) {
            return i;
        }
    }
    return 0;
}

void FormMAIN::selectSampleType(int index) {
    if (index < 0 || index > 3) {
        Fail(errors::InvalidPropertyValue);
    }
    QRadioButton* option = optionSampleType_[static_cast<std::size_t>(index)];
    option->setChecked(true);
    // Emitted by hand because setChecked does not emit clicked; the Standard box's enabling then
    // follows as for a click.
    Q_EMIT option->clicked(true);
}

QString FormMAIN::directory() const {
    return dirPath_;
}

void FormMAIN::setDirectory(const QString& path) {
    // A relative path is resolved against the current directory, which directoryChosen changes on
    // every choice.
    const QString absolute = QDir(path).absolutePath();
    if (!QDir(absolute).exists()) {
        Fail(errors::PathNotFound);
    }
    // The list is brought to the directory, and the directory is recorded at once, before the
    // model has loaded it.
    showDirectory(absolute);
    directoryChosen(absolute);
}

void FormMAIN::showDirectory(const QString& path) {
    // The model loads its directories in the background and sorts each one
    // after it arrives, which moves the rows below it: the list is brought
    // to the entry again as each parent arrives, once the sorted rows are
    // laid out.
    dirToShow_ = path;
    const QModelIndex index = dirModel_->index(path);
    dir1_->setCurrentIndex(index);
    dir1_->expand(index);
    dir1_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void FormMAIN::directoryChosen(const QString& path) {
    // path is captured by reference; Handle runs the body before returning, so the reference stays
    // valid.
    Handle([&] {
        dirPath_ = path;
        // The process-wide current directory, against which later relative paths resolve.
        QDir::setCurrent(path);
    });
}

void FormMAIN::fillDrives() {
    drive1_->clear();
    // Each valid mounted volume adds its root path as both text and data; "/" is chosen when
    // listed, otherwise the first entry, and the choice is kept in the "previousIndex" property
    // for driveChanged to fall back to.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid()) {
            continue;
        }
        drive1_->addItem(volume.rootPath(), volume.rootPath());
    }
    const int root = drive1_->findData(QStringLiteral("/"));
    drive1_->setCurrentIndex(root >= 0 ? root : 0);
    drive1_->setProperty("previousIndex", drive1_->currentIndex());
}

void FormMAIN::driveChanged(int index) {
    const QString root = drive1_->itemData(index).toString();
    const int previous = drive1_->property("previousIndex").toInt();
    const QDir dir(root);
    if (!dir.exists() || !dir.isReadable()) {
        // A volume that cannot be read keeps the directory list where it was.
        const QSignalBlocker quiet(drive1_);
        // The blocker above keeps this revert from calling driveChanged again.
        drive1_->setCurrentIndex(previous);
        QMessageBox::warning(this, QStringLiteral("Drive1"),
                             QStringLiteral("The volume %1 cannot be read; the directory stays "
                                            "%2.")
                                 .arg(root, dirPath_));
        return;
    }
    drive1_->setProperty("previousIndex", index);
    // setDirectory can Fail with PathNotFound, so it runs under the handler guard.
    RunHandler([&] { setDirectory(root); });
}

void FormMAIN::setChecked(platform::MenuItem item, bool checked) {
    switch (item) {
    case platform::MenuItem::DebugMode:
        // setChecked on the action only marks it; it emits no triggered, so the menu handlers do
        // not run.
        menuOutputDebugMode_->setChecked(checked);
        break;
    case platform::MenuItem::ExtendedFormat:
        menuOutputExtendedFormat_->setChecked(checked);
        break;
    case platform::MenuItem::SaveToDiskLog:
        menuOutputSaveToDiskLog_->setChecked(checked);
        break;
    }
}

bool FormMAIN::isChecked(platform::MenuItem item) const {
    switch (item) {
    case platform::MenuItem::DebugMode:
        return menuOutputDebugMode_->isChecked();
    case platform::MenuItem::ExtendedFormat:
        return menuOutputExtendedFormat_->isChecked();
    case platform::MenuItem::SaveToDiskLog:
        return menuOutputSaveToDiskLog_->isChecked();
    }
    return false;
}
