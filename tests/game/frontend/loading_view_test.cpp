// The level select's loading view through the runner: its bar fills with the load's progress,
// frame for frame the same in every run.
#include <gtest/gtest.h>

#include "support/trace.h"

namespace lr::test {
namespace {

const std::string kFixtures = std::string(LR_TEST_DIR) + "/game/frontend/fixtures/";
const std::string kBar = "/Canvas/Loading/Bar:Slider.value";

TEST(LoadingView, TheBarFillsWithTheLoadAndTwoRunsGiveTheSameFrames) {
    const SceneRun run{.scene = "select",
                       .input = kFixtures + "choose-level.txt",
                       .frames = 40,
                       .watches = {"loadprogress", "loading", "scene", kBar}};
    const TracedRun a = runScene(run), b = runScene(run);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    const Trace& t = a.trace;

    EXPECT_EQ(t.raw(29, "loadprogress"), "null");
    EXPECT_EQ(t.raw(30, "loading"), "8") << "Enter chose level 1, the demo";
    EXPECT_EQ(t.num(30, "loadprogress"), 0);
    // The worker's share at the second frame's end, then a slice of the demo's objects a frame,
    // the old scene running and its bar filling until the switch.
    long first = 31;
    while (first <= t.last() && t.raw(first, "scene") == "\"select\"")
        ++first;
    ASSERT_LE(first, t.last()) << "the demo never came";
    EXPECT_GE(first, 33) << "built in slices, over more than one frame";
    EXPECT_EQ(t.raw(first, "scene"), "\"demo\"");
    EXPECT_EQ(t.raw(first, "loadprogress"), "null");
    for (long f = 31; f < first; ++f) {
        EXPECT_GT(t.num(f, "loadprogress"), t.num(f - 1, "loadprogress")) << f;
        EXPECT_LT(t.num(f, "loadprogress"), 1) << f;
        // The bar reads the progress in its frame step: what the previous frame's end left.
        EXPECT_EQ(t.num(f, kBar), t.num(f - 1, "loadprogress")) << f;
    }
}

} // namespace
} // namespace lr::test
