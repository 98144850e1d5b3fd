#include "app/FormABOUT.h"

#include <QMessageBox>

void ShowAboutBox(QWidget* parent) {
    QMessageBox::about(parent, QString(), QStringLiteral("Search"));
}
