/*
 * Provides F1 help from one help viewer window, built lazily and tracked by a QPointer. Because
 * the viewer deletes itself on close, the pointer becomes null and the next request builds a new
 * viewer. ShowHelp first checks that help/index.html exists beside the program and warns if it
 * does not. Otherwise it opens the file at the anchor for the context number, then shows, raises
 * and activates the viewer. InstallHelpKey binds F1 across a window and asks for the context
 * number only when the key is pressed.
 */
#include "app/HelpViewer.h"

#include "app/HandlerGuard.h"
#include "platform/ProgramFile.h"
#include "util/ErrorFlag.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// QPointer becomes null when WA_DeleteOnClose deletes the window, which is how Viewer() knows to
// build it again.
QPointer<QWidget> viewer;

QTextBrowser* Viewer() {
    if (viewer == nullptr) {
        viewer = new QWidget(nullptr, Qt::Window);
        viewer->setObjectName(QStringLiteral("HelpViewer"));
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setWindowTitle(QStringLiteral("Search Help"));
        viewer->resize(640, 560);
        auto* layout = new QVBoxLayout(viewer);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* browser = new QTextBrowser(viewer);
        browser->setObjectName(QStringLiteral("HelpText"));
        browser->setOpenExternalLinks(true);
        layout->addWidget(browser);
    }
    // The browser is found by object name on each call, not stored, so nothing can outlive the
    // window.
    return viewer->findChild<QTextBrowser*>(QStringLiteral("HelpText"));
}
} // namespace

QString HelpIndexPath() {
    return QDir(ExecutableFile().directory).absoluteFilePath(QStringLiteral("help/index.html"));
}

QTextBrowser* ShowHelp(int contextId) {
    const QString path = HelpIndexPath();
    if (!QFileInfo(path).isFile()) {
        ShowWarning(QStringLiteral("Help"),
                    QStringLiteral("The help file %1 cannot be found.").arg(path));
        return nullptr;
    }
    QTextBrowser* browser = Viewer();
    QUrl url = QUrl::fromLocalFile(path);
    // For example, context 12 opens index.html at the fragment context-12.
    url.setFragment(QStringLiteral("context-%1").arg(contextId));
    browser->setSource(url);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return browser;
}

void InstallHelpKey(QWidget* window, std::function<int()> contextId) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
    // With WindowShortcut, F1 fires whichever control of the window has the focus.
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [contextId = std::move(contextId)] {
        // The reference capture is sound because RunHandler calls the body before this slot
        // returns.
        RunHandler([&] { ShowHelp(contextId()); });
    });
}
