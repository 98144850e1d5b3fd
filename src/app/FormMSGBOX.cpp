/*
 * Builds the suite's message dialog: wrapped plain text above a centred default OK button, plus a
 * timer owned by the dialog. Both the OK button and the timer's timeout end the dialog through
 * finishWith, which stops the timer, stores 1 or 0 in Misc().messageWindowResult and accepts.
 * Callers set the caption, the text and the interval, then enable the timer, then call showModal.
 */
#include "app/FormMSGBOX.h"

#include "util/MiscState.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

FormMSGBOX::FormMSGBOX(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormMSGBOX"));
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setWordWrap(true);
    // Plain text, so characters such as '<' show as typed rather than being read as markup.
    label1_->setTextFormat(Qt::PlainText);
    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setDefault(true);
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1_);
    layout->addWidget(command1_, 0, Qt::AlignHCenter);

    connect(command1_, &QPushButton::clicked, this, [this] { finishWith(1); });
    connect(timer1_, &QTimer::timeout, this, [this] { finishWith(0); });
}

void FormMSGBOX::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void FormMSGBOX::setLabel1Caption(const QString& text) {
    label1_->setText(text);
}

void FormMSGBOX::setTimer1Interval(int milliseconds) {
    timer1_->setInterval(milliseconds);
}

void FormMSGBOX::setTimer1Enabled(bool enabled) {
    // An interval of 0 keeps the timer quiet, as the suite's timers do.
    if (enabled && timer1_->interval() > 0) {
        timer1_->start();
    } else {
        timer1_->stop();
    }
}

void FormMSGBOX::showModal() {
    // exec() blocks until finishWith accepts; closing by Escape or the title bar bypasses
    // finishWith, leaves messageWindowResult as it was, and is why the timer is stopped again
    // here.
    exec();
    timer1_->stop();
}

void FormMSGBOX::finishWith(short result) {
    timer1_->stop();
    Misc().messageWindowResult = result;
    accept();
}
