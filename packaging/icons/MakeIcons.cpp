// make_icons OUTDIR: writes the program's own icon into OUTDIR as
// <size>x<size>/apps/org.zelmarin.Search.png for the hicolor theme, drawn by
// the same code that draws the running program's window icon.
#include "app/ProgramIcons.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_icons OUTDIR\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = out.filePath(folder + QStringLiteral("/org.zelmarin.Search.png"));
        if (!out.mkpath(folder) ||
            !ProgramIconImage(kUtilityIconPosition, size).save(path, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
