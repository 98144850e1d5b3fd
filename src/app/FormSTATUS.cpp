/*
 * Builds a fixed-size, top-level status window from twip measurements, with a boxed label and a
 * Cancel button. Every way of cancelling runs StatusWindowCancel through RunHandler: the button,
 * Escape, and closing the window. Showing and activating the window run StatusWindowActivate.
 * load() sets the always-on-top state, centres the window, loads the icon and clears the label,
 * once per loaded period. show and setMessage load first, and close marks the window unloaded so
 * the next use loads it again. Label changes go through a RepaintThrottle, which is released on
 * hide.
 */
#include "app/FormSTATUS.h"

#include "app/FormHelpers.h"
#include "app/HandlerGuard.h"
#include "app/HelpViewer.h"
#include "app/RepaintThrottle.h"
#include "app/Twips.h"
#include "config/Settings.h"
#include "output/CodeIO.h"
#include "shell/MenuCommands.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

FormSTATUS::FormSTATUS()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FormSTATUS"));
    setWindowTitle(QStringLiteral("Status"));
    // The size and the geometries below are given in twips and converted to pixels, horizontal and
    // vertical separately.
    setFixedSize(twips::ToPixelsX(8025), twips::ToPixelsY(1170));

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFrameShape(QFrame::Box);
    label1_->setGeometry(twips::ToPixels(120, 120, 7815, 495));
    label1_->setWordWrap(true);
    labelRepaints_ = new RepaintThrottle(label1_);

    command1_ = new QPushButton(QStringLiteral("Cancel"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(twips::ToPixels(3360, 720, 1335, 375));
    connect(command1_, &QPushButton::clicked, this,
            [] { RunHandler([] { HandlerStep(&StatusWindowCancel); }); });
    // The context number is looked up once here and captured by value, so F1 always shows that
    // same number.
    const short helpContextId = IOGetHelpContextID(QStringLiteral("FormSTATUS"));
    InstallHelpKey(this, [helpContextId] { return helpContextId; });
}

void FormSTATUS::load() {
    if (loaded_) {
        return;
    }
    // Set before the steps run, so a nested call from one of them returns early, and a failed step
    // still leaves the window marked loaded.
    loaded_ = true;
    RunHandler([this] {
        HandlerStep([this] { MiscAlwaysOnTop(Settings().Software.StatusAlwaysOnTop, this); });
        HandlerStep([this] { MiscCenterForm(this); });
        HandlerStep([this] { MiscLoadIcon(this); });
        HandlerStep([this] { label1_->clear(); });
    });
}

void FormSTATUS::show() {
    load();
    QWidget::show();
    // Showing the window activates it, and activation clears the cancel flag;
    // a window kept from taking the focus still starts a search uncancelled.
    RunHandler([] { HandlerStep(&StatusWindowActivate); });
}

void FormSTATUS::hide() {
    // The throttle lets go of the label before the window disappears.
    labelRepaints_->release();
    QWidget::hide();
}

void FormSTATUS::setMessage(const QString& text) {
    load();
    // The throttle is told about the change before the text is set.
    labelRepaints_->changing();
    label1_->setText(text);
}

bool FormSTATUS::event(QEvent* event) {
    // The base class handles the event first; the activation step then runs after it, for every
    // WindowActivate.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) {
        RunHandler([] { HandlerStep(&StatusWindowActivate); });
    }
    return handled;
}

void FormSTATUS::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        RunHandler([] { HandlerStep(&StatusWindowCancel); });
        // Returning here keeps Escape from reaching the base handler, so cancelling is the only
        // effect.
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormSTATUS::closeEvent(QCloseEvent* event) {
    RunHandler([] { HandlerStep(&StatusWindowCancel); });
    loaded_ = false; // closing unloads it; the next use loads it anew
    event->accept();
}
