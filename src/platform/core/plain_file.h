#pragma once
// Files the game opens in folders others can write to (its log, the device services' test file)
// are plain files and nothing else: a symbolic link planted at the name is not followed, and a
// pipe or a device there is refused rather than written to or waited on.
#include <filesystem>
#include <string>

namespace lr {

// A file descriptor, closed when it goes.
class PlainFile {
  public:
    PlainFile() = default;
    ~PlainFile();
    PlainFile(PlainFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    PlainFile& operator=(PlainFile&& other) noexcept;
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;

    // Opens `file` to write, made when missing and emptied when there. On failure the result is
    // closed and `why` says what stood there, to follow "it": "is a symbolic link ...", "is not
    // a plain file", "cannot be opened (Permission denied)".
    static PlainFile create(const std::filesystem::path& file, std::string& why);
    // Opens an existing plain file to read, with the same refusals.
    static PlainFile read(const std::filesystem::path& file, std::string& why);

    explicit operator bool() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Writes all of `bytes`; false when the file would not take them (a full disk).
    bool write(std::string_view bytes);
    // Reads the whole rest of the file into `to`; false on an error.
    bool readAll(std::string& to);
    // Closes now, telling whether everything written reached the file system.
    bool close();

  private:
    explicit PlainFile(int fd) : fd_(fd) {}
    static PlainFile open(const std::filesystem::path& file, int flags, std::string& why);
    int fd_ = -1;
};

} // namespace lr
