#include "platform/prefs/pref_store.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include <optional>

#include "platform/core/log.h"
#include "platform/core/xdg.h"
#include "platform/prefs/damaged_file.h"
#include "platform/prefs/folder_lock.h"
#include "platform/prefs/pref_database.h"

namespace lr {
namespace {

namespace fs = std::filesystem;

// Floats compare by their bits, so that writing -0 over 0 is a change and NaN over the same
// NaN is not.
bool sameValue(const std::optional<PrefValue>& a, const std::optional<PrefValue>& b) {
    if (!a || !b) return !a && !b;
    if (a->index() != b->index()) return false;
    if (const int* i = std::get_if<int>(&*a)) return *i == std::get<int>(*b);
    return std::bit_cast<std::uint32_t>(std::get<float>(*a)) ==
           std::bit_cast<std::uint32_t>(std::get<float>(*b));
}

void createFolder(const fs::path& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw PrefError("prefs: cannot create folder " + folder.string() + ": " + ec.message());
}

// A program opens the store holding the folder's lock shared. One that finds the file damaged
// lets go, takes the lock alone and judges the file again: while it holds it no other program is
// opening the store, so the file cannot change under it and nothing another program makes under
// the store's name (a fresh store, its log) is moved aside with the damage. A program that waited
// on another's recovery finds the fresh store sound and opens it; the damage is moved aside once.
std::unique_ptr<PrefDatabase> openRecovering(const fs::path& file, PrefRows& rows) {
    try {
        FolderLock opening(file, FolderLock::Shared);
        return PrefDatabase::openFile(file, rows);
    } catch (const PrefDamaged&) {
    }
    FolderLock recovering(file, FolderLock::Exclusive);
    try {
        return PrefDatabase::openFile(file, rows);
    } catch (const PrefDamaged& damage) {
        fs::path aside = moveDamagedAside(file);
        Log::warning("prefs: damaged store moved to " + aside.string() + ", starting a fresh one (" +
                     damage.what() + ")");
        return PrefDatabase::openFile(file, rows);
    }
}

} // namespace

PrefStore::PrefStore() = default;

PrefStore::~PrefStore() {
    try {
        close();
    } catch (const std::exception& e) {
        // The log may already be gone when the process-wide store ends.
        std::fprintf(stderr, "warning: %s\n", e.what());
    }
}

PrefStore& PrefStore::instance() {
    static PrefStore store;
    return store;
}

fs::path PrefStore::defaultPath() {
    const fs::path base = xdg::dataHome();
    if (base.empty()) throw PrefError("prefs: neither XDG_DATA_HOME nor HOME is set; pass --prefs FILE");
    return base / "linerunner" / "prefs.sqlite3";
}

void PrefStore::open(const fs::path& file) {
    close();
    createFolder(file.parent_path());
    PrefRows rows;
    db_ = openRecovering(file, rows);
    path_ = file;
    for (auto& [key, value] : rows)
        slots_.emplace(std::move(key), Slot{value, value});
}

void PrefStore::openToRead(const fs::path& file) {
    close();
    PrefRows rows;
    {
        // A recovery waits for a reader to open the store, as it does for a writer.
        FolderLock reading(file, FolderLock::Shared);
        db_ = PrefDatabase::openFileToRead(file, rows);
    }
    path_ = file;
    for (auto& [key, value] : rows)
        slots_.emplace(std::move(key), Slot{value, value});
}

void PrefStore::openInMemory() {
    close();
    db_ = PrefDatabase::openInMemory();
}

bool PrefStore::isOpen() const { return db_ != nullptr; }

void PrefStore::close() {
    if (!db_) return;
    try {
        commit();
    } catch (...) {
        release();
        throw;
    }
    release();
}

void PrefStore::release() {
    db_.reset();
    path_.clear();
    slots_.clear();
    dirty_.clear();
}

int PrefStore::getInt(std::string_view key, int def) {
    const PrefValue* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

float PrefStore::getFloat(std::string_view key, float def) {
    const PrefValue* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

bool PrefStore::hasKey(std::string_view key) { return find(key) != nullptr; }

std::optional<PrefValue> PrefStore::get(std::string_view key) {
    const PrefValue* v = find(key);
    return v ? std::optional<PrefValue>(*v) : std::nullopt;
}

void PrefStore::setInt(std::string_view key, int v) { set(key, v); }
void PrefStore::setFloat(std::string_view key, float v) { set(key, v); }

void PrefStore::deleteKey(std::string_view key) {
    ensureOpen();
    auto it = slots_.find(key);
    if (it == slots_.end() || !it->second.live) return;
    it->second.live.reset();
    markDirty(it);
}

void PrefStore::deleteAll() {
    ensureOpen();
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
        if (!it->second.live) continue;
        it->second.live.reset();
        markDirty(it);
    }
}

std::vector<std::pair<std::string, PrefValue>> PrefStore::list() {
    ensureOpen();
    std::vector<std::pair<std::string, PrefValue>> out;
    for (const auto& [key, slot] : slots_)
        if (slot.live) out.emplace_back(key, *slot.live);
    return out;
}

void PrefStore::commit() {
    if (!db_ || dirty_.empty()) return;
    std::vector<PrefChange> changes;
    for (Slots::iterator it : dirty_)
        if (!sameValue(it->second.live, it->second.stored)) changes.push_back({it->first, it->second.live});
    if (!changes.empty()) db_->write(changes);
    for (Slots::iterator it : dirty_) {
        it->second.stored = it->second.live;
        it->second.dirty = false;
        if (!it->second.live) slots_.erase(it);
    }
    dirty_.clear();
}

fs::path PrefStore::path() const { return path_; }

long long PrefStore::changesWritten() const { return db_ ? db_->totalChanges() : 0; }

void PrefStore::ensureOpen() {
    if (!db_) open(defaultPath());
}

const PrefValue* PrefStore::find(std::string_view key) {
    ensureOpen();
    auto it = slots_.find(key);
    return it != slots_.end() && it->second.live ? &*it->second.live : nullptr;
}

void PrefStore::set(std::string_view key, PrefValue value) {
    ensureOpen();
    auto it = slots_.try_emplace(std::string(key)).first;
    it->second.live = value;
    markDirty(it);
}

void PrefStore::markDirty(Slots::iterator slot) {
    if (slot->second.dirty) return;
    slot->second.dirty = true;
    dirty_.push_back(slot);
}

int PlayerPrefs::GetInt(std::string_view key, int def) { return PrefStore::instance().getInt(key, def); }
void PlayerPrefs::SetInt(std::string_view key, int value) { PrefStore::instance().setInt(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float def) {
    return PrefStore::instance().getFloat(key, def);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { PrefStore::instance().setFloat(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return PrefStore::instance().hasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { PrefStore::instance().deleteKey(key); }
void PlayerPrefs::DeleteAll() { PrefStore::instance().deleteAll(); }
void PlayerPrefs::Save() { PrefStore::instance().commit(); }

} // namespace lr
