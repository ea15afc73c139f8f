// Scene changes asked for by game code: by index or name, at once or in the background.
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/temp_folder.h"
#include "platform/scene/type_builder.h"
#include "support/engine_fixture.h"

namespace lr::test {

// Notes every frame step it gets, with the scene it is in.
class LoadProbe : public Behaviour {
    LR_COMPONENT(LoadProbe, Behaviour)
  public:
    static inline std::vector<std::string> journal;
    void Update() override { journal.push_back(scene().name() + "@" + std::to_string(Time::frameCount())); }
};
LR_DEFINE_COMPONENT(LoadProbe)
void LoadProbe::describe(TypeBuilder<LoadProbe>&) {}

// A scene file of `objects` objects: a probe first, then groups of nine children under a parent.
// With `badAt`, that object names a type there is none of; its line is returned in `badLine`.
std::string manyObjects(int objects, int badAt = -1, int* badLine = nullptr) {
    std::string yaml = "objects:\n  - {name: Probe, components: [{type: LoadProbe}]}\n";
    int line = 3;
    for (int i = 1; i < objects; ++i) {
        const std::string name = "O" + std::to_string(i);
        if (i % 10 == 1) {
            yaml += "  - name: " + name + "\n    children:\n";
            line += 2;
            continue;
        }
        yaml += "      - {name: " + name + (i == badAt ? ", components: [{type: NoSuchType}]" : "") + "}\n";
        if (i == badAt && badLine) *badLine = line;
        ++line;
    }
    return yaml;
}

class SceneLoads : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoadProbe::journal.clear();
        std::ofstream(dir.path / "project.yaml")
            << "scenes:\n  - {name: first, file: a.yaml}\n  - {name: reserved}\n"
               "  - {name: second, file: b.yaml}\n  - {name: big, file: big.yaml}\n"
               "  - {name: broken, file: broken.yaml}\n";
        std::ofstream(dir.path / "a.yaml") << "objects:\n  - {name: A, components: [{type: LoadProbe}]}\n";
        std::ofstream(dir.path / "b.yaml") << "objects:\n  - name: B\n";
        std::ofstream(dir.path / "big.yaml") << manyObjects(350);
        std::ofstream(dir.path / "broken.yaml") << manyObjects(300, 250, &badLine);
        engine = std::make_unique<Engine>(Project::load(dir.path));
        engine->loadNow(0);
    }
    TempFolder dir;
    int badLine = 0;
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
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 5);
}

TEST_F(SceneLoads, ABackgroundLoadBuildsASliceEachFrameAndSwitchesAtTheEndOfTheLast) {
    auto op = SceneManager::LoadSceneAsync("big");
    // 350 objects: the worker's result at the second frame's end, then 100 objects a frame.
    std::vector<float> seen;
    for (int frame = 1; frame <= 5; ++frame) {
        EXPECT_FLOAT_EQ(SceneManager::loadProgress(), op->progress);
        step();
        seen.push_back(op->progress);
        if (frame < 5) {
            EXPECT_EQ(scene().name(), "first") << frame;
            EXPECT_FALSE(op->isDone) << frame;
            EXPECT_LT(op->progress, 1.0f) << frame;
        }
    }
    EXPECT_EQ(scene().name(), "big");
    EXPECT_EQ(scene().objectCount(), 350u);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::loadProgress(), -1) << "no load under way any more";
    const float w = BackgroundLoad::kWorkerShare;
    const std::vector<float> expected{0, w + (1 - w) * 100 / 350, w + (1 - w) * 200 / 350,
                                      w + (1 - w) * 300 / 350, 1};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ(seen[i], expected[i]) << "after frame " << i + 1;
    // The old scene ran every frame up to the switch; nothing of the new one ran before it.
    step();
    const std::vector<std::string> journal{"first@1", "first@2", "first@3", "first@4", "first@5", "big@6"};
    EXPECT_EQ(LoadProbe::journal, journal);
}

TEST_F(SceneLoads, AFaultFoundMidBuildKeepsTheOldSceneAndNamesItsLine) {
    SceneManager::LoadSceneAsync("broken");
    step(3); // 200 objects built, all good
    try {
        step();
        FAIL() << "built a scene with an unknown component type";
    } catch (const SceneError& e) {
        const std::string where = (dir.path / "broken.yaml").string() + ":" + std::to_string(badLine) + ":";
        EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
        EXPECT_NE(std::string(e.what()).find("NoSuchType"), std::string::npos) << e.what();
    }
    EXPECT_EQ(scene().name(), "first");
    EXPECT_EQ(engine->loadInProgress(), nullptr);
    step();
    EXPECT_EQ(LoadProbe::journal.back(), "first@5") << "the old scene goes on";
}

TEST_F(SceneLoads, TheLatestRequestWinsAndARepeatedOneJoinsTheLoadUnderWay) {
    auto big = SceneManager::LoadSceneAsync("big");
    step(2);
    const float progress = big->progress;
    EXPECT_EQ(SceneManager::LoadSceneAsync("big"), big);
    EXPECT_FLOAT_EQ(big->progress, progress) << "joining does not start again";
    auto second = SceneManager::LoadSceneAsync("second");
    EXPECT_NE(second, big);
    step(2);
    EXPECT_EQ(scene().name(), "second");
    SceneManager::LoadSceneAsync("big");
    SceneManager::LoadScene("first"); // at once, and the background load is given up
    step();
    EXPECT_EQ(scene().name(), "first");
    EXPECT_EQ(engine->loadInProgress(), nullptr);
    step(6);
    EXPECT_EQ(scene().name(), "first");
    EXPECT_FALSE(big->isDone);
}

const char* timingName(LoadTiming timing) {
    switch (timing) {
    case LoadTiming::Polled:
        return "polled";
    case LoadTiming::Sliced:
        return "sliced";
    default:
        return "repeatable";
    }
}

TEST_F(SceneLoads, APolledOrSlicedLoadRisesAsItGoesAndSwitches) {
    for (LoadTiming timing : {LoadTiming::Polled, LoadTiming::Sliced}) {
        SCOPED_TRACE(timingName(timing));
        engine->loadNow(0);
        engine->setLoadTiming(timing);
        auto op = SceneManager::LoadSceneAsync("big");
        float last = 0;
        int frames = 0;
        for (; frames < 2000 && !op->isDone; ++frames) {
            step();
            EXPECT_GE(op->progress, last);
            last = op->progress;
            if (!op->isDone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(op->isDone);
        EXPECT_FLOAT_EQ(op->progress, 1.0f);
        EXPECT_EQ(scene().name(), "big");
        EXPECT_EQ(scene().objectCount(), 350u);
        EXPECT_GE(frames, 4) << "100 objects built at each frame's end";
    }
}

// Where there is one thread, a file that does not parse fails at the frame's end that parses it,
// and the old scene goes on.
TEST_F(SceneLoads, ASlicedLoadOfABadFileFailsAtItsFrameAndKeepsTheOldScene) {
    std::ofstream(dir.path / "broken.yaml") << "objects:\n  - {name: [\n";
    engine = std::make_unique<Engine>(Project::load(dir.path));
    engine->loadNow(0);
    engine->setLoadTiming(LoadTiming::Sliced);
    SceneManager::LoadSceneAsync("broken");
    EXPECT_THROW(step(), SceneError);
    EXPECT_EQ(scene().name(), "first");
    EXPECT_EQ(engine->loadInProgress(), nullptr);
    step();
    EXPECT_EQ(scene().name(), "first");
}

// A short clip decodes when it first plays: a load the player waits on decodes it on the worker
// (or in its slices) instead, while a repeatable (headless) load leaves it undecoded.
TEST_F(SceneLoads, APolledOrSlicedLoadDecodesItsClipsAndARepeatableOneLeavesThem) {
    std::ofstream(dir.path / "project.yaml") << "scenes:\n  - {name: first, file: a.yaml}\n"
                                                "  - {name: song, file: song.yaml}\n";
    std::ofstream(dir.path / "song.yaml")
        << "assets:\n  clips:\n    song: {file: " << LR_CONTENT_DIR << "/songs/cube.ogg}\n"
        << "    crash: {file: " << LR_CONTENT_DIR << "/songs/crash.ogg}\n"
        << "objects:\n  - name: Music\n    components: [{type: AudioSource, clip: song, playOnAwake: "
           "false}]\n"
        << "  - name: Crash\n    components: [{type: AudioSource, clip: crash, playOnAwake: false}]\n";
    for (LoadTiming timing : {LoadTiming::Polled, LoadTiming::Sliced, LoadTiming::Repeatable}) {
        SCOPED_TRACE(timingName(timing));
        engine = std::make_unique<Engine>(Project::load(dir.path));
        engine->loadNow(0);
        engine->setLoadTiming(timing);
        auto op = SceneManager::LoadSceneAsync("song");
        for (int i = 0; i < 5000 && !op->isDone; ++i) {
            step();
            if (!op->isDone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(op->isDone);
        const auto& clip = scene().find("/Crash")->getComponent<AudioSource>()->clip();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->isDecoded(), timing != LoadTiming::Repeatable);
        // A song streams from its file as it plays: no load decodes it.
        const auto& song = scene().find("/Music")->getComponent<AudioSource>()->clip();
        ASSERT_TRUE(song && song->streams());
        EXPECT_FALSE(song->isDecoded());
    }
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
