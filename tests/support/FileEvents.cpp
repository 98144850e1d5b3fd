/*
 * Watches one directory through inotify without blocking, and on each collect drains the events
 * queued so far into per-name open counts and a list of changed names. If inotify cannot start,
 * fd_ stays negative and collect does nothing.
 */
#include "support/FileEvents.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

FileEvents::FileEvents(const QByteArray& directory)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) {
        watch_ = ::inotify_add_watch(fd_, directory.constData(),
                                     IN_OPEN | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB);
    }
}

FileEvents::~FileEvents() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void FileEvents::collect() {
    alignas(inotify_event) char buffer[16384];
    while (fd_ >= 0) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0) {
            return;
        }
        // Each record is a fixed header followed by event.len name bytes padded with NULs, which
        // strnlen cuts off. The header is copied out because an offset into the buffer need not
        // suit its alignment.
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
            inotify_event event{};
            std::memcpy(&event, buffer + at, sizeof event);
            const QByteArray name(
                buffer + at + sizeof event,
                static_cast<qsizetype>(::strnlen(buffer + at + sizeof event, event.len)));
            if (event.mask & IN_OPEN) {
                ++opens_[name];
            }
            if (event.mask & (IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB)) {
                changes_ << name;
            }
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
}
