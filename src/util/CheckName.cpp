/*
 * Rejects a user-chosen path that contains any of the suite's reserved file names. Each reserved
 * text is tested in table order against the whole path, directories included. The first hit warns,
 * sets the error flag and stops.
 */
#include "util/CheckName.h"

#include "util/ErrorFlag.h"

#include <array>

namespace {
// In the order tested: the suite's databases, the name stems of its programs
// and their files, then its shared data files.
constexpr std::array<const char*, 23> kReservedTexts = {
    "STANDARD.MDB", "USER.MDB",     "SETUP.MDB",  "POSITION.MDB", "XRAY.MDB",   "TEMP.MDB",
    "ZELMARIN.",    "KELVORAN",     "TRUMEL.",    "PAVOND.",      "DREXAL.",    "ABSORB.DAT",
    "ELEMENTS.DAT", "CRYSTALS.DAT", "MOTORS.DAT", "SCALERS.DAT",  "XLINE.DAT",  "XEDGE.DAT",
    "XFLUR.DAT",    "EMPMAC.DAT",   "EMPAPF.DAT", "EMPFAC.DAT",   "EMPPHA.DAT",
};
} // namespace

void MiscCheckName(short mode, const QString& path) {
    Procedure(QStringLiteral("MiscCheckName"), [&] {
        for (const char* reserved : kReservedTexts) {
            const QString text = QString::fromLatin1(reserved);
            // Mode 1 skips only STANDARD.MDB and mode 2 only USER.MDB; any other mode tests every
            // text. Example: D:\Data\USER.MDB passes with mode 2 but fails with mode 1 or 0.
            if (mode == 1 && text == QLatin1String("STANDARD.MDB")) {
                continue;
            }
            if (mode == 2 && text == QLatin1String("USER.MDB")) {
                continue;
            }
            // This is a case-sensitive substring test, so MYUSER.MDB also hits, while lowercase
            // user.mdb does not.
            if (path.contains(text, Qt::CaseSensitive)) {
                WarnAndSetError(QStringLiteral("MiscCheckName"),
                                QStringLiteral("Filename ") + path +
                                    QStringLiteral(" is a reserved filename, please select "
                                                   "another filename"));
                return;
            }
        }
    });
}
