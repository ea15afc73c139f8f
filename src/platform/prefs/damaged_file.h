#pragma once
// A damaged preference file is kept for inspection, never emptied in place.
#include <filesystem>

namespace lr {

// Renames `file` to `<file>.damaged-<n>` with the first n that is free, and its SQLite side
// files (-wal, -shm, -journal) to match, so a fresh store cannot pick up their pages.
// Returns the new name; throws PrefError when the file cannot be moved.
std::filesystem::path moveDamagedAside(const std::filesystem::path& file);

} // namespace lr
