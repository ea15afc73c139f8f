#pragma once
// The file under the preference store: one SQLite table, key -> int or float, in WAL mode.
// Only the store uses this; game code goes through PrefStore or PlayerPrefs.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs/pref_value.h"

namespace lr {

// The file holds something other than a preference table; the store moves it aside.
struct PrefDamaged : PrefError {
    using PrefError::PrefError;
};

// One key to write: a value to store, or none to remove the key.
struct PrefChange {
    std::string_view key;
    std::optional<PrefValue> value;
};

using PrefRows = std::vector<std::pair<std::string, PrefValue>>;

class PrefDatabase {
  public:
    // Creates the file and its table when missing and fills `rows` with every value. Throws
    // PrefDamaged when the file is not a preference store - before anything in it is changed -
    // and PrefError when it cannot be opened for writing.
    static std::unique_ptr<PrefDatabase> openFile(const std::filesystem::path& file, PrefRows& rows);
    // Opens an existing file only to read it: nothing in it changes, and it needs no write
    // access (a store on a read-only disk, or another user's). Fills `rows`; throws PrefDamaged
    // when the file is not a preference store and PrefError when it cannot be read. Every write
    // through it throws PrefError.
    static std::unique_ptr<PrefDatabase> openFileToRead(const std::filesystem::path& file, PrefRows& rows);
    static std::unique_ptr<PrefDatabase> openInMemory();

    // All changes in one transaction; on failure nothing is written and PrefError is thrown.
    void write(const std::vector<PrefChange>& changes);
    // Rows inserted, updated or removed through this connection.
    long long totalChanges() const;

  private:
    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    struct Finalize {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

    PrefDatabase(sqlite3* db, std::string name);
    static std::unique_ptr<PrefDatabase> connect(const char* location, std::string name, int flags);
    void initialise();
    void useWriteAheadLog();
    // True when the file was empty and now holds a new store (not yet committed); opened to be
    // read, an empty file is left as it is.
    bool ensureSchema();
    void prepareStatements();
    void tryStatements();
    void tryStep(sqlite3_stmt* s, const PrefValue* value);
    // A statement the store needs fails on this file's layout: damage, unless the failure is of
    // another kind (busy, disk full), which stays a PrefError.
    [[noreturn]] void failLayout(int rc, std::string_view what) const;
    void checkColumns();
    // A key that is not text or a value that is neither a 32-bit int nor a float is damage.
    PrefRows readAll();
    Statement prepare(const char* sql);
    void exec(const char* sql);
    [[noreturn]] void fail(int rc, std::string_view doing) const;
    void writeOne(const PrefChange& change);

    std::unique_ptr<sqlite3, Close> db_;
    std::string name_; // the file, for messages
    bool readOnly_ = false;
    Statement upsert_, remove_;
};

} // namespace lr
