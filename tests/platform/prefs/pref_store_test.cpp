/*
 * Checks the store's contract: typed values held in memory, written to an SQLite file at commit or
 * close, and read back by another store or process. Most file tests write through one store and
 * read through a second one, because the first would answer from its own memory. Rows written are
 * counted to show that a commit saves only real differences. The last tests use a store in memory,
 * and PlayerPrefs is checked as a front to the process-wide instance.
 */
#include "platform/prefs/pref_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>

#include "platform/prefs/temp_folder.h"

namespace lr {
namespace {

using namespace std::string_literals;

// Floats compare by bits, so NaN and -0 must come back exactly.
bool sameBits(const PrefValue& a, const PrefValue& b) {
    // The kind counts too: int 1 and float 1.0 are different values here.
    if (a.index() != b.index()) return false;
    if (const int* i = std::get_if<int>(&a)) return *i == std::get<int>(b);
    return std::bit_cast<std::uint32_t>(std::get<float>(a)) ==
           std::bit_cast<std::uint32_t>(std::get<float>(b));
}

// Asks through a connection of its own. Write-ahead mode is recorded in the database file, so it
// shows even after the store has closed.
std::string journalMode(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
    // The text belongs to the statement, so it is copied into the string before the finalize.
    std::string mode =
        sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    sqlite3_close(db);
    return mode;
}

class PrefStoreFile : public ::testing::Test {
  protected:
    TempFolder folder;
    // The nested folder does not exist yet, so opening the store has to create it.
    std::filesystem::path file = folder.path / "nested" / "prefs.sqlite3";
};

TEST_F(PrefStoreFile, ValuesSurviveReopeningWithTheirKind) {
    // Kept in the byte order of the keys, because the listing is compared index by index: the
    // empty key first, capitals before small letters, then the UTF-8 keys. A new entry must go in
    // its sorted place. The s suffix keeps the whole of a key with a zero byte inside, which a
    // plain literal would cut short.
    const std::vector<std::pair<std::string, PrefValue>> values = {
        {""s, INT_MIN},
        {"Crowns3"s, 3},
        {"Percentage3"s, 57.25f},
        {"Percentage30"s, 100.0f},
        {"inf"s, std::numeric_limits<float>::infinity()},
        {"max"s, INT_MAX},
        {"nan"s, std::numeric_limits<float>::quiet_NaN()},
        {"negative zero"s, -0.0f},
        {"nul\0inside"s, 1},
        {"smallest"s, std::numeric_limits<float>::denorm_min()},
        {"ключ"s, -1},
        {"日本語"s, 0.1f},
    };
    PrefStore writer;
    writer.open(file);
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            writer.setInt(key, *i);
        else
            writer.setFloat(key, std::get<float>(value));
    }
    writer.close(); // commits

    PrefStore reader;
    reader.open(file);
    EXPECT_EQ(reader.path(), file);
    auto listed = reader.list();
    ASSERT_EQ(listed.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(listed[i].first, values[i].first);
        EXPECT_TRUE(sameBits(listed[i].second, values[i].second)) << values[i].first;
    }
    EXPECT_EQ(journalMode(file), "wal");
}

TEST_F(PrefStoreFile, ChangesReachTheFileAtCommitAndStoresMergeTheirKeys) {
    PrefStore a, b;
    a.open(file);
    b.open(file);
    a.setInt("cube", 20);
    EXPECT_EQ(a.getInt("cube"), 20); // memory changes at once
    {
        // A third store sees only what is in the file, so the key must be missing until a commits.
        PrefStore peek;
        peek.open(file);
        EXPECT_FALSE(peek.hasKey("cube"));
    }
    // Store b was opened before cube reached the file and does not know it, so its commit must add
    // its own key without wiping the other.
    b.setFloat("Percentage1", 40.5f);
    a.commit();
    b.commit();

    PrefStore c;
    c.open(file);
    EXPECT_EQ(c.getInt("cube"), 20);
    EXPECT_EQ(c.getFloat("Percentage1"), 40.5f);
}

TEST_F(PrefStoreFile, AnotherProcessReadsAndWritesTheFile) {
    PrefStore parent;
    parent.open(file);
    parent.setInt("first", 1);
    parent.commit();

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child uses its own connection; it must not touch the parent's.
        PrefStore child;
        child.open(file);
        bool sawParent = child.getInt("first") == 1;
        child.setInt("language", 3);
        child.close();
        // Leaves without running destructors or the rest of the test program, so the parent's
        // connection copied by the fork is not closed here. The exit code carries the result back,
        // since a failed expectation in the child would not reach the parent.
        _exit(sawParent ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child did not see the parent's value";

    PrefStore later;
    later.open(file);
    EXPECT_EQ(later.getInt("language"), 3);
    EXPECT_EQ(later.getInt("first"), 1);
}

TEST_F(PrefStoreFile, RemovedKeysStayRemoved) {
    PrefStore s;
    s.open(file);
    s.setInt("autoplay", 1);
    s.setInt("info", 1);
    s.setFloat("Percentage2", 12.0f);
    s.commit();
    s.deleteKey("autoplay");
    // Deleting a key that does not exist is allowed and does nothing.
    s.deleteKey("never written");
    EXPECT_FALSE(s.hasKey("autoplay"));
    EXPECT_EQ(s.getInt("autoplay", 5), 5);
    s.close();

    s.open(file);
    EXPECT_FALSE(s.hasKey("autoplay"));
    EXPECT_EQ(s.getInt("info"), 1);
    // The wipe and the key set after it go out in the same commit, so their order has to be kept.
    s.deleteAll();
    EXPECT_TRUE(s.list().empty());
    s.setInt("qua", 2); // a key set after the wipe survives it
    s.close();

    s.open(file);
    ASSERT_EQ(s.list().size(), 1u);
    EXPECT_EQ(s.getInt("qua"), 2);
}

TEST_F(PrefStoreFile, CommitWritesOnlyValuesThatReallyChanged) {
    PrefStore s;
    s.open(file);
    struct Step {
        const char* what;
        void (*act)(PrefStore&);
        // Rows the commit must write, measured as the growth of changesWritten.
        long long rows;
    };
    // The steps share one store, so each starts from what the earlier ones left. What counts is
    // the difference from the last committed state, not the number of calls: 100 to 5 and back to
    // 100 writes nothing, while 100 as an int instead of a float writes one row. By the wipe, a is
    // gone and c was never written, so Percentage1 and b make its two rows.
    const Step steps[] = {
        {"a new key", [](PrefStore& p) { p.setFloat("Percentage1", 100); }, 1},
        {"the same value again", [](PrefStore& p) { p.setFloat("Percentage1", 100); }, 0},
        {"removed and set back",
         [](PrefStore& p) {
             p.deleteKey("Percentage1");
             p.setFloat("Percentage1", 100);
         },
         0},
        {"changed and changed back",
         [](PrefStore& p) {
             p.setFloat("Percentage1", 5);
             p.setFloat("Percentage1", 100);
         },
         0},
        {"the same number as an int", [](PrefStore& p) { p.setInt("Percentage1", 100); }, 1},
        {"two keys in one frame",
         [](PrefStore& p) {
             p.setInt("a", 1);
             p.setInt("b", 2);
         },
         2},
        {"nothing", [](PrefStore&) {}, 0},
        {"a removal", [](PrefStore& p) { p.deleteKey("a"); }, 1},
        {"a key set and removed in one frame",
         [](PrefStore& p) {
             p.setInt("c", 1);
             p.deleteKey("c");
         },
         0},
        {"a wipe", [](PrefStore& p) { p.deleteAll(); }, 2},
    };
    for (const Step& step : steps) {
        long long before = s.changesWritten();
        step.act(s);
        s.commit();
        EXPECT_EQ(s.changesWritten() - before, step.rows) << step.what;
    }
}

TEST_F(PrefStoreFile, AFailedCommitWritesNothingAndIsRetried) {
    PrefStore s;
    s.open(file);
    // Another program's trigger makes one insert fail inside the frame's transaction.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The WHEN clause refuses one key only, so the other insert of the same transaction can
    // succeed and must then be undone.
    const char* refuse = "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'refused' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    ASSERT_EQ(sqlite3_exec(other, refuse, nullptr, nullptr, nullptr), SQLITE_OK);

    s.setInt("accepted", 1);
    s.setInt("refused", 2);
    EXPECT_THROW(s.commit(), PrefError);
    EXPECT_EQ(s.getInt("refused"), 2); // memory keeps the value
    {
        PrefStore peek;
        peek.open(file);
        // Finding this key would mean that half a frame had been written.
        EXPECT_FALSE(peek.hasKey("accepted"));
    }

    ASSERT_EQ(sqlite3_exec(other, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Nothing is set again: the failed commit must have kept both changes pending for this one to
    // write.
    s.commit();
    PrefStore later;
    later.open(file);
    EXPECT_EQ(later.getInt("accepted"), 1);
    EXPECT_EQ(later.getInt("refused"), 2);
}

// Reading a store needs no write access: opened to read, a store on a read-only folder and file
// lists its values, and nothing in the file changes; a write through it is refused.
TEST_F(PrefStoreFile, AStoreOpenedToReadNeedsNoWriteAccessAndChangesNothing) {
    {
        PrefStore writer;
        writer.open(file);
        writer.setInt("Crowns8", 3);
        writer.setFloat("Percentage8", 62.5f);
    }
    // Taken after the block above has destroyed the writer, whose closing still writes to the
    // file.
    const auto before = std::filesystem::last_write_time(file);
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // Execute permission is needed to reach files in the folder. Without write permission SQLite
    // cannot create side files there, such as a log.
    std::filesystem::permissions(file.parent_path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    PrefStore reader;
    reader.openToRead(file);
    EXPECT_EQ(reader.list().size(), 2u);
    EXPECT_EQ(reader.getInt("Crowns8"), 3);
    // Changes memory only; the refusal comes at the commit.
    reader.setInt("Crowns8", 4);
    try {
        reader.commit();
        ADD_FAILURE() << "wrote through a store opened to read";
    } catch (const PrefError& e) {
        EXPECT_NE(std::string(e.what()).find("opened only to be read"), std::string::npos) << e.what();
    }
    // The refused change is still pending and closing commits, so this may throw again. Either
    // outcome is accepted.
    try {
        reader.close();
    } catch (const PrefError&) {
    }
    // Write access is given back so that the store can be opened normally below and the temporary
    // folder can be deleted.
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all);
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Compared before the next store opens the file for writing.
    EXPECT_EQ(std::filesystem::last_write_time(file), before);
    PrefStore again;
    again.open(file);
    EXPECT_EQ(again.getInt("Crowns8"), 3);
}

TEST(PrefStore, MissingKeysAndKeysOfTheOtherKindReadAsTheDefault) {
    PrefStore s;
    s.openInMemory();
    EXPECT_TRUE(s.path().empty());
    EXPECT_EQ(s.getInt("Gems3"), 0);
    EXPECT_EQ(s.getInt("Gems3", 7), 7);
    EXPECT_EQ(s.getFloat("Percentage3"), 0.0f);
    EXPECT_FALSE(s.hasKey("Gems3"));
    EXPECT_FALSE(s.get("Gems3"));

    s.setInt("cube", 20);
    s.setFloat("Percentage3", 2.5f);
    // Kinds are not converted: an int 20 read as a float gives the default 9, not 20.
    EXPECT_EQ(s.getFloat("cube", 9.0f), 9.0f);
    EXPECT_EQ(s.getInt("Percentage3", 4), 4);
    EXPECT_TRUE(s.hasKey("cube"));
    EXPECT_EQ(s.get("cube"), PrefValue{20});
    EXPECT_EQ(s.get("Percentage3"), PrefValue{2.5f});

    s.setFloat("cube", 1.5f); // a write replaces the kind as well
    EXPECT_EQ(s.getInt("cube", -1), -1);
    EXPECT_EQ(s.getFloat("cube"), 1.5f);
}

TEST(PlayerPrefs, GoesToTheProcessWideStore) {
    // The instance is shared by the whole process, so it is put in memory to keep the test off the
    // user's real file, and closed at the end so that its values do not reach other tests.
    PrefStore::instance().openInMemory();
    PlayerPrefs::SetInt("language", 2);
    PlayerPrefs::SetFloat("Percentage1", 50.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("language"), 2);
    EXPECT_EQ(PlayerPrefs::GetFloat("Percentage1"), 50.0f);
    EXPECT_EQ(PrefStore::instance().getInt("language"), 2);
    long long before = PrefStore::instance().changesWritten();
    PlayerPrefs::Save();
    // One row for each of the two keys set above, which shows that Save commits this same store.
    EXPECT_EQ(PrefStore::instance().changesWritten() - before, 2);
    PlayerPrefs::DeleteKey("language");
    EXPECT_FALSE(PlayerPrefs::HasKey("language"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("Percentage1"));
    PrefStore::instance().close();
}

} // namespace
} // namespace lr
