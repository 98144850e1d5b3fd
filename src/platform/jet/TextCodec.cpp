#include "platform/jet/TextCodec.h"

namespace jet::detail {

void appendText(QString& out, Format format, Bytes bytes) {
    StoredTextUnits units(format, bytes);
    const qsizetype start = out.size();
    // Never more units than bytes; the unused tail is cut off below.
    out.resize(start + static_cast<qsizetype>(units.maxUnits()));
    char16_t* to = reinterpret_cast<char16_t*>(out.data()) + start;
    std::size_t written = 0;
    char16_t unit = 0;
    while (units.next(unit))
        to[written++] = unit;
    out.truncate(start + static_cast<qsizetype>(written));
}

} // namespace jet::detail
