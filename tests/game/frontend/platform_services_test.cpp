// What the front end asks of the platform, seen through the runner: the device values an input
// script sets, and the watches of the quality level, vertical sync, the frame-rate target, the
// window requests, a background scene load and quit.
#include <gtest/gtest.h>

#include "support/trace.h"

namespace lr::test {
namespace {

const std::string kFixtures = std::string(LR_TEST_DIR) + "/game/frontend/fixtures/";

TEST(PlatformServices, TheRunnerSetsTheDeviceAndWatchesWhatTheGameAsked) {
    const TracedRun r = runScene({.file = kFixtures + "services.yaml",
                                  .input = kFixtures + "services.txt",
                                  .frames = 16,
                                  .every = 1,
                                  .watches = {"/Canvas/Battery:Text.text", "/Canvas/Model:Text.text",
                                              "quality", "vsync", "targetframerate", "resolution",
                                              "fullscreen", "loading", "loadprogress", "scene", "quit"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Trace& t = r.trace;
    EXPECT_EQ(t.raw(1, "vsync"), "0"); // FrameRate switches it off
    EXPECT_EQ(t.raw(1, "targetframerate"), "30");
    EXPECT_EQ(t.raw(1, "resolution"), "null");
    EXPECT_EQ(t.raw(3, "/Canvas/Battery:Text.text"), "\"Battery 57.5%\"");
    EXPECT_EQ(t.raw(3, "/Canvas/Model:Text.text"), "\"Pixel Test\"");
    EXPECT_EQ(t.raw(5, "/Canvas/Battery:Text.text"), "\"Battery -100%\"");
    EXPECT_EQ(t.raw(5, "/Canvas/Model:Text.text"), "\"\"");
    EXPECT_EQ(t.raw(6, "resolution"), "[1920,1080]");
    EXPECT_EQ(t.raw(6, "fullscreen"), "false");
    EXPECT_EQ(t.raw(7, "fullscreen"), "true");         // the window's own size, now full screen
    EXPECT_EQ(t.raw(9, "resolution"), "[99999,9999]"); // asked as asked; the screen is clamped
    EXPECT_EQ(t.raw(9, "quality"), "2");               // a new player's level, before any step
    EXPECT_EQ(t.raw(11, "quality"), "2");              // three presses: step 3, Medium
    EXPECT_EQ(t.raw(11, "loading"), "null");
    EXPECT_EQ(t.raw(13, "loading"), "0");
    EXPECT_EQ(t.raw(13, "scene"), "\"services\"");
    EXPECT_EQ(t.raw(14, "loading"), "null");
    EXPECT_EQ(t.raw(14, "quit"), "false");
    EXPECT_EQ(t.last(), 15) << "the run ends when the game quits";
    EXPECT_EQ(t.raw(15, "quit"), "true");
}

} // namespace
} // namespace lr::test
