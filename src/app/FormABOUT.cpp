#include "app/FormABOUT.h"

#include "app/FormHelpers.h"
#include "app/HandlerGuard.h"
#include "app/HelpViewer.h"
#include "app/Twips.h"
#include "data/InstrumentTables.h"
#include "output/CodeIO.h"
#include "platform/ProgramFile.h"
#include "util/NumberText.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// The credit and support lines under the version: what the program does, what
// it is built with, and where help is.
const char* const kCreditLines[] = {
    "Search finds the electron-microprobe run databases",
    "that hold the samples you ask for",
    "",
    "Written in C++20 with the Qt 6 toolkit, for Linux",
    "",
    "Help: press F1 in any window",
    "Support: see its manual page, man zelmarin-search",
};

template <class Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twips::ToPixels(left, top, width, height));
    return widget;
}

// A label shows a line end as one break; the texts keep the suite's CR LF.
QString ForLabel(QString text) {
    return text.replace(kLineEnd, QStringLiteral("\n"));
}
} // namespace

QString FormABOUT::AboutText() {
    QString text = QStringLiteral("Program ") + ExecutableFile().baseName() +
                   QStringLiteral(" v. ") + NumberText(Instrument().ProgramVersion) + kLineEnd;
    text += QStringLiteral("32 Bit for Windows NT") + kLineEnd + kLineEnd;
    for (const char* line : kCreditLines) {
        text += QString::fromLatin1(line) + kLineEnd;
    }
    return text;
}

QString FormABOUT::DisclaimerText() {
    return QStringLiteral(
        "This program is free of charge and comes WITHOUT ANY WARRANTY, without even the "
        "implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. It only "
        "reads run databases and never changes them or the instrument's configuration; "
        "still, keep copies of your data. The authors accept no liability for any loss or "
        "damage arising from its use.");
}

FormABOUT::FormABOUT(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint) {
    // A fixed dialog border without caption, control box, minimise or
    // maximise button.
    setObjectName(QStringLiteral("FormABOUT"));
    setWindowTitle(QString());
    setFixedSize(twips::ToPixelsX(7905), twips::ToPixelsY(7800));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    setFont(font);

    frame1_ = Place(new QGroupBox(this), "Frame1", 120, 120, 7695, 6975);
    image1_ = Place(new QLabel(frame1_), "Image1", 120, 240, 480, 480);
    labelAbout_ = Place(new QLabel(frame1_), "LabelAbout", 120, 240, 7455, 4095);
    labelAbout_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    labelAbout_->setWordWrap(true);
    labelDisclaimer_ = Place(new QLabel(frame1_), "LabelDisclaimer", 120, 4440, 7455, 2415);
    labelDisclaimer_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labelDisclaimer_->setWordWrap(true);
    labelDisclaimer_->setText(DisclaimerText());
    image1_->raise(); // the icon stays visible above the centred text's label

    command1_ =
        Place(new QPushButton(QStringLiteral("OK"), this), "Command1", 3360, 7200, 1215, 495);
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, [this] { accept(); });

    InstallHelpKey(this, [this] { return helpContextId_; });
    load();
}

void FormABOUT::load() {
    RunHandler([this] {
        HandlerStep([this] { MiscCenterForm(this); });
        HandlerStep([this] { MiscLoadIcon(this); });
        HandlerStep([this] { helpContextId_ = IOGetHelpContextID(QStringLiteral("FormABOUT")); });
        HandlerStep([this] { image1_->setPixmap(windowIcon().pixmap(image1_->size())); });
    });
}

void FormABOUT::activate() {
    RunHandler([this] { HandlerStep([this] { labelAbout_->setText(ForLabel(AboutText())); }); });
}

bool FormABOUT::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) {
        activate();
    }
    return handled;
}

void FormABOUT::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Without a window manager the box may never be activated; its texts are
    // there from the first showing all the same.
    activate();
}

void ShowAboutBox(QWidget* parent) {
    FormABOUT about(parent);
    about.exec();
}
