#pragma once
// The demo instrument's program directory for the benchmarks, copied so that
// the program's first start writes nothing into the build.

#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <vector>

// Copies the demo instrument from `from` (the build's programdata) to `to`,
// without the files the program makes itself and without the program.
inline bool CopyDemoInstrument(const QString& from, const QString& to) {
    const QStringList names = QDir(from).entryList(QDir::Files);
    if (!names.contains(QStringLiteral("ZELMARIN.INI"))) {
        return false;
    }
    for (const QString& name : names) {
        const QString upper = name.toUpper();
        if (upper != QStringLiteral("CHARGES.DAT") && upper != QStringLiteral("DETECTORS.DAT") &&
            !upper.endsWith(QStringLiteral(".OUT")) && name != QStringLiteral("search")) {
            QFile::copy(from + u'/' + name, to + u'/' + name);
        }
    }
    return true;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}
