#include "app/InstalledFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace {
// Windows fonts and the Liberation fonts made to their metrics
// (fonts-liberation2 on Debian).
struct MetricMatch {
    const char* windowsFamily;
    const char* match;
};
constexpr MetricMatch kMetricMatches[] = {
    {"Courier New", "Liberation Mono"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
};
} // namespace

QString InstalledFontFamily(const QString& family) {
    if (family.isEmpty() || QFontDatabase::hasFamily(family)) {
        return family;
    }
    for (const MetricMatch& m : kMetricMatches) {
        const QString match = QString::fromLatin1(m.match);
        if (family.compare(QLatin1String(m.windowsFamily), Qt::CaseInsensitive) == 0 &&
            QFontDatabase::hasFamily(match)) {
            return match;
        }
    }
    return QFontInfo(QFont(family)).family();
}
