#include "platform/scene/parsed_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>

#include "platform/scene/parsed_entry.h"

namespace lr::parsed_cache {
namespace fs = std::filesystem;
namespace {

std::mutex& folderLock() {
    static std::mutex m;
    return m;
}

fs::path& folderSetting() {
    static fs::path f;
    return f;
}

// A file descriptor closed when it goes.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes it now, telling whether everything written reached the file system.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// Reads until `to` is full or the file ends, a megabyte at a time; the bytes read, or -1 on an
// error.
ssize_t readFully(int fd, std::span<char> to) {
    constexpr std::size_t kChunk = 1 << 20;
    std::size_t done = 0;
    while (done < to.size()) {
        const ssize_t got = ::read(fd, to.data() + done, std::min(kChunk, to.size() - done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

} // namespace

void setFolder(fs::path folder) {
    std::lock_guard lock(folderLock());
    folderSetting() = std::move(folder);
}

fs::path folder() {
    std::lock_guard lock(folderLock());
    return folderSetting();
}

fs::path entryFor(const fs::path& source, std::size_t size) {
    if (size < kMinSourceSize) return {};
    const fs::path dir = folder();
    if (dir.empty()) return {};
    std::error_code ec;
    const fs::path absolute = fs::absolute(source, ec);
    if (ec) return {};
    char name[17];
    std::snprintf(name, sizeof name, "%016llx",
                  static_cast<unsigned long long>(ParsedEntry::checksum(absolute.native())));
    return dir / name;
}

std::optional<YamlDocument> load(const fs::path& entry, std::string_view source) {
    // Opened without waiting, and judged on the open descriptor: a pipe or a device planted as
    // an entry is a miss, never a load that hangs.
    Fd fd(::open(entry.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // The header first: a file that is no entry for this text is not read further.
    char header[ParsedEntry::kHeaderSize];
    const ssize_t got = readFully(fd.get(), {header, sizeof header});
    if (got < 0) return std::nullopt;
    ParsedEntry::Reader reader({header, static_cast<std::size_t>(got)}, static_cast<std::size_t>(st.st_size),
                               source);
    if (!reader.fits()) return std::nullopt;
    for (std::span<char> part : reader.parts())
        if (readFully(fd.get(), part) != static_cast<ssize_t>(part.size())) return std::nullopt;
    return reader.finish();
}

void store(const fs::path& entry, std::string_view source, const YamlDocument& doc) {
    std::error_code ec;
    fs::create_directories(entry.parent_path(), ec);
    if (ec) return;
    std::string temporary = entry.native() + ".XXXXXX";
    Fd fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) return;
    const bool written = writeAll(fd.get(), ParsedEntry::encode(source, doc));
    if (!fd.close() || !written || ::rename(temporary.c_str(), entry.c_str()) != 0)
        ::unlink(temporary.c_str());
}

} // namespace lr::parsed_cache
