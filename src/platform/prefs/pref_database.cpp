#include "platform/prefs/pref_database.h"

#include <unistd.h>

#include <cctype>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <thread>

#include "platform/core/log.h"
#include "platform/prefs/wal_check.h"

namespace lr {
namespace {

// Version 1 of the layout. STRICT with an ANY column keeps each value's own kind: an int is
// stored as INTEGER and a float as REAL, even a whole one. NULL stands for a NaN float,
// which SQLite cannot store as REAL.
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID";
constexpr int kBusyTimeoutMs = 2000;
constexpr int kRetryMs = 2;

// SQLite looks at a -wal file before it notices a foreign header, and may delete it; a file
// that does not start like a database is therefore judged before SQLite opens it.
void checkHeader(const std::filesystem::path& file) {
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    std::ifstream in(file, std::ios::binary);
    char head[kMagic.size()] = {};
    in.read(head, sizeof head);
    std::string_view read(head, static_cast<std::size_t>(in.gcount()));
    if (!read.empty() && read != kMagic) throw PrefDamaged("prefs: " + file.string() + " is not a database");
}

// Committed values a damaged log would drop are said before SQLite drops them.
void warnOfWalLoss(const std::filesystem::path& file) {
    std::filesystem::path wal = file;
    wal += "-wal";
    if (std::optional<std::string> lost = walLoss(wal))
        Log::warning("prefs: the write-ahead log " + wal.string() + " is damaged: " + *lost);
}

// A device or pipe named as the store is no damaged store: it is left where it is. Then the
// header, and a damaged log's losses, are looked at before SQLite opens the file.
void checkBeforeOpening(const std::filesystem::path& file) {
    std::error_code ec;
    // One look: another program may move the file aside between two.
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw PrefError("prefs: " + file.string() + " is not a plain file");
    checkHeader(file);
    warnOfWalLoss(file);
}

// "file:/a%20b/prefs.sqlite3?mode=ro&immutable=1": the path with every byte but the plainest
// escaped, so that no '?' or '#' in it is read as part of the address.
std::string immutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : std::filesystem::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?mode=ro&immutable=1";
}

bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::optional<PrefValue> decodeValue(sqlite3_stmt* s, int col) {
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(s, col);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return PrefValue{static_cast<int>(v)};
    }
    case SQLITE_FLOAT: {
        double d = sqlite3_column_double(s, col);
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return std::nullopt;
        return PrefValue{static_cast<float>(d)};
    }
    case SQLITE_NULL:
        return PrefValue{std::numeric_limits<float>::quiet_NaN()};
    default:
        return std::nullopt;
    }
}

void bindValue(sqlite3_stmt* s, int index, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(s, index, *i);
    } else if (float f = std::get<float>(value); std::isnan(f)) {
        sqlite3_bind_null(s, index);
    } else {
        sqlite3_bind_double(s, index, f);
    }
}

} // namespace

PrefDatabase::PrefDatabase(sqlite3* db, std::string name) : db_(db), name_(std::move(name)) {
    if (!db_) throw PrefError("prefs: cannot open " + name_ + ": out of memory");
}

std::unique_ptr<PrefDatabase> PrefDatabase::openFile(const std::filesystem::path& file, PrefRows& rows) {
    checkBeforeOpening(file);
    std::unique_ptr<PrefDatabase> db =
        connect(file.c_str(), file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (sqlite3_db_readonly(db->db_.get(), "main") == 1)
        throw PrefError("prefs: cannot write " + db->name_ + ": the file is read-only");
    sqlite3_busy_timeout(db->db_.get(), kBusyTimeoutMs);
    // Everything is checked before the switch to WAL, which rewrites the header: a damaged
    // file is moved aside exactly as it was found.
    db->initialise();
    rows = db->readAll();
    db->useWriteAheadLog();
    return db;
}

std::unique_ptr<PrefDatabase> PrefDatabase::openFileToRead(const std::filesystem::path& file,
                                                           PrefRows& rows) {
    checkBeforeOpening(file);
    // SQLite reads a store in WAL mode through its -shm index, made beside it. Where nothing can
    // be made and no log waits to be merged, the file is read as it stands (immutable).
    std::filesystem::path wal = file;
    wal += "-wal";
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code ec;
    const bool asItStands = !std::filesystem::exists(wal, ec) && ::access(folder.c_str(), W_OK) != 0;
    std::unique_ptr<PrefDatabase> db =
        asItStands
            ? connect(immutableUri(file).c_str(), file.string(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)
            : connect(file.c_str(), file.string(), SQLITE_OPEN_READONLY);
    db->readOnly_ = true;
    sqlite3_busy_timeout(db->db_.get(), kBusyTimeoutMs);
    // One read transaction: the layout and every row as of one moment.
    db->exec("BEGIN");
    try {
        if (db->ensureSchema())
            rows.clear();
        else
            rows = db->readAll();
        db->exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db->db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return db;
}

std::unique_ptr<PrefDatabase> PrefDatabase::openInMemory() {
    std::unique_ptr<PrefDatabase> db =
        connect(":memory:", "(memory)", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    db->initialise();
    return db;
}

std::unique_ptr<PrefDatabase> PrefDatabase::connect(const char* location, std::string name, int flags) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(location, &raw, flags, nullptr);
    std::unique_ptr<PrefDatabase> db(new PrefDatabase(raw, std::move(name)));
    if (rc != SQLITE_OK) db->fail(rc, "open");
    // The file may be anything (a damaged store, another program's database): its triggers and
    // views may not call functions with side effects, nor may it be edited past SQLite's checks.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    return db;
}

void PrefDatabase::initialise() {
    // The check, the creation of a new store and the trial of every statement hold the write
    // lock: a second program opening the same missing file waits here (busy timeout), then finds
    // the store made, never half made.
    exec("BEGIN IMMEDIATE");
    try {
        bool created = ensureSchema();
        prepareStatements();
        tryStatements();
        // An existing store is only read here; a rollback leaves its file exactly as it was.
        exec(created ? "COMMIT" : "ROLLBACK");
    } catch (...) {
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void PrefDatabase::prepareStatements() {
    auto statement = [this](const char* sql) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &s, nullptr);
        if (rc != SQLITE_OK) failLayout(rc, "has a table prefs that cannot be written");
        return Statement(s);
    };
    upsert_ = statement("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                        "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    remove_ = statement("DELETE FROM prefs WHERE key = ?1");
}

// A layout with the right names can still refuse what the store writes: a table without its
// primary key, a view, a trigger or a check. Each statement runs once on a trial key and is
// rolled back, so such a file is found damaged when it opens, not at every commit after.
void PrefDatabase::tryStatements() {
    exec("SAVEPOINT trial");
    try {
        const PrefValue values[] = {PrefValue{1}, PrefValue{0.5f},
                                    PrefValue{std::numeric_limits<float>::quiet_NaN()}};
        for (const PrefValue& v : values)
            tryStep(upsert_.get(), &v);
        tryStep(remove_.get(), nullptr);
    } catch (...) {
        sqlite3_exec(db_.get(), "ROLLBACK TO trial; RELEASE trial", nullptr, nullptr, nullptr);
        throw;
    }
    exec("ROLLBACK TO trial; RELEASE trial");
}

void PrefDatabase::tryStep(sqlite3_stmt* s, const PrefValue* value) {
    constexpr std::string_view kTrialKey = "linerunner trial key";
    sqlite3_bind_text(s, 1, kTrialKey.data(), static_cast<int>(kTrialKey.size()), SQLITE_STATIC);
    if (value) bindValue(s, 2, *value);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE) failLayout(rc, "has a table prefs that refuses the store's writes");
}

void PrefDatabase::failLayout(int rc, std::string_view what) const {
    int primary = rc & 0xff;
    bool layout = primary == SQLITE_ERROR || primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH;
    if (layout)
        throw PrefDamaged("prefs: " + name_ + " " + std::string(what) + " (" + sqlite3_errmsg(db_.get()) +
                          ")");
    fail(rc, "write");
}

void PrefDatabase::useWriteAheadLog() {
    // The switch needs the file to itself. While another program holds its write lock SQLite
    // reports busy at once rather than waiting (the wait could deadlock), so the switch is
    // tried again until the busy timeout has passed.
    Statement s = prepare("PRAGMA journal_mode = WAL");
    int rc;
    for (int waited = 0; (rc = sqlite3_step(s.get())) == SQLITE_BUSY && waited < kBusyTimeoutMs;
         waited += kRetryMs) {
        sqlite3_reset(s.get());
        std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
    }
    if (rc != SQLITE_ROW) fail(rc, "read");
    std::string_view mode = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0));
    if (mode != "wal") throw PrefError("prefs: cannot keep a write-ahead log next to " + name_);
    // In WAL mode NORMAL survives a crash of the game; only a power cut can lose the last commits.
    exec("PRAGMA synchronous = NORMAL");
}

bool PrefDatabase::ensureSchema() {
    auto single = [this](const char* sql) {
        Statement s = prepare(sql);
        int rc = sqlite3_step(s.get());
        if (rc != SQLITE_ROW) fail(rc, "read");
        return sqlite3_column_int64(s.get(), 0);
    };
    long long version = single("PRAGMA user_version");
    long long objects = single("SELECT count(*) FROM sqlite_schema");
    if (version == 0 && objects == 0 && readOnly_) return true; // empty, and left so
    if (version == 0 && objects == 0) {
        exec(kCreateTable);
        exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
        return true;
    }
    if (version != kSchemaVersion)
        throw PrefDamaged("prefs: " + name_ + " is not a preference store (layout version " +
                          std::to_string(version) + ")");
    checkColumns();
    return false;
}

void PrefDatabase::checkColumns() {
    Statement s = prepare("SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    std::vector<std::string> names;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
    if (rc != SQLITE_DONE) fail(rc, "read");
    if (names != std::vector<std::string>{"key", "value"})
        throw PrefDamaged("prefs: " + name_ + " has no table prefs (key, value)");
}

PrefRows PrefDatabase::readAll() {
    Statement s = prepare("SELECT key, value FROM prefs");
    PrefRows rows;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT)
            throw PrefDamaged("prefs: " + name_ + " holds a key that is not text");
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0)));
        std::optional<PrefValue> value = decodeValue(s.get(), 1);
        if (!value)
            throw PrefDamaged("prefs: " + name_ + " holds a value under \"" + key +
                              "\" that is neither a 32-bit int nor a float");
        rows.emplace_back(std::move(key), *value);
    }
    if (rc != SQLITE_DONE) fail(rc, "read");
    return rows;
}

void PrefDatabase::write(const std::vector<PrefChange>& changes) {
    if (readOnly_) throw PrefError("prefs: cannot write " + name_ + ": it was opened only to be read");
    exec("BEGIN IMMEDIATE");
    try {
        for (const PrefChange& c : changes)
            writeOne(c);
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void PrefDatabase::writeOne(const PrefChange& change) {
    sqlite3_stmt* s = change.value ? upsert_.get() : remove_.get();
    // An empty view may carry a null pointer, which SQLite would bind as NULL.
    const char* key = change.key.empty() ? "" : change.key.data();
    sqlite3_bind_text(s, 1, key, static_cast<int>(change.key.size()), SQLITE_STATIC);
    if (change.value) bindValue(s, 2, *change.value);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) fail(rc, "write");
}

long long PrefDatabase::totalChanges() const { return sqlite3_total_changes64(db_.get()); }

PrefDatabase::Statement PrefDatabase::prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) fail(rc, "read");
    return Statement(s);
}

void PrefDatabase::exec(const char* sql) {
    int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) fail(rc, "write");
}

void PrefDatabase::fail(int rc, std::string_view doing) const {
    std::string message =
        "prefs: cannot " + std::string(doing) + " " + name_ + ": " + sqlite3_errmsg(db_.get());
    if (isDamage(rc)) throw PrefDamaged(message);
    throw PrefError(message);
}

} // namespace lr
