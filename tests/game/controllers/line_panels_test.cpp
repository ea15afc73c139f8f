// The panels of the levels whose controllers show none: the start prompt goes with the start,
// the death panel comes a moment after the crash, and a panel watcher that a finish switched off
// shows nothing.
#include "game/controllers/line_panels.h"

#include "controller_fixture.h"
#include "game/controllers/road_line.h"

namespace lr::test {

namespace {
// A line of the given controller running along +z towards a wall eight units ahead.
std::string panelScene(const std::string& lineObject, const std::string& wallTag) {
    return R"(
assets:
  materials: {trail: {color: [1, 1, 1, 1]}}
objects:
  - {name: Floor, primitive: cube, position: [0, -0.5, 0], scale: [40, 1, 400]}
  - {name: Wall, tag: )" +
           wallTag + R"(, primitive: cube, position: [0, 0.5, 8], scale: [6, 2, 1]}
  - {name: Start, active: true}
  - {name: Die, active: false}
  - {name: Camera, position: [-6, 9, -6]}
  - {name: Templates, active: false, children: [{name: Tail}]}
)" + lineObject +
           R"(
  - {name: Panels, components: [{type: LinePanels, Line: /Line, StartPanel: /Start, DiePanel: /Die, dieDelay: 0.5}]}
)";
}
const std::string kRoadLine = R"(
  - name: Line
    tag: Player
    position: [0, 0.5, 0]
    components:
      - {type: BoxCollider, size: [0.8, 0.8, 0.8]}
      - {type: Rigidbody, useGravity: false, freezeRotation: true}
      - {type: line, dline: /Line, tail: /Templates/Tail, mcamera: /Camera, cameraspeed: 0.1}
)";
const std::string kFlagLine = R"(
  - name: Line
    tag: Player
    position: [0, 0.5, 0]
    components:
      - {type: BoxCollider, size: [0.8, 0.8, 0.8]}
      - {type: Rigidbody, useGravity: false, freezeRotation: true}
      - {type: playmovement, Actor: /Line, mat: trail, speed: 0.3}
)";
} // namespace

class LinePanelsTest : public ControllerFixture {
  protected:
    bool on(const std::string& path) { return at(path).activeSelf(); }

    // Runs until the line has crashed into the wall; returns the frames that took.
    int runIntoTheWall(bool tapAtStart = true) {
        frames(3);
        EXPECT_TRUE(on("/Start"));
        if (tapAtStart) tap();
        EXPECT_FALSE(on("/Start")) << "the prompt goes with the starting tap";
        int n = 0;
        while (at("/Line").transform().position().z < 6.5f && n < 200)
            frames(1), ++n;
        frames(2);
        return n;
    }
};

TEST_F(LinePanelsTest, TheDeathPanelComesAMomentAfterTheCrashOfEitherLine) {
    for (const auto& [lineObject, wallTag] :
         {std::pair{kRoadLine, "wall"}, std::pair{kFlagLine, "obstacle"}}) {
        SCOPED_TRACE(wallTag);
        load(panelScene(lineObject, wallTag));
        runIntoTheWall();
        EXPECT_FALSE(on("/Die")) << "the crash is seen first";
        frames(30);
        EXPECT_TRUE(on("/Die"));
    }
}

TEST_F(LinePanelsTest, AWatcherSwitchedOffByAFinishShowsNoDeathPanel) {
    load(panelScene(kRoadLine, "wall"));
    frames(2);
    tap();
    at("/Panels").SetActive(false);
    frames(90);
    EXPECT_FALSE(comp<game::line>("/Line").alive);
    EXPECT_FALSE(on("/Die"));
}

} // namespace lr::test
