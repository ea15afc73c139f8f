/*
 * Checks where a store puts its file: the default path worked out from the environment, the
 * opening of that path on first use, and the error for a place that cannot hold a file.
 * EnvOverride changes the variables for a scope, so the tests do not depend on the user's own
 * settings.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/prefs/pref_store.h"
#include "platform/prefs/temp_folder.h"

namespace lr {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test and puts the old value back.
class EnvOverride {
  public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string before the change, since setenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    ~EnvOverride() { set(old_); }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

  private:
    void set(const std::optional<std::string>& value) {
        // An empty string sets the variable to empty, while nullopt removes it; the cases below
        // need both.
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    // Empty when the variable was not set before, so the destructor removes it again.
    std::optional<std::string> old_;
};

TEST(PrefLocation, DefaultPathFollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        fs::path expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, so both fall back to HOME.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/linerunner/prefs.sqlite3"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/linerunner/prefs.sqlite3"},
        {"", "/home/ann", "/home/ann/.local/share/linerunner/prefs.sqlite3"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/linerunner/prefs.sqlite3"},
    };
    for (const Case& c : cases) {
        EnvOverride xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(PrefStore::defaultPath(), c.expected) << c.xdg.value_or("(unset)");
    }
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt), home("HOME", std::nullopt);
    EXPECT_THROW(PrefStore::defaultPath(), PrefError);
}

TEST(PrefLocation, AClosedStoreOpensTheDefaultPathWhenFirstUsed) {
    TempFolder folder;
    EnvOverride xdg("XDG_DATA_HOME", folder.path.string());
    PrefStore idle;
    idle.commit(); // a frame end with no use of the store creates nothing
    EXPECT_FALSE(idle.isOpen());
    EXPECT_FALSE(fs::exists(folder.path / "linerunner"));

    PrefStore s;
    // This read is the first use, so it opens the store; the missing key still gives the caller's
    // default.
    EXPECT_EQ(s.getInt("language", 4), 4);
    EXPECT_TRUE(s.isOpen());
    EXPECT_EQ(s.path(), folder.path / "linerunner" / "prefs.sqlite3");
    EXPECT_TRUE(fs::exists(s.path()));
}

TEST(PrefLocation, AnUnwritableLocationThrowsNamingThePath) {
    TempFolder folder;
    std::ofstream(folder.path / "plain file") << "in the way";
    struct Case {
        fs::path file, named;
    };
    // In the first case a plain file stands where a folder is needed, so the error names the
    // folder that cannot be made, not the store file under it.
    const Case cases[] = {
        {folder.path / "plain file" / "linerunner" / "prefs.sqlite3",
         folder.path / "plain file" / "linerunner"},
        {folder.path, folder.path}, // a folder, not a file
    };
    for (const auto& [file, named] : cases) {
        PrefStore s;
        try {
            s.open(file);
            ADD_FAILURE() << "opened " << file;
        } catch (const PrefError& e) {
            EXPECT_NE(std::string(e.what()).find(named.string()), std::string::npos) << e.what();
        }
        EXPECT_FALSE(s.isOpen());
    }
}

} // namespace
} // namespace lr
