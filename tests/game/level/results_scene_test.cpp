// The results screen as a player gets it: the store set from the command line, the scene played
// by the runner, and what its panel shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/temp_folder.h"
#include "support/run_process.h"
#include "support/trace.h"

namespace lr::test {
namespace {

// Fills a preferences store through the command line, plays the results scene against it for two
// frames and looks for the expected panel state in the runner's output. Every case gets its own
// temporary store, so a value left out is truly absent. The store is listed before and after the
// run to show that displaying results leaves it unchanged.
const std::string kResults = std::string(LR_CONTENT_DIR) + "/scenes/results.yaml";

struct Stored {
    const char* percentage; // as typed on the command line; nullptr: not stored
    const char* crowns;
    const char* shown;
    bool crown1, crown2, crown3;
};

// Builds the watched values exactly as the trace prints them. The match is by text, so the order
// of the keys here must stay the same as the order of the watches passed to runScene.
std::string expectedLine(const Stored& c) {
    auto b = [](bool v) { return v ? "true" : "false"; };
    return std::string("{\"/Canvas/Panel/Percentage:Text.text\":\"") + c.shown +
           "\",\"/Canvas/Panel/Crowns/Crown1.active\":" + b(c.crown1) +
           ",\"/Canvas/Panel/Crowns/Crown2.active\":" + b(c.crown2) +
           ",\"/Canvas/Panel/Crowns/Crown3.active\":" + b(c.crown3) + "}";
}

} // namespace

TEST(ResultsScene, ShowsTheDemoLevelsStoredBestAndCrownPicture) {
    // The percentage is rounded to a whole number: 99.6 shows 100 and 45.2 shows 45. One picture
    // stands for the exact crown count, so 3 lights Crown3 alone, and 4, like a missing value,
    // lights none.
    const Stored cases[] = {
        {nullptr, nullptr, "0", false, false, false}, {"99.6", "3", "100", false, false, true},
        {"45.2", "2", "45", false, true, false},      {"100", "1", "100", true, false, false},
        {"12", "4", "12", false, false, false},
    };
    for (const Stored& c : cases) {
        SCOPED_TRACE(expectedLine(c));
        TempFolder dir;
        const std::string prefs = (dir.path / "prefs.sqlite3").string();
        if (c.percentage) {
            ASSERT_EQ(runLinerunner({"prefs", "--prefs", prefs, "set", "Percentage8", "float", c.percentage})
                          .exitCode,
                      0);
        }
        if (c.crowns) {
            ASSERT_EQ(runLinerunner({"prefs", "--prefs", prefs, "set", "Crowns8", "int", c.crowns}).exitCode,
                      0);
        }
        // Another level's results are not shown.
        ASSERT_EQ(runLinerunner({"prefs", "--prefs", prefs, "set", "Crowns80", "int", "3"}).exitCode, 0);
        // Taken after all the setup writes, so any later difference comes from the scene. The
        // Crowns80 entry shares its first characters with Crowns8, so a lookup by prefix would
        // light Crown3 in the cases that expect none.
        const std::string before = runLinerunner({"prefs", "--prefs", prefs, "list"}).out;

        const TracedRun r = runScene(
            {.file = kResults,
             .prefs = prefs,
             .frames = 2,
             .every = 2,
             .watches = {"/Canvas/Panel/Percentage:Text.text", "/Canvas/Panel/Crowns/Crown1.active",
                         "/Canvas/Panel/Crowns/Crown2.active", "/Canvas/Panel/Crowns/Crown3.active"}});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(expectedLine(c)), std::string::npos) << r.out;

        EXPECT_EQ(runLinerunner({"prefs", "--prefs", prefs, "list"}).out, before)
            << "the panel writes nothing";
    }
}

} // namespace lr::test
