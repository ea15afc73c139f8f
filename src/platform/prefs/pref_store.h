#pragma once
// The persistent preference store: text keys (any UTF-8) to 32-bit ints and floats, kept in
// one SQLite file. Every value is read once when the store opens; writes change memory at once
// and mark the key, and commit() - at the end of each frame - writes, in one transaction, only
// the keys whose value really differs from what the file holds.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/pref_value.h"

namespace lr {

class PrefDatabase;

class PrefStore {
  public:
    PrefStore();
    ~PrefStore(); // commits; a failure is printed, not thrown
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The process-wide store the game uses.
    static PrefStore& instance();
    // $XDG_DATA_HOME/linerunner/prefs.sqlite3, else ~/.local/share/linerunner/prefs.sqlite3.
    // Throws PrefError when neither XDG_DATA_HOME nor HOME is set.
    static std::filesystem::path defaultPath();

    // Closes any open file first. Creates the folders and the file; a damaged file is logged,
    // moved to <file>.damaged-<n> and replaced by a fresh store, while no other program is
    // opening it (see FolderLock). Throws PrefError (naming the path) when the location cannot
    // be written.
    void open(const std::filesystem::path& file);
    // Opens an existing store only to read it: nothing is created, moved or written, so a store
    // the process may not write (a read-only disk, another user's file) reads as well as any.
    // A commit with changes then throws PrefError. Throws PrefError (PrefDamaged for a file
    // that is no store) when the file cannot be read.
    void openToRead(const std::filesystem::path& file);
    // A store that writes nothing anywhere, for tests.
    void openInMemory();
    bool isOpen() const;
    // Commits, then releases the file. The file is released even when the commit throws.
    void close();

    // Every access below opens defaultPath() first when the store is closed.
    // A key holding the other kind reads as the default, so a stored value never changes
    // meaning by being read as the wrong kind: getInt of a float key gives `def`, and so does
    // getFloat of an int key.
    int getInt(std::string_view key, int def = 0);
    float getFloat(std::string_view key, float def = 0);
    bool hasKey(std::string_view key);
    std::optional<PrefValue> get(std::string_view key);
    void setInt(std::string_view key, int v);
    void setFloat(std::string_view key, float v);
    void deleteKey(std::string_view key);
    // Removes every key this store holds.
    void deleteAll();
    std::vector<std::pair<std::string, PrefValue>> list(); // sorted by key, byte order

    // Writes the keys that changed since the last commit. Nothing happens on a closed store.
    // On failure nothing is written, the changes stay pending for the next commit and
    // PrefError is thrown.
    void commit();
    // The open file; empty when closed or in memory.
    std::filesystem::path path() const;
    // Rows inserted, updated or removed in the file since it was opened.
    long long changesWritten() const;

  private:
    // The value as the game sees it and as the file holds it; they differ until a commit.
    struct Slot {
        std::optional<PrefValue> live;
        std::optional<PrefValue> stored;
        bool dirty = false;
    };
    using Slots = std::map<std::string, Slot, std::less<>>;

    void ensureOpen();
    void load();
    const PrefValue* find(std::string_view key);
    void set(std::string_view key, PrefValue value);
    void markDirty(Slots::iterator slot);
    void release();

    std::unique_ptr<PrefDatabase> db_;
    std::filesystem::path path_;
    Slots slots_;
    std::vector<Slots::iterator> dirty_;
};

// The game's face of the store: the names its components call (GetInt, SetFloat, HasKey, ...).
struct PlayerPrefs {
    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float def = 0);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits now rather than at the end of the frame.
    static void Save();
};

} // namespace lr
