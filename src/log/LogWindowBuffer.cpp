#include "log/LogWindowBuffer.h"

#include "log/DiskLog.h"
#include "log/LogState.h"
#include "platform/Boundary.h"
#include "util/ErrorFlag.h"
#include "util/PlatformParts.h"

#include <utility>

void IOWriteLog(const QString& text) {
    Procedure(QStringLiteral("IOWriteLog"), [&] {
        Log().pending += text;
        Log().pending += QStringLiteral("\r\n");
        if (Log().pending.size() > kLogFlushThreshold) {
            IODumpLog(); // reports its own failure and leaves the flag set
        }
    });
}

void IODumpLog() {
    Procedure(QStringLiteral("IODumpLog"), [&] {
        if (Log().pending.isEmpty()) {
            return;
        }
        auto& window = parts::LogWindow();
        if (window.textLength() > Log().bufferSize) {
            window.setSelection(0, kLogTrimChunk);
            window.replaceSelection(QString());
        }
        IODumpLogFont();
        if (ErrorIsSet()) {
            return;
        }
        window.replaceSelection(Log().pending);
        // The text is in the window now: it leaves the pending text at once,
        // so that no later failure can put it into the window a second time,
        // and it is owed to the disk log even if that write fails now.
        const QString batch = std::exchange(Log().pending, QString());
        DiskLogWrite(batch);
        IODumpLogFont();
    });
}

void IODumpLogFont() {
    Procedure(QStringLiteral("IODumpLogFont"), [&] {
        auto& window = parts::LogWindow();
        window.setSelection(window.textLength(), 0);
        window.setSelectionFont(Log().font);
    });
}

void IOSendLog(short keyCode) {
    Procedure(QStringLiteral("IOSendLog"), [&] {
        if (!DiskLog().open) {
            return;
        }
        QString keys(QChar(static_cast<char16_t>(static_cast<unsigned short>(keyCode))));
        if (keyCode == 13) {
            keys += QChar(u'\n');
        }
        DiskLogWrite(keys);
    });
}
