// jetmake DESCRIPTION OUTPUT: makes the Jet database OUTPUT from the text
// description in DESCRIPTION (see Description.h for the format).
#include "jetwriter/Description.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: jetmake DESCRIPTION OUTPUT\n");
        return 2;
    }
    QFile input(args[1]);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "jetmake: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QString error;
    const auto db = jetwriter::parseDescription(QString::fromUtf8(input.readAll()), &error);
    if (!db) {
        std::fprintf(stderr, "jetmake: %s: %s\n", qPrintable(args[1]), qPrintable(error));
        return 1;
    }
    if (!db->write(args[2])) {
        std::fprintf(stderr, "jetmake: %s\n", qPrintable(db->error()));
        return 1;
    }
    return 0;
}
