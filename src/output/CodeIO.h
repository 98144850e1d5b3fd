#pragma once
// Output: the log window buffer, the disk log, the file, font and print
// dialogs and the help context numbers.

#include "output/LogWindowBuffer.h"

#include <QString>

void IOOpenOUTFile();
void IOCloseOUTFile();
void IOViewLog();
void IOLogFont();
short IOGetHelpContextID(const QString& windowName);
