// The bundled game as a new player meets it, through the runner: the first start goes through
// the first-run screen, the menu and the level select into the demo and plays it to its finish;
// the results screen shows what the run stored and leads back to the menu; the next start skips
// the first-run screen and remembers every choice.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/prefs/temp_folder.h"
#include "support/trace.h"

namespace lr::test {
namespace {

// The scenes a run passed through, in order, from the sampled `scene` watch.
std::vector<std::string> scenesVisited(const Trace& t) {
    std::vector<std::string> out;
    for (long f : t.frames()) {
        std::string s = t.raw(f, "scene");
        if (out.empty() || out.back() != s) out.push_back(s);
    }
    return out;
}

class GameFlow : public ::testing::Test {
  protected:
    TempFolder dir;
    std::string prefs = (dir.path / "prefs.sqlite3").string();
};

TEST_F(GameFlow, FirstStartThroughTheMenusToTheFinishThenResultsThenASecondStart) {
    const TracedRun first =
        runScene({.scene = "start",
                  .input = std::string(LR_CONTENT_DIR) + "/scripts/start.txt",
                  .prefs = prefs,
                  .frames = 6200,
                  .every = 1,
                  .watches = {"scene", "prefs:first", "prefs:language", "prefs:qua", "prefs:Percentage8"}});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const Trace& t = first.trace;
    EXPECT_EQ(scenesVisited(t), (std::vector<std::string>{"\"start\"", "\"firstrun\"", "\"version\"",
                                                          "\"menu\"", "\"select\"", "\"demo\""}));
    const long last = t.last();
    EXPECT_EQ(t.num(last, "prefs:first"), 1);
    EXPECT_EQ(t.num(last, "prefs:language"), 2);
    EXPECT_EQ(t.num(last, "prefs:qua"), 1);
    EXPECT_EQ(t.num(last, "prefs:Percentage8"), 100);

    // The results screen shows the stored best; Enter leads back to the menu.
    std::ofstream(dir.path / "enter.txt") << "10 key Enter\n";
    const TracedRun results = runScene({.scene = "results",
                                        .input = (dir.path / "enter.txt").string(),
                                        .prefs = prefs,
                                        .frames = 30,
                                        .every = 1,
                                        .watches = {"scene", "/Canvas/Panel/Percentage:Text.text"}});
    ASSERT_EQ(results.exitCode, 0) << results.err;
    EXPECT_EQ(results.trace.raw(5, "/Canvas/Panel/Percentage:Text.text"), "\"100\"");
    EXPECT_EQ(results.trace.raw(30, "scene"), "\"menu\"");

    // A second start goes straight on to the version screen, which goes on by itself (a game with
    // no online base has nothing to check), and the menu, in Thai.
    std::ofstream(dir.path / "continue.txt") << "# no input\n";
    const TracedRun second = runScene({.scene = "start",
                                       .input = (dir.path / "continue.txt").string(),
                                       .prefs = prefs,
                                       .frames = 120,
                                       .every = 1,
                                       .watches = {"scene", "/Canvas/Main/Journey/Label:Text.text"}});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(scenesVisited(second.trace),
              (std::vector<std::string>{"\"start\"", "\"version\"", "\"menu\""}));
    EXPECT_EQ(second.trace.raw(120, "/Canvas/Main/Journey/Label:Text.text"), "\"การเดินทาง\"");
}

} // namespace
} // namespace lr::test
