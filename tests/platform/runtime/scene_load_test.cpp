// Scene changes asked for by game code: by index or name, at once or in the background.
#include <fstream>

#include "platform/prefs/temp_folder.h"
#include "support/engine_fixture.h"

namespace lr::test {

class SceneLoads : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::ofstream(dir.path / "project.yaml")
            << "scenes:\n  - {name: first, file: a.yaml}\n  - {name: reserved}\n"
               "  - {name: second, file: b.yaml}\n";
        std::ofstream(dir.path / "a.yaml") << "objects:\n  - name: A\n";
        std::ofstream(dir.path / "b.yaml") << "objects:\n  - name: B\n";
        engine = std::make_unique<Engine>(Project::load(dir.path));
        engine->loadNow(0);
    }
    TempFolder dir;
};

TEST_F(SceneLoads, ALoadByNameReplacesTheSceneAtTheEndOfTheFrame) {
    SceneManager::LoadScene("second");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "first");
    step();
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "second");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 2);
    EXPECT_NE(scene().find("/B"), nullptr);
    SceneManager::LoadScene(0);
    step();
    EXPECT_NE(scene().find("/A"), nullptr);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
}

TEST_F(SceneLoads, ABackgroundLoadReportsProgressThenSwitches) {
    auto op = SceneManager::LoadSceneAsync(2);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone);
    for (int i = 0; i < 10 && !op->isDone; ++i)
        step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(scene().name(), "second");
}

TEST_F(SceneLoads, AReservedSlotIsAClearError) {
    SceneManager::LoadScene(1);
    try {
        step();
        FAIL() << "loaded a reserved slot";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("reserved"), std::string::npos) << e.what();
    }
}

} // namespace lr::test
