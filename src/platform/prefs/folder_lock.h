#pragma once
// The lock that keeps programs opening a store apart from one recovering it: a flock on the
// folder holding the store, which stays where it is while the store's files are renamed. Opening
// holds it shared; moving a damaged store aside holds it alone, so no program makes files under
// the store's name while the damaged ones are being moved.
#include <filesystem>

namespace lr {

class FolderLock {
  public:
    enum Kind { Shared, Exclusive };
    // Waits for the lock on the folder holding `file`. A folder that cannot be opened or locked
    // (a file system without flock) is not locked; the store then opens as it would alone.
    FolderLock(const std::filesystem::path& file, Kind kind);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

} // namespace lr
