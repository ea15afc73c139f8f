// The level select's places come from data: the project's `levels:` in pages of four, then the
// levels dropped into $XDG_DATA_HOME/linerunner/levels/ on a page of their own; a broken
// dropped-in level is skipped with a message that says what is wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/prefs/temp_folder.h"
#include "support/run_process.h"
#include "support/trace.h"

namespace lr::test {
namespace {

// A level select with its four places and the pages component (a label for two of them).
const std::filesystem::path kSelectFixture =
    std::filesystem::path(LR_TEST_DIR) / "game/frontend/select_pages.yaml";

const std::filesystem::path kContent = LR_CONTENT_DIR;

std::string read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void dropLevel(const std::filesystem::path& folder, const std::string& levelYaml, const std::string& scene) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "level.yaml") << levelYaml;
    std::ofstream(folder / "level-scene.yaml") << scene;
    std::filesystem::copy_file(kContent / "songs" / "demo.ogg", folder / "song.ogg");
}

TEST(LevelPages, ProjectLevelsComeFirstAndDroppedInOnesOnAPageOfTheirOwn) {
    TempFolder dir;
    std::filesystem::copy_file(kSelectFixture, dir.path / "select.yaml");
    std::string starter = read(kContent / "examples" / "starter.yaml");
    starter.replace(starter.find("../songs/demo.ogg"), 17, (kContent / "songs" / "demo.ogg").string());
    std::ofstream(dir.path / "starter.yaml") << starter;
    std::ofstream(dir.path / "project.yaml")
        << "scenes:\n  - {name: select, file: select.yaml}\n  - {name: starter, file: starter.yaml}\n"
           "levels:\n  - {name: Starter, scene: starter, preview: starter-song.ogg, color: [0.2, 0.4, "
           "0.6]}\n";
    std::filesystem::copy_file(kContent / "songs" / "demo.ogg", dir.path / "starter-song.ogg");

    const std::filesystem::path levels =
        std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "linerunner" / "levels";
    std::filesystem::remove_all(levels);
    dropLevel(levels / "a-mine",
              "name: Mine\nscene: level-scene.yaml\nsong: song.ogg\ncolor: [0.9, 0.3, 0.1]\n", starter);
    dropLevel(levels / "b-broken", "name: Broken\nscene: level-scene.yaml\n",
              "objects:\n  - name: A\n    scale: wide\n");
    dropLevel(levels / "c-no-card", "scene: level-scene.yaml\n", starter);

    std::ofstream(dir.path / "next.txt") << "5 call /Pages levelpages.nextpage\n";
    const std::string log = (dir.path / "log.jsonl").string();
    const ProcessResult r = runLinerunner({"run",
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
                                           "/Songs/A:AudioSource.isPlaying"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Trace t(r.out);
    EXPECT_EQ(t.num(4, "/Pages:levelpages.pages"), 2);
    EXPECT_EQ(t.raw(4, "/UI/T1:Text.text"), "\"Starter\"");
    EXPECT_EQ(t.num(4, "/Rig:mapcontroller.scene1"), 1) << "the project's starter scene";
    EXPECT_EQ(t.num(4, "/Rig:mapcontroller.scene2"), 0) << "an empty place leads back to the select";
    EXPECT_EQ(t.raw(4, "/UI/Page:Text.text"), "\"Levels 1 / 1\"");
    EXPECT_TRUE(t.flag(4, "/Songs/A:AudioSource.isPlaying")) << "the preview plays";
    // Page two: the dropped-in level, added to the scene list.
    EXPECT_EQ(t.raw(6, "/UI/T1:Text.text"), "\"Mine\"");
    EXPECT_EQ(t.num(6, "/Rig:mapcontroller.scene1"), 2);
    EXPECT_EQ(t.raw(6, "/Rig:mapcontroller.col1"), "[0.9,0.3,0.1,1]");
    EXPECT_EQ(t.raw(6, "/UI/Page:Text.text"), "\"Your levels 1 / 1\"");

    const std::string logged = read(log);
    EXPECT_NE(logged.find("level-scene.yaml:3:12"), std::string::npos)
        << "the broken scene's place: " << logged;
    EXPECT_NE(logged.find("c-no-card/level.yaml:1: skipped: no name:"), std::string::npos) << logged;
    std::filesystem::remove_all(levels);
}

} // namespace
} // namespace lr::test
