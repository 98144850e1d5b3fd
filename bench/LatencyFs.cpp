// A read-only pass-through file system that makes every request wait, as a
// file server across a network does: it mirrors SOURCE at the mount point and
// delays each request it answers (lookup and getattr, open, read, flush,
// release, opendir, readdir, releasedir, statfs, access) by the given time
// before doing it. Requests are answered by several threads, so requests sent
// at the same time wait at the same time, as round trips do.
//
//   latency_fs --source=DIR [--latency-us=N] [--delay-only=KIND,...] [--stats=FILE]
//              MOUNTPOINT [-f] [-o OPTIONS]
//
// --delay-only delays the named kinds alone (getattr, access, open, read,
// flush, release, opendir, readdir, releasedir, statfs), which shows which
// requests the reader actually waits for.
//
// When unmounted it writes to FILE how many requests of each kind it saw, in
// total, the bytes read, and the most that were waiting at once ("name
// count" a line).
// Nothing can be written through it: opens for writing fail with EROFS, and
// no operation that changes anything is offered. Locks are left to the
// kernel, which keeps them for the mount as for a local file system.
// bench/run_share_bench.sh mounts it, runs the search through it and unmounts.
#define FUSE_USE_VERSION 31

#include <fuse3/fuse.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

namespace {

// The kinds of request counted, in the order the statistics list them.
enum Kind {
    Getattr,
    Access,
    Open,
    Read,
    Flush,
    Release,
    Opendir,
    Readdir,
    Releasedir,
    Statfs,
    Kinds
};
const char* kindName(int kind) {
    static const char* const names[Kinds] = {"getattr",    "access",  "open",    "read",
                                             "flush",      "release", "opendir", "readdir",
                                             "releasedir", "statfs"};
    return names[kind];
}

struct Options {
    char* source = nullptr;
    char* stats = nullptr;
    long latencyUs = 0;
    char* delayOnly = nullptr; // comma-separated kinds; all kinds when not given
};

Options options;
std::string source; // SOURCE without a trailing slash
bool delayed[Kinds];
std::atomic<unsigned long> counts[Kinds];
std::atomic<unsigned long long> bytesRead{0};
std::atomic<int> waiting{0};
std::atomic<int> mostWaiting{0};

// One request: counted, then held for the latency. The sleep asks for a
// tight timer, since the default slack (50 us) is a tenth of a typical delay.
class Request {
public:
    explicit Request(Kind kind) {
        counts[kind].fetch_add(1, std::memory_order_relaxed);
        const int now = waiting.fetch_add(1) + 1;
        int most = mostWaiting.load();
        while (now > most && !mostWaiting.compare_exchange_weak(most, now)) {
        }
        if (options.latencyUs > 0 && delayed[kind]) {
            thread_local bool tightTimer = false;
            if (!tightTimer) {
                ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
                tightTimer = true;
            }
            timespec delay{options.latencyUs / 1000000, (options.latencyUs % 1000000) * 1000};
            while (::clock_nanosleep(CLOCK_MONOTONIC, 0, &delay, &delay) == EINTR) {
            }
        }
    }
    ~Request() { waiting.fetch_sub(1); }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
};

std::string sourcePath(const char* path) {
    return source + path; // path always starts with '/'
}

int fsGetattr(const char* path, struct stat* info, fuse_file_info* file) {
    Request request(Getattr);
    const int result =
        file ? ::fstat(static_cast<int>(file->fh), info) : ::lstat(sourcePath(path).c_str(), info);
    return result == 0 ? 0 : -errno;
}

int fsAccess(const char* path, int mode) {
    Request request(Access);
    if (mode & W_OK)
        return -EROFS;
    return ::access(sourcePath(path).c_str(), mode) == 0 ? 0 : -errno;
}

int fsOpen(const char* path, fuse_file_info* file) {
    Request request(Open);
    if ((file->flags & O_ACCMODE) != O_RDONLY || (file->flags & (O_TRUNC | O_CREAT)))
        return -EROFS;
    const int fd = ::open(sourcePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -errno;
    file->fh = static_cast<uint64_t>(fd);
    return 0;
}

int fsRead(const char*, char* buffer, std::size_t size, off_t offset, fuse_file_info* file) {
    Request request(Read);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(static_cast<int>(file->fh), buffer + done, size - done,
                                    offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -errno;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytesRead.fetch_add(done, std::memory_order_relaxed);
    return static_cast<int>(done);
}

int fsFlush(const char*, fuse_file_info*) {
    Request request(Flush);
    return 0;
}

int fsRelease(const char*, fuse_file_info* file) {
    Request request(Release);
    ::close(static_cast<int>(file->fh));
    return 0;
}

int fsOpendir(const char* path, fuse_file_info* file) {
    Request request(Opendir);
    DIR* dir = ::opendir(sourcePath(path).c_str());
    if (!dir)
        return -errno;
    file->fh = reinterpret_cast<uint64_t>(dir);
    return 0;
}

// The whole directory in one answer (offset 0 for every entry), as one
// round trip of a share's directory listing.
int fsReaddir(const char*, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info* file,
              fuse_readdir_flags) {
    Request request(Readdir);
    DIR* dir = reinterpret_cast<DIR*>(file->fh);
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        struct stat info {};
        info.st_ino = entry->d_ino;
        info.st_mode = static_cast<mode_t>(DTTOIF(entry->d_type));
        if (fill(buffer, entry->d_name, &info, 0, static_cast<fuse_fill_dir_flags>(0)) != 0)
            return -ENOMEM;
    }
    return 0;
}

int fsReleasedir(const char*, fuse_file_info* file) {
    Request request(Releasedir);
    ::closedir(reinterpret_cast<DIR*>(file->fh));
    return 0;
}

int fsStatfs(const char*, struct statvfs* info) {
    Request request(Statfs);
    return ::statvfs(source.c_str(), info) == 0 ? 0 : -errno;
}

void* fsInit(fuse_conn_info*, fuse_config* config) {
    // Inode numbers and times as the source has them.
    config->use_ino = 1;
    return nullptr;
}

void fsDestroy(void*) {
    if (!options.stats)
        return;
    std::FILE* out = std::fopen(options.stats, "w");
    if (!out) {
        std::perror(options.stats);
        return;
    }
    unsigned long total = 0;
    for (int kind = 0; kind < Kinds; ++kind) {
        const unsigned long count = counts[kind].load();
        total += count;
        std::fprintf(out, "%s %lu\n", kindName(kind), count);
    }
    std::fprintf(out, "total %lu\nread_bytes %llu\nmost_waiting %d\n", total, bytesRead.load(),
                 mostWaiting.load());
    std::fclose(out);
}

fuse_operations operations() {
    fuse_operations ops{};
    ops.getattr = fsGetattr;
    ops.access = fsAccess;
    ops.open = fsOpen;
    ops.read = fsRead;
    ops.flush = fsFlush;
    ops.release = fsRelease;
    ops.opendir = fsOpendir;
    ops.readdir = fsReaddir;
    ops.releasedir = fsReleasedir;
    ops.statfs = fsStatfs;
    ops.init = fsInit;
    ops.destroy = fsDestroy;
    return ops;
}

const fuse_opt kOptionSpecs[] = {
    {"--source=%s", offsetof(Options, source), 0},
    {"--stats=%s", offsetof(Options, stats), 0},
    {"--latency-us=%ld", offsetof(Options, latencyUs), 0},
    {"--delay-only=%s", offsetof(Options, delayOnly), 0},
    FUSE_OPT_END,
};

// Sets which kinds wait: those named in LIST, or every kind.
bool chooseDelayed(const char* list) {
    for (int kind = 0; kind < Kinds; ++kind)
        delayed[kind] = list == nullptr;
    if (!list)
        return true;
    std::string rest = list;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string name = rest.substr(0, comma);
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        bool known = false;
        for (int kind = 0; kind < Kinds; ++kind)
            if (name == kindName(kind))
                delayed[kind] = known = true;
        if (!known)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    fuse_args args = FUSE_ARGS_INIT(argc, argv);
    if (fuse_opt_parse(&args, &options, kOptionSpecs, nullptr) != 0)
        return 64;
    if (!options.source || options.latencyUs < 0 || !chooseDelayed(options.delayOnly)) {
        std::fputs("usage: latency_fs --source=DIR [--latency-us=N] [--delay-only=KIND,...] "
                   "[--stats=FILE] MOUNTPOINT [-f] [-o OPTIONS]\n",
                   stderr);
        return 64;
    }
    char* real = ::realpath(options.source, nullptr);
    if (!real) {
        std::perror(options.source);
        return 66;
    }
    source = real;
    std::free(real);
    if (source == "/")
        source.clear();
    // Read-only for the kernel too, whatever else the caller asks.
    fuse_opt_add_arg(&args, "-oro");
    const fuse_operations ops = operations();
    const int status = fuse_main(args.argc, args.argv, &ops, nullptr);
    fuse_opt_free_args(&args);
    return status;
}
