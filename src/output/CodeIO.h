#pragma once
// Output: the log window buffer, the disk log, the file, font and print
// dialogs and the help context numbers.

#include "log/LogWindowBuffer.h"

#include <QString>

// The disk log, switched on and off from the Output menu.
void IOOpenOUTFile();
void IOCloseOUTFile();
void IOViewLog();

// The suite's file dialogs. Mode 0 saves, 1 saves over an existing file
// (deleting it), 2 or more opens; `kind` is the extension ("OUT", "DAT"...).
void IOGetFileName(short mode, const QString& kind, QString& fileName);
// Modes 1, 3, 5 choose a new probe, standard, user database; 2, 4, 6 an
// existing one. The chosen directory becomes the user data directory.
void IOGetMDBFileName(short mode, QString& path);

void IOLogFont();
void IOPrintLog();
void IOPrintSetup();

// The window's help context number from ZELMHELP.INI in the program
// directory; 1 when that file does not exist.
short IOGetHelpContextID(const QString& windowName);
