/*
 * Reads pages of an open database file with pread in aligned clusters, cuts each read into a
 * PageRun of whole pages, unmasks them in place with RC4 when a database key is set, and keeps up
 * to four runs in a least-recently-used cache. readHead runs before the format is known; configure
 * or adopt then sets the page size, key and page count and empties the cache, and only after that
 * does page() give correct pages. Bytes read ahead, when supplied, answer reads before any system
 * call. A page is handed out sharing ownership of its run, so it stays valid after the cache
 * evicts that run.
 */
#include "platform/jet/PageFile.h"

#include "platform/jet/Rc4.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace jet::detail {

PageFile::PageFile(int fd, std::uint64_t fileSize) : fd_(fd), fileSize_(fileSize) {}

PageFile::~PageFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool PageFile::copyReadAhead(std::uint8_t* buffer, std::uint64_t offset, std::size_t length,
                             std::size_t& copied) {
    // Example: 32768 bytes read ahead of a 100000-byte file, request at 30720 for 4096 bytes: only
    // 2048 are available and the file goes on, so this returns false and pread reads it. If the
    // file were 32768 bytes long, the 2048-byte short copy matches what pread would return at the
    // end of the file.
    if (!readAhead_)
        return false;
    const std::vector<std::uint8_t>& bytes = readAhead_->bytes;
    if (offset > bytes.size())
        return false;
    const std::size_t available = bytes.size() - static_cast<std::size_t>(offset);
    if (available < length && bytes.size() < fileSize_)
        return false; // the rest lies beyond what was read ahead
    copied = std::min(available, length);
    std::memcpy(buffer, bytes.data() + offset, copied);
    stats_.bytesReadAhead += copied;
    return true;
}

std::size_t PageFile::readInto(std::uint8_t* buffer, std::uint64_t offset, std::size_t length) {
    std::size_t done = 0;
    if (copyReadAhead(buffer, offset, length, done))
        return done;
    // Loops because pread may return fewer bytes than asked; EINTR retries, any other error throws
    // ReadFailure, and 0 means end of file, leaving a short result.
    while (done < length) {
        ++stats_.readCalls;
        const ssize_t got =
            ::pread(fd_, buffer + done, length - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw ReadFailure{};
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    // Counts only bytes from the file; bytes copied from the read-ahead are counted in
    // bytesReadAhead instead.
    stats_.bytesRead += done;
    return done;
}

std::shared_ptr<PageRun> PageFile::readRun(std::uint64_t offset, std::size_t length) {
    auto run = std::make_shared<PageRun>();
    // Left uninitialised: only the bytes the read fills are ever looked at.
    run->buffer.reset(new std::uint8_t[length]);
    // bufferBytes can be less than length near the end of the file; slice uses only the whole
    // pages in it.
    run->bufferBytes = readInto(run->buffer.get(), offset, length);
    return run;
}

Bytes PageFile::readHead(std::size_t length) {
    // The run is kept so that configure can cache these bytes as pages without reading them again.
    // The view names no page, so damage found in the header names none either.
    head_ = readRun(0, length);
    return Bytes(head_->buffer.get(), head_->bufferBytes);
}

void PageFile::setLayout(const Layout& layout, std::uint32_t databaseKey) {
    layout_ = layout;
    databaseKey_ = databaseKey;
    // Only whole pages count, capped at kMaxPageCount: a 10000-byte Jet 4 file has 2 pages. The
    // cache is emptied because its runs were cut and unmasked with the previous page size and key.
    pageCount_ = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(fileSize_ / layout.pageSize, kMaxPageCount));
    for (auto& slot : cache_)
        slot = Slot{};
}

void PageFile::slice(PageRun& run, std::uint32_t first) {
    // The count is the smallest of the whole pages in the buffer, 16, and the pages left in the
    // file. Example: 10 pages, first 8, 8 whole pages in the buffer, so the count is 2. min(first,
    // pageCount_) keeps the subtraction from wrapping around.
    const std::size_t whole = run.bufferBytes / layout_.pageSize;
    run.first = first;
    run.count = static_cast<std::uint32_t>(std::min<std::size_t>(
        {whole, PageRun::kMaxPages, pageCount_ - std::min(first, pageCount_)}));
    for (std::uint32_t i = 0; i < run.count; ++i) {
        Page& page = run.pages[i];
        page.number = first + i;
        page.data = run.buffer.get() + std::size_t(i) * layout_.pageSize;
        page.size = layout_.pageSize;
        // Page 0 is never unmasked here. Each page's key is the database key XOR the page number,
        // in little-endian bytes, and the unmasking is done in place, so a run must be sliced only
        // once.
        if (databaseKey_ != 0 && page.number != 0) { // masked pages, FORMAT.md §1.3
            const std::uint32_t key = databaseKey_ ^ page.number;
            const std::uint8_t keyBytes[4] = {
                static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8),
                static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 24)};
            rc4Mask(keyBytes, run.buffer.get() + std::size_t(i) * layout_.pageSize,
                    layout_.pageSize);
        }
    }
    stats_.pagesRead += run.count;
}

void PageFile::configure(const Layout& layout, std::uint32_t databaseKey) {
    setLayout(layout, databaseKey);
    if (!head_)
        return;
    // A head shorter than one page yields no pages and is dropped; reset also frees the buffer in
    // that case.
    slice(*head_, 0);
    if (head_->count > 0)
        place(std::move(head_));
    head_.reset();
}

void PageFile::adopt(const Layout& layout, std::uint32_t databaseKey,
                     const std::vector<PageRunRef>& runs) {
    setLayout(layout, databaseKey);
    // The list is walked backwards so that its first run, the most recently used in cachedRuns
    // order, is placed last and gets the highest lastUse. A run is skipped if its page size
    // differs or it reaches past the current page count.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        if (*it && (*it)->count > 0 && (*it)->pages[0].size == layout.pageSize &&
            (*it)->first + (*it)->count <= pageCount_)
            place(*it);
}

std::vector<PageRunRef> PageFile::cachedRuns(std::size_t maxBytes) const {
    std::vector<PageRunRef> runs;
    std::array<bool, kCacheRuns> taken{};
    std::size_t bytes = 0;
    // Each pass takes the untaken slot with the highest lastUse. A run too large for the remaining
    // budget is skipped, but older, smaller runs may still fit.
    while (true) {
        std::size_t newest = kCacheRuns;
        for (std::size_t i = 0; i < kCacheRuns; ++i)
            if (cache_[i].run && !taken[i] &&
                (newest == kCacheRuns || cache_[i].lastUse > cache_[newest].lastUse))
                newest = i;
        if (newest == kCacheRuns)
            return runs;
        taken[newest] = true;
        const PageRunRef& run = cache_[newest].run;
        if (bytes + run->bufferBytes > maxBytes)
            continue;
        bytes += run->bufferBytes;
        runs.push_back(run);
    }
}

PageRef PageFile::cached(std::uint32_t number) {
    for (auto& slot : cache_) {
        if (slot.run && slot.run->holds(number)) {
            slot.lastUse = ++clock_;
            // The aliasing shared_ptr shares ownership of the whole run while pointing at one of
            // its pages.
            return PageRef(slot.run, &slot.run->pages[number - slot.run->first]);
        }
    }
    return nullptr;
}

void PageFile::place(PageRunRef run) {
    // Takes the first empty slot; if there is none, it takes the slot with the lowest lastUse.
    Slot* victim = &cache_[0];
    for (auto& slot : cache_) {
        if (!slot.run) {
            victim = &slot;
            break;
        }
        if (slot.lastUse < victim->lastUse)
            victim = &slot;
    }
    victim->run = std::move(run);
    victim->lastUse = ++clock_;
}

PageRef PageFile::page(std::uint32_t number, std::uint32_t from) {
    if (number >= pageCount_)
        corrupt("page pointer beyond the end of the file", from);
    if (PageRef hit = cached(number))
        return hit;
    // Clusters start at multiples of 8: page 21 reads pages 16 to 23, or fewer at the end of the
    // file. Because number is below pageCount_, count is at least 1.
    const std::uint32_t first = number - number % kClusterPages;
    const std::uint32_t count = std::min(kClusterPages, pageCount_ - first);
    std::shared_ptr<PageRun> run = readRun(static_cast<std::uint64_t>(first) * layout_.pageSize,
                                           std::size_t(count) * layout_.pageSize);
    slice(*run, first);
    // A read that came back short, for example because the file shrank, can leave the wanted page
    // out of the run.
    if (!run->holds(number))
        corrupt("page cut short", number);
    // The reference is built before the run is moved into the cache.
    PageRef wanted(run, &run->pages[number - first]);
    place(std::move(run));
    return wanted;
}

} // namespace jet::detail
