#include "platform/prefs/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace lr {

FolderLock::FolderLock(const std::filesystem::path& file, Kind kind) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    int rc;
    while ((rc = ::flock(fd_, kind == Exclusive ? LOCK_EX : LOCK_SH)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FolderLock::~FolderLock() {
    if (fd_ < 0) return;
    // Unlocked before the close: a child forked meanwhile holds the same open folder, and the
    // lock would last as long as its copy.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

} // namespace lr
