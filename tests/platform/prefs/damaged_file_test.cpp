/*
 * Opens a store on files it cannot use as they stand, then checks what became of the file, the log
 * messages and the values. Each parameterised case writes one kind of damage, opens the store, and
 * expects a warning, an unchanged copy under a numbered name and an empty store that works. The
 * plain tests cover copies that already exist, write-ahead logs damaged at chosen bytes, and a
 * path that is a pipe. Warnings are looked up in the shared log history, so it has to be cleared
 * before the open being checked.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/temp_folder.h"

namespace lr {
namespace {

namespace fs = std::filesystem;

void writeText(const fs::path& file, const std::string& text) {
    // The stream is a temporary, so the bytes are flushed and the file closed when this statement
    // ends, before a store opens it. Existing content is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

std::string readText(const fs::path& file) {
    // A file that is missing reads as an empty string, so a comparison with the expected bytes
    // fails instead of throwing.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Returns void because the ASSERT macros need it. A failed one leaves only this helper, and the
// calling test runs on with the failure recorded.
void writeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The message is copied before SQLite's buffer is freed, and the connection is closed before
    // the assertion, which may return early.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

fs::path damagedName(const fs::path& file, int n) {
    // The suffix is appended to the whole file name, so prefs.sqlite3 with n = 2 gives
    // prefs.sqlite3.damaged-2 in the same folder.
    fs::path p = file;
    p += ".damaged-" + std::to_string(n);
    return p;
}

bool warnedAbout(const fs::path& file) {
    for (const LogEntry& e : Log::history())
        if (e.level == LogLevel::Warning && e.text.find(file.string()) != std::string::npos) return true;
    return false;
}

// The sound layout that cases build on by appending SQL. A later statement wins, so adding
// user_version = 7 overrides the 1 set here.
constexpr const char* kLayout =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID;"
    "PRAGMA user_version = 1;";

struct Damage {
    const char* what;
    std::string sql; // empty: the file is plain text
};

class DamagedFile : public ::testing::TestWithParam<Damage> {
  protected:
    // The history is shared by the whole process, so warnings from earlier cases are dropped
    // first.
    void SetUp() override { Log::clearHistory(); }
    TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order.
    fs::path file = folder.path / "prefs.sqlite3";
};

TEST_P(DamagedFile, IsReportedMovedAsideAndReplacedByAFreshStore) {
    if (GetParam().sql.empty())
        writeText(file, std::string(3000, 'x'));
    else
        writeDatabase(file, GetParam().sql.c_str());
    // Read before the open, which moves the file away from this name.
    const std::string original = readText(file);

    PrefStore s;
    s.open(file);
    EXPECT_TRUE(warnedAbout(file));
    // Compared inside EXPECT_TRUE so that a failure does not print the whole binary content.
    EXPECT_TRUE(readText(damagedName(file, 1)) == original) << "the damaged copy differs from the file";
    EXPECT_TRUE(s.list().empty());

    s.setInt("first", 1);
    s.close();
    s.open(file);
    EXPECT_EQ(s.getInt("first"), 1);
    // A second copy would mean that the reopening took the fresh store itself for damaged.
    EXPECT_FALSE(fs::exists(damagedName(file, 2)));
}

INSTANTIATE_TEST_SUITE_P(
    PrefStore, DamagedFile,
    ::testing::Values(
        Damage{"plain text", ""},
        Damage{"another program's database", "CREATE TABLE scores (name TEXT, points INT)"},
        Damage{"an unknown layout version", std::string(kLayout) + "PRAGMA user_version = 7;"},
        Damage{"other columns", "CREATE TABLE prefs (k, v); PRAGMA user_version = 1;"},
        Damage{"a text value", std::string(kLayout) + "INSERT INTO prefs VALUES ('language', 'en');"},
        Damage{"an int beyond 32 bits",
               std::string(kLayout) + "INSERT INTO prefs VALUES ('cube', 1099511627776);"},
        Damage{"a float beyond float range",
               std::string(kLayout) + "INSERT INTO prefs VALUES ('Percentage1', 1e300);"},
        // Layouts with the right names that refuse what the store writes.
        Damage{"a table without its primary key",
               "CREATE TABLE prefs (key TEXT, value ANY); PRAGMA user_version = 1;"},
        Damage{"a view", "CREATE TABLE t (key TEXT PRIMARY KEY, value ANY);"
                         "CREATE VIEW prefs AS SELECT key, value FROM t; PRAGMA user_version = 1;"},
        Damage{"a trigger that refuses writes", std::string(kLayout) +
                                                    "CREATE TRIGGER no BEFORE INSERT ON prefs "
                                                    "BEGIN SELECT RAISE(ABORT, 'read only'); END;"},
        Damage{"values that may not be NULL",
               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL);"
               "PRAGMA user_version = 1;"},
        Damage{"integer keys",
               "CREATE TABLE prefs (key INTEGER PRIMARY KEY, value ANY); PRAGMA user_version = 1;"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "a view" becomes
        // "aview". Names must still differ once the other characters are dropped.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST(DamagedFile, EarlierDamagedCopiesAndSideFilesAreKept) {
    TempFolder folder;
    fs::path file = folder.path / "prefs.sqlite3";
    // Number 1 is taken beforehand, so the new copy has to go to number 2 and leave this one as it
    // is.
    writeText(damagedName(file, 1), "an older damaged copy");
    writeText(file, "not a database");
    fs::path wal = file;
    wal += "-wal";
    writeText(wal, "stale log");

    PrefStore s;
    s.open(file);
    // SQLite finds a log by the database's name plus -wal, so the log has to move under the copy's
    // new name to stay paired with it: prefs.sqlite3.damaged-2-wal.
    fs::path secondWal = damagedName(file, 2);
    secondWal += "-wal";
    EXPECT_EQ(readText(damagedName(file, 1)), "an older damaged copy");
    EXPECT_EQ(readText(damagedName(file, 2)), "not a database");
    EXPECT_EQ(readText(secondWal), "stale log");
}

// A log left by a writer that ended without closing, five commits of one key each.
fs::path walOfFiveCommits(const fs::path& file) {
    pid_t pid = fork();
    if (pid == 0) {
        // Runs in a child because SQLite merges and deletes the log when the last connection
        // closes normally. Ending with _exit runs no destructors, so the log survives for the
        // parent to damage.
        PrefStore s;
        s.open(file);
        for (int i = 1; i <= 5; ++i) {
            s.setInt("k" + std::to_string(i), i);
            s.commit();
        }
        _exit(0); // no close: the log stays as it is, unmerged
    }
    int status = 0;
    waitpid(pid, &status, 0);
    fs::path wal = file;
    wal += "-wal";
    return wal;
}

// SQLite drops a log's frames from the first that fails its checksum. A log cut inside its last
// transaction loses only that one, as after a crash, and says nothing; a damaged frame before
// later commits loses those, and the store says so once.
TEST(DamagedFile, ADamagedLogWarnsWithWhatItLoses) {
    struct Case {
        const char* what;
        std::function<void(std::string&, std::size_t frame)> damage;
        int keys;            // keys that survive
        const char* warning; // null: none
    };
    // A log is a 32-byte header followed by frames of equal size. Cutting half a frame off the end
    // leaves four whole ones, so four keys survive. Offset 32 + frame + 100 lies in the second
    // frame, so only the first key survives and four commits are lost. Offset 16 lies in the
    // header, without which no frame counts, so no key survives.
    const Case cases[] = {
        {"a sound log", [](std::string&, std::size_t) {}, 5, nullptr},
        {"cut inside its last frame",
         [](std::string& w, std::size_t frame) { w.resize(w.size() - frame / 2); }, 4, nullptr},
        {"a flipped byte in the second frame",
         [](std::string& w, std::size_t frame) { w[32 + frame + 100] ^= 1; }, 1,
         "4 commits (4 frames) from frame 2 on are lost"},
        {"a flipped byte in the header", [](std::string& w, std::size_t) { w[16] ^= 1; }, 0,
         "its header is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::clearHistory();
        TempFolder folder;
        const fs::path file = folder.path / "prefs.sqlite3";
        const fs::path wal = walOfFiveCommits(file);
        std::string log = readText(wal);
        // The division rounds down, so the check below fails unless the bytes after the header
        // split evenly into five. The offsets used by the cases depend on that.
        const std::size_t frame = (log.size() - 32) / 5;
        ASSERT_EQ(log.size(), 32 + 5 * frame) << "one frame a commit";
        c.damage(log, frame);
        writeText(wal, log);
        PrefStore s;
        s.open(file);
        int kept = 0;
        for (int i = 1; i <= 5; ++i)
            kept += s.hasKey("k" + std::to_string(i));
        EXPECT_EQ(kept, c.keys);
        int warnings = 0;
        for (const LogEntry& e : Log::history())
            if (e.level == LogLevel::Warning && e.text.find(wal.string()) != std::string::npos) {
                ++warnings;
                EXPECT_NE(c.warning, nullptr) << e.text;
                if (c.warning) {
                    EXPECT_NE(e.text.find(c.warning), std::string::npos) << e.text;
                }
            }
        EXPECT_EQ(warnings, c.warning ? 1 : 0);
        s.close();
    }
}

// A store named on the command line may be a device (--prefs /dev/zero): it is refused, never
// moved aside and replaced. A pipe that already holds non-database bytes stands in for one.
TEST(DamagedFile, APathThatIsNoPlainFileIsRefusedAndLeftInPlace) {
    TempFolder folder;
    fs::path pipe = folder.path / "prefs.sqlite3";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening for both reading and writing keeps a writer on the pipe, so a reader opening it does
    // not wait for one, and the bytes stay in the pipe while the descriptor is open.
    int fd = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    // Sixteen bytes, as long as the signature that begins an SQLite database, but with other
    // content.
    ASSERT_EQ(write(fd, "not a database!!", 16), 16);

    PrefStore s;
    EXPECT_THROW(s.open(pipe), PrefError);
    close(fd);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_FALSE(fs::exists(damagedName(pipe, 1)));
}

} // namespace
} // namespace lr
