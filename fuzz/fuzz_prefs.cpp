// The preference store opened on any bytes: it reads a store, or moves the file aside as damaged
// and starts a fresh one; either way it then writes and reads back.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <system_error>

#include "fuzz/scratch_file.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"

namespace {

void removeStore(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".damaged-1", ".damaged-1-wal",
                               ".damaged-1-shm", ".damaged-1-journal"})
        std::filesystem::remove(file.string() + suffix, ec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = lr::fuzz::scratchPath("prefs.sqlite3");
    removeStore(file);
    lr::fuzz::writeFile(file, data, size);
    try {
        lr::PrefStore store;
        store.open(file);
        store.list();
        store.setInt("fuzz", 1);
        store.commit();
        if (store.getInt("fuzz") != 1) __builtin_trap();
        store.close();
    } catch (const std::exception&) {
    }
    removeStore(file);
    lr::Log::clearHistory();
    return 0;
}
