// Page access to an open database file: pages are read on demand with pread
// into a small cache, unmasked when the database key asks for it, and counted.
#pragma once

#include "platform/jet/JetFormat.h"
#include "platform/jet/JetInternal.h"
#include "platform/jet/ReadAhead.h"

#include <array>
#include <memory>
#include <vector>

namespace jet::detail {

// One page held in memory. Holders keep it alive after the cache lets it go.
struct Page {
    std::uint32_t number = 0;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    Bytes view() const { return Bytes(data, size, number); }
};
using PageRef = std::shared_ptr<const Page>;

// The whole pages one read brought in, sharing its buffer. A page handed out
// shares ownership of its run, so a run costs two allocations however many
// of its pages are used.
struct PageRun {
    static constexpr std::uint32_t kMaxPages = 16;
    std::unique_ptr<std::uint8_t[]> buffer;
    std::size_t bufferBytes = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::array<Page, kMaxPages> pages{};
    bool holds(std::uint32_t number) const { return number - first < count; }
};
using PageRunRef = std::shared_ptr<const PageRun>;

class PageFile {
public:
    // Takes ownership of the descriptor (closed by the destructor).
    PageFile(int fd, std::uint64_t fileSize);
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // Reads up to `length` bytes from the start of the file (fewer at its
    // end) and returns them; configure() turns them into cached pages.
    Bytes readHead(std::size_t length);
    // Sets the format and caches the whole pages of the head read.
    void configure(const Layout& layout, std::uint32_t databaseKey);
    // Sets the format from an earlier open of the same unchanged file and
    // caches its runs (not counted as read).
    void adopt(const Layout& layout, std::uint32_t databaseKey,
               const std::vector<PageRunRef>& runs);
    // Bytes read ahead of this very version of the file: reads they cover
    // are answered from them.
    void useReadAhead(ReadAheadBytesRef bytes) { readAhead_ = std::move(bytes); }
    // The cached runs, most recently used first, as far as their buffers add
    // up to no more than `maxBytes`.
    std::vector<PageRunRef> cachedRuns(std::size_t maxBytes) const;
    std::uint32_t databaseKey() const { return databaseKey_; }
    const Layout& layout() const { return layout_; }
    std::uint32_t pageCount() const { return pageCount_; }

    // The page, or CorruptData when it lies beyond the end of the file;
    // `from` is the page whose pointer led here, the one named as damaged.
    PageRef page(std::uint32_t number, std::uint32_t from = kNoPage);

    const IoStats& stats() const { return stats_; }
    int fd() const { return fd_; }

private:
    // Pages are read in aligned clusters: the pages a search needs lie close
    // together, and one system call costs more than copying a few pages.
    static constexpr std::uint32_t kClusterPages = 8;
    // Four runs of at most 32 KiB each bound the cache to 128 KiB.
    static constexpr std::size_t kCacheRuns = 4;

    std::size_t readInto(std::uint8_t* buffer, std::uint64_t offset, std::size_t length);
    // Copies the bytes from what was read ahead when it covers them, or the
    // file's end lies within it; false otherwise.
    bool copyReadAhead(std::uint8_t* buffer, std::uint64_t offset, std::size_t length,
                       std::size_t& copied);
    std::shared_ptr<PageRun> readRun(std::uint64_t offset, std::size_t length);
    // Slices the run's buffer into pages from `first`, unmasking them.
    void slice(PageRun& run, std::uint32_t first);
    PageRef cached(std::uint32_t number);
    void place(PageRunRef run);
    void setLayout(const Layout& layout, std::uint32_t databaseKey);
    struct Slot {
        PageRunRef run;
        std::uint64_t lastUse = 0;
    };

    int fd_;
    std::uint64_t fileSize_;
    Layout layout_ = kJet4Layout;
    std::uint32_t pageCount_ = 0;
    std::uint32_t databaseKey_ = 0;
    std::shared_ptr<PageRun> head_;
    ReadAheadBytesRef readAhead_;
    std::array<Slot, kCacheRuns> cache_{};
    std::uint64_t clock_ = 0;
    IoStats stats_;
};

} // namespace jet::detail
