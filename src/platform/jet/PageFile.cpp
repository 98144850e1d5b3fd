#include "platform/jet/PageFile.h"

#include "platform/jet/Rc4.h"

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace jet::detail {

PageFile::PageFile(int fd, std::uint64_t fileSize) : fd_(fd), fileSize_(fileSize) {}

PageFile::~PageFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::size_t PageFile::readInto(std::uint8_t* buffer, std::uint64_t offset, std::size_t length) {
    std::size_t done = 0;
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
    stats_.bytesRead += done;
    return done;
}

std::vector<std::uint8_t> PageFile::readRaw(std::uint64_t offset, std::size_t length) {
    std::vector<std::uint8_t> buffer(length);
    buffer.resize(readInto(buffer.data(), offset, length));
    return buffer;
}

void PageFile::setLayout(const Layout& layout, std::uint32_t databaseKey) {
    layout_ = layout;
    databaseKey_ = databaseKey;
    pageCount_ =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(fileSize_ / layout.pageSize, 0xFFFFFFu));
    for (auto& slot : cache_)
        slot = Slot{};
}

void PageFile::adopt(const Layout& layout, std::uint32_t databaseKey,
                     const std::vector<PageRef>& pages) {
    setLayout(layout, databaseKey);
    for (auto it = pages.rbegin(); it != pages.rend(); ++it)
        if (*it && (*it)->size == layout.pageSize && (*it)->number < pageCount_ &&
            !cached((*it)->number))
            place(*it);
}

std::vector<PageRef> PageFile::cachedPages(std::size_t maxBytes) const {
    std::array<const Slot*, kCacheSlots> order{};
    std::size_t used = 0;
    for (const auto& slot : cache_)
        if (slot.page)
            order[used++] = &slot;
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(used),
              [](const Slot* a, const Slot* b) { return a->lastUse > b->lastUse; });
    std::vector<PageRef> pages;
    std::vector<const std::uint8_t*> buffers;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < used; ++i) {
        const PageRef& page = order[i]->page;
        const bool shared =
            std::find(buffers.begin(), buffers.end(), page->buffer.get()) != buffers.end();
        if (!shared) {
            if (bytes + page->bufferBytes > maxBytes)
                continue;
            bytes += page->bufferBytes;
            buffers.push_back(page->buffer.get());
        }
        pages.push_back(page);
    }
    return pages;
}

void PageFile::configure(const Layout& layout, std::uint32_t databaseKey,
                         const std::vector<std::uint8_t>& head) {
    setLayout(layout, databaseKey);
    const std::size_t whole = std::min<std::size_t>(head.size() / layout.pageSize, kCacheSlots);
    if (whole == 0)
        return;
    std::shared_ptr<std::uint8_t[]> buffer(new std::uint8_t[whole * layout.pageSize]);
    std::copy(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(whole * layout.pageSize),
              buffer.get());
    for (std::size_t n = 0; n < whole && n < pageCount_; ++n)
        insert(static_cast<std::uint32_t>(n), buffer, n * layout.pageSize, whole * layout.pageSize);
}

PageRef PageFile::cached(std::uint32_t number) {
    for (auto& slot : cache_) {
        if (slot.page && slot.page->number == number) {
            slot.lastUse = ++clock_;
            return slot.page;
        }
    }
    return nullptr;
}

PageRef PageFile::insert(std::uint32_t number, const std::shared_ptr<std::uint8_t[]>& buffer,
                         std::size_t offset, std::size_t bufferBytes) {
    auto page = std::make_shared<Page>();
    page->number = number;
    page->buffer = buffer;
    page->data = buffer.get() + offset;
    page->size = layout_.pageSize;
    page->bufferBytes = bufferBytes;
    ++stats_.pagesRead;
    if (databaseKey_ != 0 && number != 0) {
        const std::uint32_t key = databaseKey_ ^ number;
        const std::uint8_t keyBytes[4] = {
            static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8),
            static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 24)};
        rc4Mask(keyBytes, buffer.get() + offset, layout_.pageSize);
    }
    place(page);
    return page;
}

void PageFile::place(PageRef page) {
    Slot* victim = &cache_[0];
    for (auto& slot : cache_) {
        if (!slot.page) {
            victim = &slot;
            break;
        }
        if (slot.lastUse < victim->lastUse)
            victim = &slot;
    }
    victim->page = std::move(page);
    victim->lastUse = ++clock_;
}

PageRef PageFile::page(std::uint32_t number) {
    if (number >= pageCount_)
        corrupt("page number beyond the end of the file");
    if (PageRef hit = cached(number))
        return hit;
    const std::uint32_t first = number - number % kClusterPages;
    const std::uint32_t count = std::min(kClusterPages, pageCount_ - first);
    const std::size_t length = std::size_t(count) * layout_.pageSize;
    std::shared_ptr<std::uint8_t[]> buffer(new std::uint8_t[length]);
    const std::size_t got =
        readInto(buffer.get(), static_cast<std::uint64_t>(first) * layout_.pageSize, length);
    if (got < std::size_t(number - first + 1) * layout_.pageSize)
        corrupt("short page");
    PageRef wanted;
    for (std::uint32_t n = first; n < first + count; ++n) {
        const std::size_t at = std::size_t(n - first) * layout_.pageSize;
        if (at + layout_.pageSize > got)
            break;
        if (n == number)
            wanted = insert(n, buffer, at, length);
        else if (!cached(n))
            insert(n, buffer, at, length);
    }
    return wanted;
}

} // namespace jet::detail
