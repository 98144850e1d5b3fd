/*
 * Builds the message shown to the user for a failed write. When the directory cannot be written,
 * it states that plainly in place of the system's own reason.
 */
#include "util/WriteFailure.h"

#include <QFileInfo>

QString UnableToWriteMessage(const QString& action, const QString& path,
                             const QString& systemReason, const QString& advice) {
    // The directory keeps its trailing slash; a path without a slash gives an empty directory,
    // which is then tested as the current directory.
    const QString directory = path.left(path.lastIndexOf(u'/') + 1);
    QString reason;
    if (!QFileInfo(directory.isEmpty() ? QStringLiteral(".") : directory).isWritable()) {
        reason = QStringLiteral("the directory ") + directory +
                 QStringLiteral(" cannot be written by this user.");
    } else {
        reason = systemReason;
        // Avoids a doubled full stop.
        if (!reason.endsWith(u'.')) {
            reason += u'.';
        }
    }
    return QStringLiteral("Unable to ") + action + u' ' + path + QStringLiteral(": ") + reason +
           u' ' + advice;
}

QString WritableProgramDirectoryAdvice() {
    return QStringLiteral("Start the program once as a user who may write there, or make the "
                          "directory writable.");
}
