// The Jet 3 and Jet 4 file formats as the reader reads them: every offset,
// size, page code, flag and mask, each naming the section of FORMAT.md (in
// this folder) that describes it. What the versions share stands once; what
// differs stands in one table per version (kJet3Layout, kJet4Layout).
//
// The writer in tools/jetwriter keeps its own table on purpose: a file it
// writes and this reader reads back checks the one against the other.
#pragma once

#include "platform/jet/JetEngine.h"

#include <cstddef>
#include <cstdint>

namespace jet::detail {

// --- Shared by both versions ------------------------------------------------

// Header page, §1.
inline constexpr std::uint8_t kFileStart[4] = {0x00, 0x01, 0x00, 0x00}; // §1.1, at 0
inline constexpr std::size_t kSignatureOffset = 0x04;                   // §1.1
inline constexpr char kSignature[] = "Standard Jet DB";                 // §1.1, with its zero
inline constexpr std::size_t kShortestHeader = 0x20;                    // §1.1
inline constexpr std::size_t kVersionOffset = 0x14;                     // §1.1
inline constexpr std::uint8_t kVersionJet3 = 0;                         // §1.1
inline constexpr std::uint8_t kVersionJet4 = 1;                         // §1.1
inline constexpr std::size_t kMaskedHeaderStart = 0x18;                 // §1.2
inline constexpr std::size_t kMaxMaskedHeaderBytes = 128;               // §1.2
inline constexpr std::size_t kHeaderBytes = kMaskedHeaderStart + kMaxMaskedHeaderBytes; // §1.2
inline constexpr std::uint8_t kHeaderKey[4] = {0xC7, 0xDA, 0x39, 0x6B};                 // §1.2
inline constexpr std::size_t kDatabaseKeyOffset = 0x3E;  // §1.2, unmasked header
inline constexpr std::size_t kFirstReadBytes = 8 * 4096; // §1, §10

// Pages, §2.
inline constexpr std::uint32_t kMinPages = 3;             // §2.1
inline constexpr std::uint32_t kMaxPageCount = 0xFFFFFFu; // §2.1, §2.3
inline constexpr std::size_t kPageTypeOffset = 0;         // §2.2
inline constexpr std::uint8_t kDataPage = 0x01;           // §2.2, §4.1
inline constexpr std::uint8_t kDefinitionPage = 0x02;     // §2.2, §3.1
inline constexpr std::uint8_t kUsageMapPage = 0x05;       // §2.2, §6.3

// A row pointer (§2.3): page number above, row number in the low byte.
constexpr std::uint32_t pointerPage(std::uint32_t pointer) {
    return pointer >> 8;
}
constexpr unsigned pointerRow(std::uint32_t pointer) {
    return pointer & 0xFFu;
}

// Table definitions, §3.
inline constexpr std::size_t kNextDefinitionPage = 0x04;   // §3.1, u32
inline constexpr std::size_t kContinuationHeaderBytes = 8; // §3.1
inline constexpr std::uint8_t kSystemTableType = 0x53;     // §3.2
inline constexpr std::uint8_t kFixedColumnFlag = 0x01;     // §3.3

// Data pages, §4.
inline constexpr std::size_t kDataPageOwner = 0x04;     // §4.1, u32
inline constexpr std::uint16_t kRowOffsetMask = 0x1FFF; // §4.2
inline constexpr std::uint16_t kDeletedRow = 0x8000;    // §4.3
inline constexpr std::uint16_t kPointerRow = 0x4000;    // §4.3

// Rows, §5.
inline constexpr std::size_t kJumpSegment = 256; // §5.3

// Usage maps, §6.
inline constexpr std::uint8_t kInlineMap = 0;         // §6.1, §6.2
inline constexpr std::uint8_t kReferenceMap = 1;      // §6.1, §6.3
inline constexpr std::size_t kInlineMapStart = 1;     // §6.2, u32 first page
inline constexpr std::size_t kInlineMapBitmap = 5;    // §6.2
inline constexpr std::size_t kReferenceMapPages = 1;  // §6.3, u32 each
inline constexpr std::size_t kUsageMapPageBitmap = 4; // §6.3

// Long values, §7.
inline constexpr std::uint32_t kLongValueLengthMask = 0x3FFFFFFFu; // §7.1
inline constexpr std::uint32_t kLongValueInline = 0x80000000u;     // §7.1, §7.2
inline constexpr std::uint32_t kLongValueOnePage = 0x40000000u;    // §7.1, §7.3
inline constexpr std::size_t kLongValuePointer = 4;                // §7.1, u32
inline constexpr std::size_t kLongValueInlineData = 12;            // §7.2
inline constexpr std::size_t kLongValuePartData = 4;               // §7.4, after the next pointer

// The catalog, §8.
inline constexpr std::uint32_t kCatalogPage = 2;                 // §8
inline constexpr int kObjectTypeMask = 0x7F;                     // §8, Type
inline constexpr int kTableObject = 1;                           // §8, Type
inline constexpr std::uint32_t kDefinitionPageMask = 0xFFFFFF;   // §8, Id
inline constexpr std::uint32_t kSystemObjectFlags = 0x80000002u; // §8, Flags

// Texts, §9.
inline constexpr std::uint8_t kCompressedText[2] = {0xFF, 0xFE}; // §9

// --- One table per version --------------------------------------------------

struct Layout {
    Format format = Format::Jet4;
    std::uint32_t pageSize = 0;        // §2.1
    std::size_t maskedHeaderBytes = 0; // §1.2, from kMaskedHeaderStart

    // Table definition header, §3.2 (offsets into the joined definition).
    std::size_t tableType = 0;      // §3.2, u8
    std::size_t varColumnCount = 0; // §3.2, u16
    std::size_t columnCount = 0;    // §3.2, u16
    std::size_t realIndexCount = 0; // §3.2, u32
    std::size_t usedPages = 0;      // §3.2, u32 row pointer
    std::size_t firstRealIndex = 0; // §3.2
    std::size_t realIndexSize = 0;  // §3.2

    // Column block, §3.3 (offsets into one block).
    std::size_t columnSize = 0;      // §3.3
    std::size_t colType = 0;         // §3.3, u8
    std::size_t colNumber = 0;       // §3.3, u16
    std::size_t colVarIndex = 0;     // §3.3, u16
    std::size_t colFlags = 0;        // §3.3, u8
    std::size_t colFixedOffset = 0;  // §3.3, u16
    std::size_t colLength = 0;       // §3.3, u16
    std::size_t nameLengthBytes = 0; // §3.4, u8 or u16

    // Data page, §4.1.
    std::size_t dataRowCountOffset = 0; // §4.1, u16
    std::size_t dataRowTableOffset = 0; // §4.1, u16 each

    // Row, §5: the column count, the variable column count and each variable
    // column offset take this many bytes (u8 or u16).
    std::size_t rowNumberBytes = 0; // §5.1, §5.2, §5.3

    bool jet4() const { return format == Format::Jet4; }
    // The first fixed column of a row, after its column count (§5.1).
    std::size_t firstFixedColumn() const { return rowNumberBytes; }
    // Pages one usage map page describes (§6.3).
    std::uint64_t pagesPerMapPage() const {
        return std::uint64_t(pageSize - kUsageMapPageBitmap) * 8;
    }

    static const Layout& of(Format format);
};

inline constexpr Layout kJet3Layout{
    .format = Format::Jet3,
    .pageSize = 2048,
    .maskedHeaderBytes = 126,
    .tableType = 0x14,
    .varColumnCount = 0x17,
    .columnCount = 0x19,
    .realIndexCount = 0x1F,
    .usedPages = 0x23,
    .firstRealIndex = 0x2B,
    .realIndexSize = 8,
    .columnSize = 18,
    .colType = 0,
    .colNumber = 1,
    .colVarIndex = 3,
    .colFlags = 13,
    .colFixedOffset = 14,
    .colLength = 16,
    .nameLengthBytes = 1,
    .dataRowCountOffset = 8,
    .dataRowTableOffset = 10,
    .rowNumberBytes = 1,
};

inline constexpr Layout kJet4Layout{
    .format = Format::Jet4,
    .pageSize = 4096,
    .maskedHeaderBytes = 128,
    .tableType = 0x28,
    .varColumnCount = 0x2B,
    .columnCount = 0x2D,
    .realIndexCount = 0x33,
    .usedPages = 0x37,
    .firstRealIndex = 0x3F,
    .realIndexSize = 12,
    .columnSize = 25,
    .colType = 0,
    .colNumber = 5,
    .colVarIndex = 7,
    .colFlags = 15,
    .colFixedOffset = 21,
    .colLength = 23,
    .nameLengthBytes = 2,
    .dataRowCountOffset = 12,
    .dataRowTableOffset = 14,
    .rowNumberBytes = 2,
};

inline const Layout& Layout::of(Format format) {
    return format == Format::Jet3 ? kJet3Layout : kJet4Layout;
}

static_assert(kJet3Layout.maskedHeaderBytes <= kMaxMaskedHeaderBytes &&
              kJet4Layout.maskedHeaderBytes <= kMaxMaskedHeaderBytes);
static_assert(kJet3Layout.pageSize <= kFirstReadBytes && kJet4Layout.pageSize <= kFirstReadBytes);

} // namespace jet::detail
