// make_demodb DIRECTORY: writes the demo instrument's databases there.
#include "demodb/DemoDatabases.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// Returns 2 on a wrong argument count, 1 with the writer's message on stderr when writing fails,
// and 0 otherwise.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // arguments() includes the program name, so exactly one directory argument gives two entries.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make_demodb DIRECTORY\n");
        return 2;
    }
    QString error;
    if (!demodb::writeDemoDatabases(args[1], &error)) {
        std::fprintf(stderr, "make_demodb: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
