// Internal building blocks of the Jet reader shared by its source files.
#pragma once

#include "platform/jet/JetEngine.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace jet::detail {

// A page number that names no page: where a damage was not found on a page.
inline constexpr std::uint32_t kNoPage = 0xFFFFFFFFu;

// Thrown inside the reader when the file contradicts itself; the public
// operations turn it into ErrDatabaseCorrupt naming the file and, as far as
// they are known, the table and the page that hold the damage.
struct CorruptData {
    const char* what;
    std::uint32_t page = kNoPage; // the page holding the contradicting bytes
    QString table;                // filled in by the operation reading a table
};

// Thrown when the operating system fails a read of an open file.
struct ReadFailure {};

[[noreturn]] inline void corrupt(const char* what, std::uint32_t page = kNoPage) {
    throw CorruptData{what, page, QString()};
}

// Runs f and names `table` in a damage found meanwhile that names no table yet.
template <class F> auto inTable(const QString& table, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (CorruptData& damage) {
        if (damage.table.isEmpty())
            damage.table = table;
        throw;
    }
}

// A checked view of bytes: every read outside the view is a CorruptData
// naming the page the view lies on.
class Bytes {
public:
    Bytes() = default;
    Bytes(const std::uint8_t* data, std::size_t size, std::uint32_t page = kNoPage)
        : data_(data), size_(size), page_(page) {}

    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    // The page these bytes lie on (the first one of a joined definition).
    std::uint32_t page() const { return page_; }

    bool contains(std::size_t offset, std::size_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }
    Bytes sub(std::size_t offset, std::size_t length) const {
        if (!contains(offset, length))
            corrupt("range outside its page", page_);
        return Bytes(data_ + offset, length, page_);
    }
    std::uint8_t u8(std::size_t offset) const {
        if (!contains(offset, 1))
            corrupt("byte outside its page", page_);
        return data_[offset];
    }
    std::uint16_t u16(std::size_t offset) const {
        if (!contains(offset, 2))
            corrupt("word outside its page", page_);
        return static_cast<std::uint16_t>(data_[offset] | (data_[offset + 1] << 8));
    }
    std::uint32_t u32(std::size_t offset) const {
        if (!contains(offset, 4))
            corrupt("long outside its page", page_);
        return static_cast<std::uint32_t>(data_[offset]) |
               (static_cast<std::uint32_t>(data_[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(data_[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(data_[offset + 3]) << 24);
    }
    // A u8 or a u16 as `width` says: the formats store some counts and
    // offsets in one byte in Jet 3 and in two in Jet 4.
    std::uint16_t number(std::size_t offset, std::size_t width) const {
        return width == 2 ? u16(offset) : u8(offset);
    }
    std::uint64_t u64(std::size_t offset) const {
        return static_cast<std::uint64_t>(u32(offset)) |
               (static_cast<std::uint64_t>(u32(offset + 4)) << 32);
    }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::uint32_t page_ = kNoPage;
};

// Upper bounds that keep every walk finite on any input (FORMAT.md §10).
inline constexpr int kMaxDefinitionPages = 64;    // pages of one table definition, §3.1
inline constexpr int kMaxOverflowHops = 4;        // row pointers followed for one row, §4.3
inline constexpr int kMaxCatalogEntries = 100000; // rows read from the system catalog, §8
inline constexpr std::uint32_t kMaxLongValue = 16u * 1024u * 1024u; // memo / OLE bytes, §7.1
inline constexpr int kMaxColumns = 4096; // column blocks of one definition, §3.3

} // namespace jet::detail
