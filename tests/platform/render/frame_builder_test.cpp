#include <gtest/gtest.h>

#include <string>

#include "platform/render/frame_builder.h"
#include "platform/render/view_volume.h"
#include "platform/runtime/process_state.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"

namespace lr {
namespace {

// A camera at the origin looking along +z (60 degrees tall, 16:9) and one cube at `position`.
std::string oneCube(const std::string& position, const std::string& settings = "{}",
                    const std::string& camera = "") {
    return "name: culling\n"
           "settings: " +
           settings +
           "\n"
           "objects:\n"
           "  - {name: Camera, tag: MainCamera, components: [{type: Camera, fieldOfView: 60, farClipPlane: "
           "100" +
           camera +
           "}]}\n"
           "  - {name: Cube, primitive: cube, position: " +
           position + "}\n";
}

size_t meshesDrawn(const std::string& yaml) {
    ProcessState::reset(1);
    const auto scene = loadSceneText(yaml);
    return buildDrawList(*scene, 1280, 720, 5).meshes.size();
}

TEST(DrawListCulling, OnlyCubesTheCameraCanSeeAreDrawn) {
    struct Case {
        const char* what;
        std::string yaml;
        size_t drawn;
    };
    const std::string fog = "{fog: {enabled: true, density: 0.1, color: [0.5, 0.5, 0.5, 1]}}";
    const std::string grey = ", backgroundColor: [0.5, 0.5, 0.5, 1]";
    for (const Case& c : {
             Case{"ahead", oneCube("[0, 0, 10]"), 1},
             Case{"behind the camera", oneCube("[0, 0, -10]"), 0},
             Case{"far to the right", oneCube("[30, 0, 10]"), 0},
             Case{"just past the right edge, its corner still in view", oneCube("[11, 0, 10]"), 1},
             Case{"above the top edge", oneCube("[0, 12, 10]"), 0},
             Case{"past the far clip plane", oneCube("[0, 0, 102]"), 0},
             Case{"straddling the near clip plane", oneCube("[0, 0, 0.2]"), 1},
             // Past the fog's far end (about 25 units here) only the fog's colour is left...
             Case{"lost in fog of the background's colour", oneCube("[0, 0, 40]", fog, grey), 0},
             Case{"inside the fog", oneCube("[0, 0, 20]", fog, grey), 1},
             // ... which shows against a background of another colour.
             Case{"fogged over another background", oneCube("[0, 0, 40]", fog), 1},
             Case{"beside an orthographic camera's view",
                  oneCube("[12, 0, 10]", "{}", ", orthographic: true"), 0},
             Case{"in an orthographic camera's view", oneCube("[8, 0, 10]", "{}", ", orthographic: true"), 1},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(meshesDrawn(c.yaml), c.drawn);
    }
}

TEST(DrawListCulling, ABigCubeCentredOutOfViewStillShowsItsNearSide) {
    const std::string yaml =
        "name: wall\n"
        "objects:\n"
        "  - {name: Camera, tag: MainCamera, components: [{type: Camera, fieldOfView: 60}]}\n"
        "  - {name: Wall, primitive: cube, position: [40, 0, 10], scale: [70, 4, 4]}\n";
    EXPECT_EQ(meshesDrawn(yaml), 1u);
}

// A line waiting for its first press lays a tail piece on the same spot every tick: of opaque
// cubes one just like the last, only the first is drawn; see-through ones each add their colour.
TEST(DrawListCulling, AnOpaqueCubeLikeTheOneBeforeItIsDrawnOnce) {
    const std::string yaml =
        "name: stacked\n"
        "assets:\n"
        "  materials:\n"
        "    glass: {color: [1, 1, 1, 0.5]}\n"
        "objects:\n"
        "  - {name: Camera, tag: MainCamera, components: [{type: Camera, fieldOfView: 60}]}\n"
        "  - {name: Tail1, primitive: cube, position: [0, 0, 10]}\n"
        "  - {name: Tail2, primitive: cube, position: [0, 0, 10]}\n"
        "  - {name: Tail3, primitive: cube, position: [0, 0, 10]}\n"
        "  - {name: Turned, primitive: cube, position: [0, 0, 10], rotation: [0, 45, 0]}\n"
        "  - {name: Moved, primitive: cube, position: [0, 0.25, 10]}\n"
        "  - {name: Glass1, primitive: cube, material: glass, position: [2, 0, 10]}\n"
        "  - {name: Glass2, primitive: cube, material: glass, position: [2, 0, 10]}\n";
    EXPECT_EQ(meshesDrawn(yaml), 5u); // Tail1, Turned, Moved and both panes of glass
}

} // namespace
} // namespace lr
