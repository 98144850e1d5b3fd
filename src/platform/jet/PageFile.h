// Page access to an open database file: pages are read on demand with pread
// into a small cache, unmasked when the database key asks for it, and counted.
#pragma once

#include "platform/jet/JetInternal.h"

#include <array>
#include <memory>
#include <vector>

namespace jet::detail {

// One page held in memory. Holders keep it alive after the cache lets it go.
struct Page {
    std::uint32_t number = 0;
    std::shared_ptr<std::uint8_t[]> buffer; // the read that brought the page in
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t bufferBytes = 0; // size of the whole read it shares
    Bytes view() const { return Bytes(data, size); }
};
using PageRef = std::shared_ptr<const Page>;

class PageFile {
public:
    // Takes ownership of the descriptor (closed by the destructor).
    PageFile(int fd, std::uint64_t fileSize);
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // Reads `length` bytes at `offset` without caching; fewer at end of file.
    std::vector<std::uint8_t> readRaw(std::uint64_t offset, std::size_t length);
    // The same into `buffer`; returns the number of bytes read.
    std::size_t readInto(std::uint8_t* buffer, std::uint64_t offset, std::size_t length);

    // Sets the format; `head` (the first bytes of the file, already read)
    // fills the cache with the whole pages it holds.
    void configure(const Layout& layout, std::uint32_t databaseKey,
                   const std::vector<std::uint8_t>& head);
    // Sets the format from an earlier open of the same unchanged file and
    // fills the cache with its pages (not counted as read).
    void adopt(const Layout& layout, std::uint32_t databaseKey, const std::vector<PageRef>& pages);
    // The cached pages, most recently used first, as far as the reads they
    // share add up to no more than `maxBytes`.
    std::vector<PageRef> cachedPages(std::size_t maxBytes) const;
    std::uint32_t databaseKey() const { return databaseKey_; }
    const Layout& layout() const { return layout_; }
    std::uint32_t pageCount() const { return pageCount_; }

    // The page, or CorruptData when it lies beyond the end of the file.
    PageRef page(std::uint32_t number);

    const IoStats& stats() const { return stats_; }
    int fd() const { return fd_; }

private:
    // Pages are read in aligned clusters: the pages a search needs lie close
    // together, and one system call costs more than copying a few pages.
    static constexpr std::uint32_t kClusterPages = 8;
    static constexpr std::size_t kCacheSlots = 32;

    PageRef insert(std::uint32_t number, const std::shared_ptr<std::uint8_t[]>& buffer,
                   std::size_t offset, std::size_t bufferBytes);
    PageRef cached(std::uint32_t number);
    void place(PageRef page);
    void setLayout(const Layout& layout, std::uint32_t databaseKey);
    struct Slot {
        PageRef page;
        std::uint64_t lastUse = 0;
    };

    int fd_;
    std::uint64_t fileSize_;
    Layout layout_;
    std::uint32_t pageCount_ = 0;
    std::uint32_t databaseKey_ = 0;
    std::array<Slot, kCacheSlots> cache_{};
    std::uint64_t clock_ = 0;
    IoStats stats_;
};

} // namespace jet::detail
