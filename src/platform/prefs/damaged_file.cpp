/*
 * Moves a damaged store out of the way by finding a free numbered name, renaming the main file,
 * then renaming whichever side files exist.
 */
#include "platform/prefs/damaged_file.h"

#include <string>
#include <system_error>

#include "platform/prefs/pref_value.h"

namespace lr {
namespace {

namespace fs = std::filesystem;

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

bool taken(const fs::path& p) {
    std::error_code ec; // an unreadable name counts as free; the rename then reports why
    // symlink_status does not follow links, so a dangling link still counts as taken.
    return fs::exists(fs::symlink_status(p, ec));
}

void moveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        throw PrefError("prefs: cannot move damaged " + from.string() + " to " + to.string() + ": " +
                        ec.message());
}

} // namespace

fs::path moveDamagedAside(const fs::path& file) {
    auto candidate = [&file](int n) { return withSuffix(file, ".damaged-" + std::to_string(n)); };
    int n = 1;
    // The search comes first because a POSIX rename silently replaces an existing file.
    while (taken(candidate(n)))
        ++n;
    fs::path aside = candidate(n);
    moveFile(file, aside);
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        fs::path from = withSuffix(file, side);
        // With n = 2, prefs.sqlite3-wal becomes prefs.sqlite3.damaged-2-wal, where SQLite looks
        // for the renamed file's log.
        if (taken(from)) moveFile(from, withSuffix(aside, side));
    }
    return aside;
}

} // namespace lr
