// The level select's places come from data: the project's `levels:` in pages of four, then the
// levels dropped into $XDG_DATA_HOME/linerunner/levels/ on a page of their own, each card with
// the record its scene keeps; a broken dropped-in level is skipped with a message that says what
// is wrong. The bundled select pages offer every bundled level and nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/prefs/temp_folder.h"
#include "support/run_process.h"
#include "support/trace.h"

namespace lr::test {
namespace {

// A level select with its four places and the pages component (a label for two of them).
const std::filesystem::path kSelectFixture =
    std::filesystem::path(LR_TEST_DIR) / "game/frontend/select_pages.yaml";

const std::filesystem::path kContent = LR_CONTENT_DIR;

// A file that cannot be opened gives an empty string; the find and replace on the starter's text
// would then throw std::out_of_range.
std::string read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes a complete level folder: card, scene and song. The folder must not hold a song.ogg yet,
// because copy_file throws when its target exists. Each output stream is a temporary, so its file
// is closed at the end of its statement.
void dropLevel(const std::filesystem::path& folder, const std::string& levelYaml, const std::string& scene) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "level.yaml") << levelYaml;
    std::ofstream(folder / "level-scene.yaml") << scene;
    std::filesystem::copy_file(kContent / "songs" / "demo.ogg", folder / "song.ogg");
}

// Builds a project with one level in a temporary folder, drops in one good level and two bad ones,
// and runs the runner for six frames. Frame 4 is read for the project's page and frame 6 for the
// page of dropped-in levels.
TEST(LevelPages, ProjectLevelsComeFirstAndDroppedInOnesOnAPageOfTheirOwn) {
    TempFolder dir;
    std::filesystem::copy_file(kSelectFixture, dir.path / "select.yaml");
    std::string starter = read(kContent / "examples" / "starter.yaml");
    // The copy lies in another folder, where the relative song path would lead nowhere, so it
    // becomes absolute. 17 is the length of "../songs/demo.ogg"; a change to the path in the
    // starter needs both the text and the number changed.
    starter.replace(starter.find("../songs/demo.ogg"), 17, (kContent / "songs" / "demo.ogg").string());
    std::ofstream(dir.path / "starter.yaml") << starter;
    // The order of the scenes sets their build indices: select is 0 and starter is 1, which the
    // scene1 and scene2 checks below rely on.
    std::ofstream(dir.path / "project.yaml")
        << "scenes:\n  - {name: select, file: select.yaml}\n  - {name: starter, file: starter.yaml}\n"
           "levels:\n  - {name: Starter, scene: starter, preview: starter-song.ogg, color: [0.2, 0.4, "
           "0.6]}\n";
    std::filesystem::copy_file(kContent / "songs" / "demo.ogg", dir.path / "starter-song.ogg");

    // XDG_DATA_HOME must be set in the test's environment, since getenv gives null otherwise and a
    // path cannot be built from that.
    const std::filesystem::path levels =
        std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "linerunner" / "levels";
    // Clears what an earlier run may have left: an assertion that ends the test early skips the
    // removal at the end, and an old song.ogg would make dropLevel throw.
    std::filesystem::remove_all(levels);
    std::string mine = starter;
    // An ID of its own keeps this level's records apart from those of the starter, which keeps 99.
    // 11 is the length of "LevelID: 99".
    mine.replace(mine.find("LevelID: 99"), 11, "LevelID: 4321");
    dropLevel(levels / "a-mine",
              "name: Mine\nscene: level-scene.yaml\nsong: song.ogg\ncolor: [0.9, 0.3, 0.1]\n", mine);
    dropLevel(levels / "b-broken", "name: Broken\nscene: level-scene.yaml\n",
              "objects:\n  - name: A\n    scale: wide\n");
    // The opposite case: a good scene whose card has no name.
    dropLevel(levels / "c-no-card", "scene: level-scene.yaml\n", starter);

    const std::string prefs = (dir.path / "prefs.sqlite3").string();
    // Stored through the runner's own prefs command, in the file the run below opens. Only 4321
    // gets a record, so the starter must still read as not played.
    for (const auto& [key, type, value] :
         {std::tuple{"Percentage4321", "float", "61"}, {"Attempts4321", "int", "2"}})
        ASSERT_EQ(runLinerunner({"prefs", "--prefs", prefs, "set", key, type, value}).exitCode, 0) << key;

    // The plus at frame 2 tries to leave the only level on the page and must have no effect by
    // frame 4. The page turns at frame 5, between the two frames that are read.
    std::ofstream(dir.path / "next.txt")
        << "2 call /Rig mapcontroller.plus\n5 call /Pages levelpages.nextpage\n";
    const std::string log = (dir.path / "log.jsonl").string();
    const ProcessResult r = runLinerunner({"run",
                                           "--prefs",
                                           prefs,
                                           "--project",
                                           dir.path.string(),
                                           "--scene",
                                           "select",
                                           "--input",
                                           (dir.path / "next.txt").string(),
                                           "--frames",
                                           "6",
                                           "--log",
                                           log,
                                           "--watch",
                                           "/Pages:levelpages.pages",
                                           "--watch",
                                           "/Rig:mapcontroller.scene1",
                                           "--watch",
                                           "/Rig:mapcontroller.scene2",
                                           "--watch",
                                           "/Rig:mapcontroller.col1",
                                           "--watch",
                                           "/UI/T1:Text.text",
                                           "--watch",
                                           "/UI/Page:Text.text",
                                           "--watch",
                                           "/Songs/A:AudioSource.isPlaying",
                                           "--watch",
                                           "/Rig:mapcontroller.level",
                                           "--watch",
                                           "/UI/Best:Text.text",
                                           "--watch",
                                           "/UI/Attempts:Text.text",
                                           "--watch",
                                           "/UI/Crowns.active",
                                           "--watch",
                                           "/UI/Next.active",
                                           "--watch",
                                           "/UI/Prev.active"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Trace t(r.out);
    // One page for the project's levels and one for the dropped-in ones; they don't share a page
    // although one page has room for both.
    EXPECT_EQ(t.num(4, "/Pages:levelpages.pages"), 2);
    EXPECT_EQ(t.raw(4, "/UI/T1:Text.text"), "\"Starter\"");
    EXPECT_EQ(t.num(4, "/Rig:mapcontroller.scene1"), 1) << "the project's starter scene";
    EXPECT_EQ(t.num(4, "/Rig:mapcontroller.scene2"), 0) << "an empty place leads back to the select";
    EXPECT_EQ(t.raw(4, "/UI/Page:Text.text"), "\"Levels 1 / 1\"");
    EXPECT_TRUE(t.flag(4, "/Songs/A:AudioSource.isPlaying")) << "the preview plays";
    EXPECT_EQ(t.num(4, "/Rig:mapcontroller.level"), 1) << "a page of one level keeps the selection on it";
    EXPECT_EQ(t.raw(4, "/UI/Attempts:Text.text"), "\"Not played yet\"");
    EXPECT_TRUE(t.flag(4, "/UI/Crowns.active")) << "the starter has a crown";
    EXPECT_TRUE(t.flag(4, "/UI/Next.active"));
    EXPECT_FALSE(t.flag(4, "/UI/Prev.active"));
    // Page two: the dropped-in level, added to the scene list.
    EXPECT_EQ(t.raw(6, "/UI/T1:Text.text"), "\"Mine\"");
    // The project's scenes take 0 and 1, so the dropped-in scene is appended as 2.
    EXPECT_EQ(t.num(6, "/Rig:mapcontroller.scene1"), 2);
    // The card gives three colour parts; the fourth, alpha, is filled in as 1.
    EXPECT_EQ(t.raw(6, "/Rig:mapcontroller.col1"), "[0.9,0.3,0.1,1]");
    EXPECT_EQ(t.raw(6, "/UI/Page:Text.text"), "\"Your levels 1 / 1\"");
    EXPECT_EQ(t.raw(6, "/UI/Best:Text.text"), "\"Best 61%\"") << "the record its scene keeps";
    EXPECT_EQ(t.raw(6, "/UI/Attempts:Text.text"), "\"2 attempts\"");
    EXPECT_FALSE(t.flag(6, "/UI/Next.active"));
    EXPECT_TRUE(t.flag(6, "/UI/Prev.active"));

    // Skipped levels don't fail the run, so the messages in the log are what shows that each was
    // noticed and why.
    const std::string logged = read(log);
    EXPECT_NE(logged.find("level-scene.yaml:3:12"), std::string::npos)
        << "the broken scene's place: " << logged;
    EXPECT_NE(logged.find("c-no-card/level.yaml:1: skipped: no name:"), std::string::npos) << logged;
    std::filesystem::remove_all(levels);
}

} // namespace
} // namespace lr::test

namespace lr::test {
namespace {

// The two bundled select pages offer every bundled level once, each card titled as the level's
// start prompt names it; a place the pages leave empty leads back to its own page.
TEST(LevelPages, TheBundledPagesOfferEveryLevelByItsStartPromptsName) {
    std::map<int, std::string> offered; // build index -> the card's title
    // The second value is the build index of the select page itself, which an empty place must
    // carry.
    for (const auto& [select, own] : {std::pair{"select", 6}, {"select2", 15}}) {
        SCOPED_TRACE(select);
        SceneRun run{.scene = select, .frames = 2, .every = 2};
        // The watches go in as pairs, title then scene, so the zero-based place k finds them at 2k
        // and 2k + 1: Card3 has 4 and 5.
        for (int k = 1; k <= 4; ++k) {
            run.watches.push_back("/Canvas/Select/Card" + std::to_string(k) + "/Name:Text.text");
            run.watches.push_back("/Rig:mapcontroller.scene" + std::to_string(k));
        }
        const TracedRun r = runScene(run);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::string title = r.trace.raw(2, run.watches[2 * k]);
            const int index = static_cast<int>(r.trace.num(2, run.watches[2 * k + 1]));
            // raw() keeps the quotes, so an empty title is a string of two quote characters.
            // emplace refuses an index that is already there, so a level offered twice fails here,
            // even across the two pages.
            if (title == "\"\"")
                EXPECT_EQ(index, own) << "place " << k + 1;
            else
                EXPECT_TRUE(offered.emplace(index, title).second) << title << " offered twice";
        }
    }
    // Build index of each bundled level and the object in its scene that holds the title. A level
    // added to the select pages needs an entry here too.
    const std::map<int, std::string> prompts = {{8, "/UI/StarterPanel/Title"}, {12, "/UI/Prompt/Title"},
                                                {13, "/UI/Prompt/Title"},      {9, "/UI/StartPanel/Title"},
                                                {10, "/UI/StartPanel/Title"},  {11, "/UI/StartPanel/Title"},
                                                {2, "/UI/StartText/Title"}};
    // Equal sizes, together with the lookup of each index below, mean that the pages offer these
    // levels and no others.
    ASSERT_EQ(offered.size(), prompts.size());
    for (const auto& [index, prompt] : prompts) {
        SCOPED_TRACE(index);
        // Checked before offered[index] is read, since that would insert an empty title for a
        // missing level.
        ASSERT_TRUE(offered.count(index)) << "no card for the level";
        const TracedRun level =
            runScene({.scene = std::to_string(index), .frames = 1, .watches = {prompt + ":Text.text"}});
        ASSERT_EQ(level.exitCode, 0) << level.err;
        // Both sides are raw values with their quotes, so they compare directly.
        EXPECT_EQ(offered[index], level.trace.raw(1, prompt + ":Text.text"));
    }
}

// Left and Right alone go from page to page: past the first page's last level to the second
// page, and before the second page's first level back to the first.
TEST(LevelPages, LeftAndRightAloneTurnThePages) {
    TempFolder dir;
    struct Case {
        const char* from;
        const char* keys;
        const char* to;
    };
    // Four presses are enough to get past the four places of the first page, while one Left is
    // enough on the second. The scene is read at frame 60, long after the last key at frame 20,
    // which leaves time for the scene change.
    for (const Case& c :
         {Case{"select", "5 key Right\n10 key Right\n15 key Right\n20 key Right\n", "select2"},
          Case{"select2", "5 key Left\n", "select"}}) {
        SCOPED_TRACE(c.from);
        // Named after the starting scene, so each case has its own input file.
        const std::string input = (dir.path / (std::string(c.from) + ".txt")).string();
        std::ofstream(input) << c.keys;
        const TracedRun r =
            runScene({.scene = c.from, .input = input, .frames = 60, .every = 60, .watches = {"scene"}});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.trace.raw(60, "scene"), std::string("\"") + c.to + "\"");
    }
}

} // namespace
} // namespace lr::test
