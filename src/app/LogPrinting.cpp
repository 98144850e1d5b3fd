#include "app/LogPrinting.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <memory>

namespace {
// Prints a document as the log window lays it out, page by page, without the
// page-number footer that an unpaged document would get.
void PrintPaged(const QTextDocument& document, QPrinter& printer) {
    std::unique_ptr<QTextDocument> paged(document.clone());
    paged->documentLayout()->setPaintDevice(&printer);
    paged->setPageSize(printer.pageRect(QPrinter::DevicePixel).size());
    paged->print(&printer);
}
} // namespace

void PrintLogWindow(const QTextEdit& log, QPrinter& printer, bool selectionOnly) {
    const QTextCursor cursor = log.textCursor();
    if (selectionOnly && cursor.hasSelection()) {
        QTextDocument selection;
        selection.setDefaultFont(log.document()->defaultFont());
        QTextCursor(&selection).insertFragment(cursor.selection());
        PrintPaged(selection, printer);
        return;
    }
    PrintPaged(*log.document(), printer);
}
