// The level checker: each mistake that loads without a word is found in a copy of the starter
// level with that one mistake, at its line, with what to do; the bundled levels and the starter
// itself are clean, and proved by their scripts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/authoring/level_check.h"
#include "platform/prefs/temp_folder.h"
#include "support/run_process.h"

namespace lr::test {
namespace {

const std::filesystem::path kExamples = std::filesystem::path(LR_CONTENT_DIR) / "examples";

std::string read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The starter level and its scripts in a project of their own, with `from` replaced by `to`.
std::filesystem::path starterWith(const TempFolder& dir, const std::string& from, const std::string& to) {
    std::string scene = read(kExamples / "starter.yaml");
    // Only the first occurrence is replaced, so `from` has to be long enough to pick out the
    // intended place in the starter.
    const std::size_t at = scene.find(from);
    // ASSERT cannot be used in a function that returns a value, so a miss is recorded here and the
    // guard below skips the replacement, which would throw for npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) scene.replace(at, from.size(), to);
    const std::string song = (std::filesystem::path(LR_CONTENT_DIR) / "songs" / "demo.ogg").string();
    // The starter names its song relative to its own folder, which the copy leaves, so the path is
    // made to point at the content folder. 17 is the length of the text replaced.
    scene.replace(scene.find("../songs/demo.ogg"), 17, song);
    std::ofstream(dir.path / "starter.yaml") << scene;
    // The project has a single scene, which is why `scene: 3` in the gotoscene case points at
    // nothing.
    std::ofstream(dir.path / "project.yaml") << "scenes:\n  - {name: starter, file: starter.yaml}\n";
    // The scripts keep their names and lie beside the scene, so the copy can be proved by playing
    // it and not only read.
    for (const char* s : {"starter-finish.txt", "starter-crown1.txt"})
        std::filesystem::copy_file(kExamples / s, dir.path / s);
    return dir.path / "starter.yaml";
}

struct Mistake {
    const char* what;
    std::string from, to;
    std::string problem; // in the finding's text
    int line;            // the finding's line; 0 for a finding of the whole level
};

// Each case makes one edit to the starter and looks for one finding, whatever else the checker
// reports.
class LevelCheck : public ::testing::TestWithParam<Mistake> {};

TEST_P(LevelCheck, FindsTheMistakeAtItsPlace) {
    TempFolder dir;
    const std::vector<check::Finding> found =
        check::checkFile(starterWith(dir, GetParam().from, GetParam().to));
    // A mistake may have consequences the run finds too (a line that zones no longer see does not
    // finish); the mistake itself must be among the findings.
    std::string all;
    const check::Finding* hit = nullptr;
    for (const check::Finding& f : found) {
        all += check::text(f) + "\n";
        // The first match is kept, but the loop goes on so that a failure can print the whole
        // list. `hit` points into `found`, which must stay unchanged while it is used.
        if (!hit && f.problem.find(GetParam().problem) != std::string::npos) hit = &f;
    }
    ASSERT_NE(hit, nullptr) << "found:\n" << all;
    EXPECT_FALSE(hit->fix.empty());
    // Zero turns the line check off, so such a case passes whatever line its finding carries.
    if (GetParam().line) {
        EXPECT_EQ(hit->line, GetParam().line) << check::text(*hit);
    }
}

// Complete with turn, crown object and spawn point, so the added Crown9 should be faulted for
// standing at (50, 1, 50), off every script's path, and not for a missing field.
const std::string kCrown =
    "{type: Checkpoint, TargetTurn: 2, CrownObject: /Course/Crown1/Crown, SpawnPoint: /Course/Spawn1}";

// The cases that name a line, 57 and 61, edit within that line, so the number is the starter's own
// and shifts when lines are added above it there. In overlapping_floors the floor reached from x
// 1.5 to 21.5; at centre 10 and length 23 its far end stays at 21.5 while the near end moves back
// to -1.5, into Floor0. In finish_script_that_does_not_finish, Wall2 moves from x 23.5 to 18, onto
// that floor and into the line's way. In line_runs_on_after_the_finish, the zone switches off a
// panel instead of the line.
INSTANTIATE_TEST_SUITE_P(
    Starter, LevelCheck,
    ::testing::Values(
        Mistake{"tag_in_the_wrong_case", "tag: Player", "tag: player", "tag 'player' is not 'Player'", 0},
        Mistake{"classic_obstacle_tag", "{name: Wall1, tag: Obstacle", "{name: Wall1, tag: obstacle",
                "MainLine breaks on 'Obstacle'", 61},
        Mistake{"no_finish", "tag: Finish,", "tag: Goal,", "no finish", 0},
        Mistake{"second_renderer", "{name: Floor0, primitive: cube, material: floor,",
                "{name: Floor0, primitive: cube, material: floor, components: [{type: MeshRenderer}],",
                "two renderers", 57},
        Mistake{"button_to_a_missing_operation", "GameEditor.UnPauseGame", "GameEditor.Unpause",
                "GameEditor has no operation Unpause", 0},
        Mistake{"button_to_a_missing_object", "/Session:GameEditor.UnPauseGame",
                "/Sesion:GameEditor.UnPauseGame", "no object /Sesion", 0},
        Mistake{"gotoscene_to_a_missing_index", "components: [{type: CanvasGroup}]\n        children:",
                "components: [{type: CanvasGroup}, {type: gotoscene, scene: 3}]\n        children:",
                "build index 3, which the project lacks", 0},
        Mistake{"target_turn_of_the_wrong_parity", "TargetTurn: 2,", "TargetTurn: 1,", "wrong parity", 0},
        Mistake{"crown_with_no_spawn_point", ", SpawnPoint: /Course/Spawn1}", "}", "no SpawnPoint", 0},
        Mistake{"crown_no_script_reaches", "      - {name: Spawn1,",
                "      - {name: Crown9, position: [50, 1, 50], components: [{type: BoxCollider, isTrigger: "
                "true}, " +
                    kCrown + "]}\n      - {name: Spawn1,",
                "no script reaches this crown", 0},
        Mistake{"trigger_cube_drawn_white", "      - name: FinishZone",
                "      - {name: Zone, primitive: cube, trigger: true, position: [0, 1, 5]}\n      - name: "
                "FinishZone",
                "drawn white", 0},
        Mistake{"overlapping_floors", "position: [11.5, 0, 20], scale: [20, 1, 3]",
                "position: [10, 0, 20], scale: [23, 1, 3]", "floor overlaps /Course/Floor0", 0},
        Mistake{"no_trail", "tailDelayToBroke: 2", "tailDelayToBroke: 0", "no", 0},
        Mistake{"finish_script_that_does_not_finish",
                "{name: Wall2, tag: Obstacle, primitive: cube, material: wall, "
                "position: [23.5, 1.5, 20]",
                "{name: Wall2, tag: Obstacle, primitive: cube, material: wall, position: [18, 1.5, 20]",
                "does not finish the level: the line broke", 0},
        Mistake{"line_runs_on_after_the_finish", "Off: /Line}", "Off: /UI/StarterPanel}",
                "after the finish the line runs on", 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(LevelCheck, TheBundledLevelsAndTheStarterAreClean) {
    // Every finding is its own failure, so one run lists all of them; an empty result passes.
    for (const check::Finding& f : check::checkProject(LR_CONTENT_DIR))
        ADD_FAILURE() << check::text(f);
    for (const check::Finding& f : check::checkFile(kExamples / "starter.yaml"))
        ADD_FAILURE() << check::text(f);
}

TEST(LevelCheck, TheCommandExitsOneWithFindingsAndWritesJsonForEditors) {
    TempFolder dir;
    const std::filesystem::path scene = starterWith(dir, "tag: Finish,", "tag: Goal,");
    const ProcessResult r = runLinerunner({"check", scene.string(), "--json"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // output opens with the JSON array and nothing is printed before it.
    EXPECT_EQ(r.out.rfind("[\n  {\"file\":", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\"problem\":\"the level has no finish"), std::string::npos) << r.out;
    const ProcessResult clean = runLinerunner({"check", (kExamples / "starter.yaml").string()});
    EXPECT_EQ(clean.exitCode, 0) << clean.out << clean.err;
    // With nothing found the command stays silent as well as exiting 0.
    EXPECT_EQ(clean.out, "");
}

} // namespace
} // namespace lr::test
