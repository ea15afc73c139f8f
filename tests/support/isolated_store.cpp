// Every test process, and every linerunner it starts, keeps its preference store, its log and its
// parsed scene files in a folder of its own: a test that runs the game without --prefs never
// reads or writes the real player's progress, logs or cache, and tests running side by side never
// share a store.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "platform/prefs/temp_folder.h"

namespace lr::test {
namespace {

class IsolatedStore : public ::testing::Environment {
  public:
    void SetUp() override {
        folder_ = std::make_unique<TempFolder>();
        setenv("XDG_DATA_HOME", folder_->path.c_str(), 1);
        setenv("XDG_STATE_HOME", (folder_->path / "state").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder_->path / "cache").c_str(), 1);
    }
    void TearDown() override { folder_.reset(); }

  private:
    std::unique_ptr<TempFolder> folder_;
};

[[maybe_unused]] ::testing::Environment* const kIsolatedStore =
    ::testing::AddGlobalTestEnvironment(new IsolatedStore);

} // namespace
} // namespace lr::test
