#include "app/FormHelpers.h"

#include "app/Twips.h"
#include "util/ErrorFlag.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

void MiscCenterForm(QWidget* window) {
    Procedure(QStringLiteral("MiscCenterForm"), [&] {
        const QScreen* screen = window->screen();
        if (screen == nullptr) {
            screen = QGuiApplication::primaryScreen();
        }
        if (screen == nullptr) {
            return;
        }
        const QRect available = screen->geometry();
        const QRect frame = window->frameGeometry();
        window->move(available.left() + (available.width() - frame.width()) / 2,
                     available.top() + (available.height() - frame.height()) / 2);
    });
}

void MiscAlwaysOnTop(bool onTop, QWidget* window) {
    Procedure(QStringLiteral("MiscAlwaysOnTop"), [&] {
        // Changing window flags re-creates the native window and hides it; it
        // is shown again without being activated.
        const bool visible = window->isVisible();
        window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (visible) {
            window->show();
        }
    });
}

void MiscLoadIcon(QWidget* window) {
    Procedure(QStringLiteral("MiscLoadIcon"), [&] { window->setWindowIcon(qApp->windowIcon()); });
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
