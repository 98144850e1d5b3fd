#include "app/FormHelpers.h"

#include "app/ProgramIcons.h"
#include "app/Twips.h"
#include "config/FileLocations.h"
#include "platform/ProgramFile.h"
#include "util/ErrorFlag.h"
#include "util/Lookups.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

void MiscCenterForm(QWidget* window) {
    Procedure(QStringLiteral("MiscCenterForm"), [&] {
        const QScreen* screen = window->screen();
        if (screen == nullptr) {
            screen = QGuiApplication::primaryScreen();
        }
        if (screen == nullptr) {
            return;
        }
        // (screen width - window width) / 2, all in twips, as the suite
        // places its windows.
        const QRect area = screen->geometry();
        const QRect frame = window->frameGeometry();
        const double left =
            (twips::FromPixelsX(area.width()) - twips::FromPixelsX(frame.width())) / 2;
        const double top =
            (twips::FromPixelsY(area.height()) - twips::FromPixelsY(frame.height())) / 2;
        window->move(area.left() + twips::ToPixelsX(left), area.top() + twips::ToPixelsY(top));
    });
}

void MiscAlwaysOnTop(bool onTop, QWidget* window) {
    Procedure(QStringLiteral("MiscAlwaysOnTop"), [&] {
        // Changing the stacking hint re-creates the native window, which
        // hides it; it is shown again in its place without being activated
        // and without taking the focus, and afterwards takes clicks and keys
        // as before (the status window's Escape key must still reach it).
        const bool visible = window->isVisible();
        const bool quietShow = window->testAttribute(Qt::WA_ShowWithoutActivating);
        const QPoint place = window->pos();
        Qt::WindowFlags flags = window->windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, onTop);

        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        window->setWindowFlags(flags | Qt::WindowDoesNotAcceptFocus);
        window->move(place);
        if (visible) {
            window->show();
        }
        window->overrideWindowFlags(flags);
        if (QWindow* handle = window->windowHandle()) {
            handle->setFlags(flags);
        }
        window->setAttribute(Qt::WA_ShowWithoutActivating, quietShow);
    });
}

void MiscLoadIcon(QWidget* window) {
    Procedure(QStringLiteral("MiscLoadIcon"), [&] {
        QString program = Files().ProgramName;
        if (program.isEmpty()) {
            program = ExecutableFile().baseName(); // before the start-up has named it
        }
        int position = kUtilityIconPosition;
        const QStringList& names = SuiteProgramNames();
        for (int i = 0; i < names.size(); ++i) {
            if (MiscStringsAreSame(program, names[i])) {
                position = i + 1; // the last match wins
            }
        }
        window->setWindowIcon(ProgramIcon(position));
    });
}

void MiscSelectText(QWidget* control) {
    Procedure(QStringLiteral("MiscSelectText"), [&] {
        if (auto* box = qobject_cast<QLineEdit*>(control)) {
            box->setSelection(0, static_cast<int>(box->text().size()));
        }
    });
}

void MiscDoEvents(short count) {
    Procedure(QStringLiteral("MiscDoEvents"), [&] {
        for (short i = 1; i <= count; ++i) {
            QApplication::processEvents();
        }
    });
}
