// Page geometry of the two Jet formats, shared by the writer's parts.
#pragma once

#include "jetwriter/JetWriter.h"

#include <cstddef>

namespace jetwriter::detail {

struct FormatInfo {
    JetFormat format;
    int pageSize;
    int dataHeaderSize;   // bytes before a data page's row offset table
    int rowCountOffset;   // where a data page keeps its row count
    int usageMapRowSize;  // type byte + start page + bitmap
    int tdefColumnSize;   // one column block of a table definition
    int tdefColumnsStart; // offset of the first column block (no indexes)
    int textUnitSize;     // bytes per character of a declared Text length

    bool jet4() const { return format == JetFormat::Jet4; }
    // Largest row one data page can hold.
    int maxRowSize() const { return pageSize - dataHeaderSize - 2; }
    // Pages one usage-map page (type 0x05) describes.
    int pagesPerMapPage() const { return (pageSize - 4) * 8; }
    // Pages a direct (type 0) usage map describes.
    int pagesPerDirectMap() const { return (usageMapRowSize - 5) * 8; }
    // Page pointers an indirect (type 1) usage map holds.
    int indirectMapEntries() const { return (usageMapRowSize - 1) / 4; }
};

inline const FormatInfo& formatInfo(JetFormat format) {
    static const FormatInfo jet3{JetFormat::Jet3, 2048, 10, 8, 133, 18, 43, 1};
    static const FormatInfo jet4{JetFormat::Jet4, 4096, 14, 12, 69, 25, 63, 2};
    return format == JetFormat::Jet4 ? jet4 : jet3;
}

// Little-endian stores into a byte buffer.
inline void put8(char* p, unsigned v) {
    p[0] = static_cast<char>(v & 0xFFu);
}
inline void put16(char* p, unsigned v) {
    p[0] = static_cast<char>(v & 0xFFu);
    p[1] = static_cast<char>((v >> 8) & 0xFFu);
}
inline void put32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFFu);
}
inline void put64(char* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFFu);
}

inline void append8(QByteArray& b, unsigned v) {
    b.append(static_cast<char>(v & 0xFFu));
}
inline void append16(QByteArray& b, unsigned v) {
    append8(b, v);
    append8(b, v >> 8);
}
inline void append32(QByteArray& b, std::uint32_t v) {
    append16(b, v & 0xFFFFu);
    append16(b, v >> 16);
}

// A row pointer: row number in the low byte, page number above it.
inline std::uint32_t rowPointer(std::uint32_t page, unsigned row) {
    return (page << 8) | (row & 0xFFu);
}

} // namespace jetwriter::detail
