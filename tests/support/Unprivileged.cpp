/*
 * Runs a test body as user and group 65534 when the test runs as root. A forked child drops its
 * privileges, collects its gtest failures with a fake reporter and writes them down a pipe, and
 * the parent turns each one into a failure at the same file and line. Under any other user the
 * body simply runs in place. Helpers set the permission bits that let that user read fixtures, or
 * that keep anyone from writing to a directory.
 */
#include "support/Unprivileged.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

// A failure travels through the pipe as three lines: file, line number, and
// the message with its line ends escaped.
std::string Escape(const std::string& text) {
    // Backslashes are doubled and each newline becomes a backslash followed by n, so a field holds
    // no newline and the parent can split on newlines exactly.
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash before n gives a newline, and before anything else gives that character; a
        // lone backslash at the end is kept as it is.
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            out += text[i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // Interrupted writes are retried; any other error, or a zero-byte write, gives up and
        // leaves the parent with a short report.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string Report(const char* file, int line, const std::string& message) {
    return Escape(file != nullptr ? file : "") + '\n' + std::to_string(line) + '\n' +
           Escape(message) + '\n';
}

// The child: drop the privileges, run the body with every failure caught, and
// send the failures to the parent.
[[noreturn]] void RunChild(int fd, const std::function<void()>& body) {
    std::string failures;
    // Supplementary groups and the group are dropped first, because after setuid the process may
    // no longer change them. Any failure is reported instead of running the body.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 ||
        ::setuid(kUnprivilegedId) != 0) {
        failures += Report(__FILE__, __LINE__,
                           std::string("cannot give up the privileges: ") + std::strerror(errno));
    } else {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
            // The exception becomes a failure while the fake reporter is still in scope, so it is
            // collected with the others.
            try {
                body();
            } catch (...) {
                ADD_FAILURE() << "the unprivileged part of the test threw an exception";
            }
        }
        for (int i = 0; i < results.size(); ++i) {
            const ::testing::TestPartResult& result = results.GetTestPartResult(i);
            if (result.failed()) {
                failures += Report(result.file_name(), result.line_number(), result.message());
            }
        }
    }
    WriteAll(fd, failures);
    ::close(fd);
    // No destructors or exit handlers: they belong to the parent's objects.
    ::_exit(0);
}

} // namespace

bool RunningAsSuperuser() {
    return ::geteuid() == 0;
}

void RunUnprivileged(const std::function<void()>& body) {
    if (!RunningAsSuperuser()) {
        body();
        return;
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0) << std::strerror(errno);
    // Flushing before fork keeps buffered output from being written twice, once by each process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        ::close(fds[0]);
        RunChild(fds[1], body);
    }
    ::close(fds[1]);
    // The parent has closed its write end, so ReadAll sees end of file once the child closes its
    // own.
    const std::string text = ReadAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A signal or a non-zero exit means the child stopped before its own _exit(0).
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the unprivileged part of the test did not finish (status " << status
                      << ")";
    }
    std::size_t at = 0;
    // Each failure takes three lines. A cut-off last group leaves its missing fields empty, and
    // atoi of an empty line number gives 0.
    while (at < text.size()) {
        std::string fields[3];
        for (std::string& field : fields) {
            const std::size_t end = text.find('\n', at);
            field = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? text.size() : end + 1;
        }
        const std::string file = Unescape(fields[0]);
        ADD_FAILURE_AT(file.c_str(), std::atoi(fields[1].c_str()))
            << "(as user " << kUnprivilegedId << ") " << Unescape(fields[2]);
    }
}

namespace {
constexpr QFile::Permissions kReadableByAll = QFile::ReadOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther;
}

void OpenToEveryone(const QString& path) {
    // Files get 0644 and directories 0755: on a directory the execute bits mean search, and they
    // are removed for anything else.
    QFile::Permissions permissions = kReadableByAll | QFile::WriteOwner;
    if (!QFileInfo(path).isDir()) {
        permissions &= ~(QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    }
    EXPECT_TRUE(QFile::setPermissions(path, permissions)) << path.toStdString();
}

ReadOnlyDirectory::ReadOnlyDirectory(QString path) : path_(std::move(path)) {
    // 0555: readable and searchable by all, writable by no one. The destructor puts back 0755 and
    // ignores any failure.
    EXPECT_TRUE(QFile::setPermissions(path_, kReadableByAll)) << path_.toStdString();
}

ReadOnlyDirectory::~ReadOnlyDirectory() {
    QFile::setPermissions(path_, kReadableByAll | QFile::WriteOwner);
}
