#include "platform/jet/TextCodec.h"

namespace jet::detail {

namespace {

// Windows-1252 characters 0x80 to 0x9F; the five unassigned ones keep their
// byte value as Windows itself does when converting.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Grows `out` by `extra` characters and returns where they start.
char16_t* extend(QString& out, std::size_t extra) {
    const qsizetype start = out.size();
    out.resize(start + static_cast<qsizetype>(extra));
    return reinterpret_cast<char16_t*>(out.data()) + start;
}

} // namespace

void appendCodePageText(QString& out, const std::uint8_t* data, std::size_t size) {
    char16_t* to = extend(out, size);
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        to[i] = (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
    }
}

void appendJet4Text(QString& out, const std::uint8_t* data, std::size_t size) {
    const qsizetype start = out.size();
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        // At most one character per byte; the unused tail is cut off below.
        char16_t* to = extend(out, size - 2);
        std::size_t written = 0;
        bool compressed = true;
        std::size_t i = 2;
        while (i < size) {
            if (data[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                to[written++] = data[i];
                ++i;
            } else {
                if (i + 1 >= size)
                    break;
                to[written++] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
                i += 2;
            }
        }
        out.truncate(start + static_cast<qsizetype>(written));
        return;
    }
    const std::size_t units = size / 2;
    char16_t* to = extend(out, units);
    for (std::size_t i = 0; i < units; ++i)
        to[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
}

} // namespace jet::detail
