#include "app/ControlFontFamily.h"

#include <QFont>
#include <QStringList>

void MapControlFontFamily() {
    // Liberation Sans (Debian's fonts-liberation2) and Arimo share Arial's
    // metrics; the first installed one wins.
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
}
