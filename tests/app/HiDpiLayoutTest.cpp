// The main window at the scale the test runs under (QT_SCALE_FACTOR 1, 1.5
// or 2, set by CTest): the twips layout, the fonts and the icons must scale
// together. A screenshot of the window is taken and the controls are found in
// it where the twips table puts them, times the scale.

#include "app/ControlFontFamily.h"
#include "app/FormMAIN.h"
#include "app/MainWindowLayout.h"
#include "app/ProgramIcons.h"
#include "support/FakePlatform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

const char* const kGreyLabels[] = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6"};

double Scale() {
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

// Twips to device pixels: 15 twips a pixel at 96 DPI, times the scale.
QRectF ExpectedDeviceRect(const TwipsPlace& p) {
    const auto px = [](int twips) { return std::round(twips * 96.0 / 1440.0); };
    const double s = Scale();
    return {px(p.left) * s, px(p.top) * s, px(p.width) * s, px(p.height) * s};
}

class HiDpiLayout : public ::testing::Test {
protected:
    void SetUp() override {
        MapControlFontFamily();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        client = window.centralWidget();
        ASSERT_NE(client, nullptr);
    }

    QWidget* control(const char* name) const {
        return client->findChild<QWidget*>(QString::fromLatin1(name));
    }

    FakePlatform fake;
    FormMAIN window;
    QWidget* client = nullptr;
};

TEST_F(HiDpiLayout, TheScreenRunsAtTheRequestedScaleWithTwipsAtNinetySixDpi) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), Scale());
    EXPECT_DOUBLE_EQ(screen->logicalDotsPerInchX(), 96.0);
}

TEST_F(HiDpiLayout, AScreenshotShowsEveryControlWhereTheTwipsTablePutsIt) {
    const QPixmap shot = window.grab();
    EXPECT_DOUBLE_EQ(shot.devicePixelRatio(), Scale());
    EXPECT_EQ(shot.width(), std::lround(window.width() * Scale()));
    EXPECT_EQ(shot.height(), std::lround(window.height() * Scale()));
    const QImage image = shot.toImage();
    const QPoint clientOrigin = client->mapTo(&window, QPoint(0, 0));

    for (const TwipsPlace& p : kMainWindowLayout) {
        SCOPED_TRACE(p.name);
        const QWidget* widget = control(p.name);
        ASSERT_NE(widget, nullptr);
        const QRectF expected = ExpectedDeviceRect(p);
        const QRectF actual(QPointF(widget->geometry().topLeft()) * Scale(),
                            QSizeF(widget->size()) * Scale());
        EXPECT_NEAR(actual.left(), expected.left(), 1.0);
        EXPECT_NEAR(actual.top(), expected.top(), 1.0);
        EXPECT_NEAR(actual.width(), expected.width(), 1.0);
        EXPECT_NEAR(actual.height(), expected.height(), 1.0);
    }

    // The log window fills the rest of the window to its right and bottom.
    const QWidget* log = control("TextLog");
    ASSERT_NE(log, nullptr);
    EXPECT_NEAR(log->x() * Scale(), 0.0, 1.0);
    EXPECT_NEAR(log->y() * Scale(), std::round(2880 * 96.0 / 1440.0) * Scale(), 1.0);
    EXPECT_EQ(log->geometry().bottomRight(), client->rect().bottomRight());

    // The grey captions are painted exactly there in the screenshot: grey
    // just inside each corner, not grey just above the top edge (the table
    // lets "Element" reach one pixel into "X-Ray Line", so left neighbours
    // may be grey).
    const QRgb grey = qRgb(0xC0, 0xC0, 0xC0);
    for (const char* name : kGreyLabels) {
        SCOPED_TRACE(name);
        const TwipsPlace* p = nullptr;
        for (const TwipsPlace& candidate : kMainWindowLayout) {
            if (QLatin1String(candidate.name) == QLatin1String(name)) {
                p = &candidate;
            }
        }
        ASSERT_NE(p, nullptr);
        const QRectF r = ExpectedDeviceRect(*p).translated(QPointF(clientOrigin) * Scale());
        const int left = static_cast<int>(std::ceil(r.left()));
        const int top = static_cast<int>(std::ceil(r.top()));
        const int right = static_cast<int>(std::floor(r.right())) - 1;
        const int bottom = static_cast<int>(std::floor(r.bottom())) - 1;
        EXPECT_EQ(image.pixel(left + 1, top + 1), grey);
        EXPECT_EQ(image.pixel(right - 1, top + 1), grey);
        EXPECT_EQ(image.pixel(left + 1, bottom - 1), grey);
        EXPECT_EQ(image.pixel(right - 1, bottom - 1), grey);
        EXPECT_NE(image.pixel(left + 2, top - 2), grey);
    }
}

TEST_F(HiDpiLayout, EveryCaptionFitsItsControl) {
    for (const TwipsPlace& p : kMainWindowLayout) {
        QWidget* widget = control(p.name);
        ASSERT_NE(widget, nullptr) << p.name;
        const auto* label = qobject_cast<QLabel*>(widget);
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        const QString caption = label != nullptr    ? label->text()
                                : button != nullptr ? button->text()
                                                    : QString();
        if (caption.isEmpty()) {
            continue;
        }
        SCOPED_TRACE(p.name);
        EXPECT_LE(widget->sizeHint().width(), widget->width()) << caption.toStdString();
        EXPECT_LE(QFontMetrics(widget->font()).height(), widget->height()) << caption.toStdString();
    }
}

TEST_F(HiDpiLayout, TheProgramIconIsDrawnForTheScreenNotStretched) {
    const QIcon icon = ProgramIcon(kUtilityIconPosition);
    for (const int size : {16, 32}) { // title bar and menus, About box
        SCOPED_TRACE(size);
        const QPixmap pixmap = icon.pixmap(QSize(size, size), Scale());
        const int device = static_cast<int>(std::lround(size * Scale()));
        EXPECT_EQ(pixmap.width(), device);
        EXPECT_EQ(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  ProgramIconImage(kUtilityIconPosition, device));
    }
}

} // namespace
