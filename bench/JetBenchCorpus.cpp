// Makes the benchmark corpus of run databases with the project's writer:
// COUNT files of 0.1 to 20 MB (log-uniform), File, Element and Sample tables
// of realistic sizes plus bulky tables of counts; every tenth file is not a
// run database (another File type, or no File table at all).
//
//   jet_bench_corpus DIR [COUNT]
#include "jetwriter/JetWriter.h"

#include <QDir>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Rows of the bulky tables per megabyte of file (about 60-byte rows).
constexpr double kBulkRowsPerMegabyte = 15500.0;

const char* const kSymbols[] = {"Fe", "Si", "Mg", "Ca", "Al", "Ti",
                                "Mn", "Na", "K",  "Cr", "Ni", "O"};
const char* const kXrays[] = {"ka", "kb", "la", "lb", "ma"};
const char* const kCrystals[] = {"LIF", "PET", "TAP", "LDE1", "LIFH", "PETH"};

jetwriter::RunDatabase makeRun(int index, std::mt19937& random) {
    jetwriter::RunDatabase run;
    run.format = index % 7 == 3 ? jetwriter::JetFormat::Jet3 : jetwriter::JetFormat::Jet4;
    run.seed = static_cast<std::uint32_t>(index + 1);
    const int elements = 4 + static_cast<int>(random() % 16);
    for (int e = 0; e < elements; ++e)
        run.elements.push_back({QString::fromLatin1(kSymbols[random() % 12]),
                                QString::fromLatin1(kXrays[random() % 5]),
                                1 + static_cast<int>(random() % 5),
                                QString::fromLatin1(kCrystals[random() % 6])});
    const int samples = 200 + static_cast<int>(random() % 2800);
    for (int s = 0; s < samples; ++s)
        run.samples.push_back({s < samples / 5 ? 1 : 2 + static_cast<int>(random() % 2),
                               15.0 + 5.0 * static_cast<double>(random() % 3),
                               1 + static_cast<int>(random() % 300),
                               QStringLiteral("Sample %1 grain %2").arg(s).arg(random() % 50)});
    // Log-uniform target size from 0.1 to 20 MB.
    const double megabytes =
        0.1 * std::pow(200.0, std::uniform_real_distribution<double>(0.0, 1.0)(random));
    const double fixedPart = 0.015 + samples * 120.0 / 1.0e6;
    const double bulkRows = std::max(0.0, megabytes - fixedPart) * kBulkRowsPerMegabyte;
    run.bulkTables = 1 + index % 4;
    run.bulkRowsPerTable = static_cast<int>(bulkRows / run.bulkTables);
    if (index % 10 == 9) {
        if (index % 20 == 9)
            run.fileType = jetwriter::Value(QStringLiteral("IMAGE"));
        else
            run.omitTables = QStringList{QStringLiteral("File")};
    }
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: jet_bench_corpus DIR [COUNT]\n", stderr);
        return 64;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int count = argc > 2 ? std::atoi(argv[2]) : 1000;
    QDir().mkpath(dir);
    std::mt19937 random(1234);
    for (int i = 0; i < count; ++i) {
        const jetwriter::RunDatabase run = makeRun(i, random);
        QString error;
        const QString path =
            QStringLiteral("%1/run%2.mdb").arg(dir).arg(i, 4, 10, QLatin1Char('0'));
        if (!jetwriter::writeRunDatabase(path, run, &error)) {
            std::fprintf(stderr, "%s: %s\n", path.toLocal8Bit().constData(),
                         error.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
