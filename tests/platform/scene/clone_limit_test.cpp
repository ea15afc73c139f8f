// Cloning is bounded: a template that clones itself, or two that clone each other, would double
// the scene every frame. The scene stops at its limit, says so once, and the run goes on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/prefs/temp_folder.h"
#include "platform/scene/scene.h"
#include "support/run_process.h"
#include "support/trace.h"

namespace lr::test {
namespace {

struct Loop {
    const char* what;
    // List entries in YAML, indented to sit under the "objects:" line the test writes before them.
    const char* objects;
};

class CloneLimit : public ::testing::TestWithParam<Loop> {};

TEST_P(CloneLimit, TheSceneStopsGrowingAndSaysSoOnce) {
    TempFolder dir;
    const auto scene = dir.path / "loop.yaml";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the run reads it.
    std::ofstream(scene) << "objects:\n" << GetParam().objects;
    const auto log = dir.path / "log.jsonl";
    // Watches the number of objects tagged Loop, sampled every 10 frames; log and prefs stay in
    // the temporary folder.
    auto r = runLinerunner({"run", scene.string(), "--frames", "30", "--every", "10", "--watch", "tag:Loop",
                            "--log", log.string(), "--prefs", (dir.path / "p.sqlite3").string()});
    // Reaching the limit must not end the run with an error.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Trace trace(r.out);
    const float limit = static_cast<float>(Scene::kMaxClonedObjects);
    // Without this lower bound, a scene that never cloned anything would pass the checks below.
    EXPECT_GT(trace.num(20, "tag:Loop"), limit / 2) << "the loop really grows";
    // Two is the larger case's count of loaded objects; the self-cloning case loads one, so its
    // bound is looser by one.
    EXPECT_LE(trace.num(20, "tag:Loop"), limit + 2)
        << "the two loaded objects and at most the limit of clones";
    EXPECT_EQ(trace.num(30, "tag:Loop"), trace.num(20, "tag:Loop")) << "and no more after it";
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    std::string all = text.str();
    std::size_t reports = 0;
    // Each search starts one past the last hit, so every occurrence is counted once.
    for (std::size_t at = all.find("objects made by cloning"); at != std::string::npos;
         at = all.find("objects made by cloning", at + 1))
        ++reports;
    // None would mean the limit was met silently, more that the report repeats.
    EXPECT_EQ(reports, 1u) << all.substr(0, 2000);
}

// In the first case the trail is the object itself; in the second A's trail is B and B's is A.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloneLimit,
    ::testing::Values(Loop{"itself",
                           "  - name: Runner\n    tag: Loop\n"
                           "    components: [{type: playercon, playerpos: /Runner, trail: /Runner}]\n"},
                      Loop{"each other", "  - name: A\n    tag: Loop\n"
                                         "    components: [{type: playercon, playerpos: /A, trail: /B}]\n"
                                         "  - name: B\n    tag: Loop\n"
                                         "    components: [{type: playercon, playerpos: /B, trail: /A}]\n"}),
    [](const auto& info) {
        // Test names may not hold spaces, so "each other" can't be used as it is. Any case not
        // starting with 'i' becomes EachOther, so a third one needs its own name here to stay
        // unique.
        return info.param.what[0] == 'i' ? std::string("Itself") : std::string("EachOther");
    });

} // namespace
} // namespace lr::test
