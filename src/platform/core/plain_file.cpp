#include "platform/core/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lr {

PlainFile::~PlainFile() { close(); }

PlainFile& PlainFile::operator=(PlainFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

PlainFile PlainFile::open(const std::filesystem::path& file, int flags, std::string& why) {
    // No-follow for a planted link; non-blocking so a pipe without a reader neither opens for
    // writing nor waits for a writer; the type is then judged on the descriptor itself, so
    // nothing can be swapped in between a look and the open.
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno == ELOOP   ? "is a symbolic link, and only a plain file is written or read there"
              : errno == ENXIO ? "is not a plain file"
                               : std::string("cannot be opened (") + std::strerror(errno) + ")";
        return {};
    }
    PlainFile f(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "is not a plain file";
        return {};
    }
    // Back to ordinary blocking reads and writes for a plain file.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return f;
}

PlainFile PlainFile::create(const std::filesystem::path& file, std::string& why) {
    // Emptied only once judged: O_TRUNC here would empty whatever the name opened.
    PlainFile f = open(file, O_WRONLY | O_CREAT, why);
    if (f && ::ftruncate(f.fd_, 0) != 0) {
        why = std::string("cannot be emptied (") + std::strerror(errno) + ")";
        return {};
    }
    return f;
}

PlainFile PlainFile::read(const std::filesystem::path& file, std::string& why) {
    return open(file, O_RDONLY, why);
}

bool PlainFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

bool PlainFile::readAll(std::string& to) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        to.append(buffer, static_cast<std::size_t>(got));
    }
}

bool PlainFile::close() {
    if (fd_ < 0) return true;
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

} // namespace lr
