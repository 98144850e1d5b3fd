#include "platform/jet/TextCodec.h"

namespace jet::detail {

namespace {

// Windows-1252 characters 0x80 to 0x9F; the five unassigned ones keep their
// byte value as Windows itself does when converting.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString decodeCodePageText(const std::uint8_t* data, std::size_t size) {
    QString text(static_cast<qsizetype>(size), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

QString decodeJet4Text(const std::uint8_t* data, std::size_t size) {
    QString text;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        text.reserve(static_cast<qsizetype>(size - 2));
        bool compressed = true;
        std::size_t i = 2;
        while (i < size) {
            if (data[i] == 0) {
                compressed = !compressed;
                ++i;
                continue;
            }
            if (compressed) {
                text.append(QChar(data[i]));
                ++i;
            } else {
                if (i + 1 >= size)
                    break;
                text.append(QChar(static_cast<char16_t>(data[i] | (data[i + 1] << 8))));
                i += 2;
            }
        }
        return text;
    }
    const std::size_t units = size / 2;
    text.resize(static_cast<qsizetype>(units));
    QChar* out = text.data();
    for (std::size_t i = 0; i < units; ++i)
        out[i] = QChar(static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
    return text;
}

} // namespace jet::detail
