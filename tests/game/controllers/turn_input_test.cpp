// Every bundled level takes the same turn input: the pointer, the player's bound turn keys and a
// gamepad's A button. Through the runner, a `turn` press (a bound key or button going down) starts
// each level's line, and a key the player bound in place of Space does the same.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/input/turn_input.h"
#include "platform/prefs/temp_folder.h"
#include "support/run_process.h"
#include "support/trace.h"

namespace lr::test {
namespace {

struct Level {
    const char* scene;
    const char* started; // the watch that reads true once the line runs
};

const Level kLevels[] = {
    {"demo", "/Line:MainLine.started"},      {"main", "/Head:line.start"},
    {"flag", "/Actor:playmovement.Started"}, {"touch", "/Runner:playercon.start"},
    {"classic", "/Line:Control.Started"},    {"classic-auto", "/Line:Control1.Started"},
    {"cube", "/Actor:CubeMovement.Started"},
};

class TurnInput : public ::testing::Test {
  protected:
    TracedRun play(const Level& level, const std::string& script, const std::string& prefs) {
        std::ofstream(dir.path / "input.txt") << script;
        return runScene({.scene = level.scene,
                         .input = (dir.path / "input.txt").string(),
                         .prefs = prefs,
                         .frames = 60,
                         .every = 1,
                         .watches = {level.started}});
    }
    TempFolder dir;
};

TEST_F(TurnInput, ABoundTurnStartsTheLineOfEveryLevel) {
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.scene);
        const TracedRun r = play(level, "30 turn\n", "");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_FALSE(r.trace.flag(29, level.started));
        EXPECT_TRUE(r.trace.flag(45, level.started)) << r.trace.raw(45, level.started);
    }
}

// Up bound as the second turn key: it turns in every level as Space does.
TEST_F(TurnInput, AKeyThePlayerBoundTurnsInEveryLevel) {
    const std::string prefs = (dir.path / "prefs.sqlite3").string();
    ASSERT_EQ(runLinerunner(
                  {"prefs", "--prefs", prefs, "set", "TurnKey2", "int", std::to_string(inputCode(Key::Up))})
                  .exitCode,
              0);
    for (const Level& level : kLevels) {
        SCOPED_TRACE(level.scene);
        const TracedRun r = play(level, "30 key Up\n", prefs);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(r.trace.flag(45, level.started)) << r.trace.raw(45, level.started);
    }
}

} // namespace
} // namespace lr::test
