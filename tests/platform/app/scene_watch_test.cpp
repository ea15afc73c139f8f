// Live reload: a change to a scene file (written in place, or saved as a new file renamed over
// it) is seen, the scene is loaded again with the camera where it stood, and a file that no
// longer reads leaves the scene as it was playing.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/scene_watch.h"
#include "platform/prefs/pref_store.h"
#include "platform/prefs/temp_folder.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/process_state.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace lr::test {
namespace {

std::string level(const std::string& thing) {
    return "name: live\nobjects:\n"
           "  - {name: Main Camera, tag: MainCamera, position: [0, 5, -10], components: [{type: Camera}]}\n"
           "  - {name: " +
           thing + ", primitive: cube}\n";
}

TEST(SceneWatch, AChangedFileReloadsTheSceneKeepingTheCamera) {
    TempFolder dir;
    const std::filesystem::path file = dir.path / "live.yaml";
    std::ofstream(file) << level("Block");
    ProcessState::reset(1);
    ProcessState::prefs().openInMemory();
    {
        int index = 0;
        Engine engine(Project::forScene(file, &index));
        engine.loadNow(index);
        engine.frame(1.0f / 60, {});
        Transform& cam = Camera::main(*engine.scene())->gameObject().transform();
        cam.setPosition({3, 4, 5});

        SceneWatch watch(SceneWatch::filesOf(file));
        EXPECT_FALSE(watch.changed());
        std::ofstream(dir.path / "other.yaml") << "not watched\n";
        EXPECT_FALSE(watch.changed()) << "a file the scene does not use";

        // Saved as editors do: a new file renamed over the old one.
        std::ofstream(dir.path / "live.yaml.new") << level("Tower");
        std::filesystem::rename(dir.path / "live.yaml.new", file);
        ASSERT_TRUE(watch.changed());
        ASSERT_TRUE(reloadKeepingCamera(engine, index));
        EXPECT_NE(engine.scene()->find("/Tower"), nullptr);
        EXPECT_EQ(engine.scene()->find("/Block"), nullptr);
        const Vector3 kept = Camera::main(*engine.scene())->gameObject().transform().position();
        EXPECT_FLOAT_EQ(kept.x, 3);
        EXPECT_FLOAT_EQ(kept.z, 5);

        std::ofstream(file) << "objects:\n  - name: A\n    scale: wide\n";
        ASSERT_TRUE(watch.changed()) << "written in place";
        EXPECT_FALSE(reloadKeepingCamera(engine, index));
        EXPECT_NE(engine.scene()->find("/Tower"), nullptr) << "the scene as it was plays on";
    }
    ProcessState::prefs().close();
}

} // namespace
} // namespace lr::test
