#include "app/InstalledFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>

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

QString LookUpInstalledFamily(const QString& family) {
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

// Asking the font system costs a fontconfig substitution, far more than
// inserting a batch of log text, and the log asks at every batch. The answers
// hold until the application's fonts change.
struct FamilyCache {
    QPointer<QGuiApplication> application; // whose font changes clear it
    QHash<QString, QString> families;
};

FamilyCache& Cache() {
    static FamilyCache cache;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (cache.application != application) {
        cache.families.clear();
        cache.application = application;
        if (application != nullptr) {
            QObject::connect(application, &QGuiApplication::fontDatabaseChanged, application,
                             [] { Cache().families.clear(); });
        }
    }
    return cache;
}
} // namespace

QString InstalledFontFamily(const QString& family) {
    FamilyCache& cache = Cache();
    const auto known = cache.families.constFind(family);
    if (known != cache.families.constEnd()) {
        return *known;
    }
    const QString installed = LookUpInstalledFamily(family);
    cache.families.insert(family, installed);
    return installed;
}
