// Building a scene a slice at a time, and preparing one with its progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/prefs/temp_folder.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_builder.h"

namespace lr::test {

// Points at another object, so a build has references to resolve; notes where it points each
// time it goes live.
class LivePointer : public Component {
    LR_COMPONENT(LivePointer, Component)
  public:
    static inline std::vector<std::string> wentLive;
    Ref<GameObject> target;
    void onLiveChanged(bool live) override {
        if (live) wentLive.push_back(target ? target->path() : "null");
    }
};
LR_DEFINE_COMPONENT(LivePointer)
void LivePointer::describe(TypeBuilder<LivePointer>& t) { t.field("target", &LivePointer::target); }

namespace {

// Nested objects, some switched off, with tags and references forwards and backwards.
std::string nestedScene() {
    std::string yaml = "name: nested\nobjects:\n";
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i);
        yaml += "  - name: R" + n + "\n    tag: T" + std::to_string(i % 3) + "\n" +
                (i % 4 == 0 ? "    active: false\n" : "") +
                "    components: [{type: LivePointer, target: /R" + std::to_string((i + 5) % 12) + "/C1}]\n" +
                "    children:\n      - {name: C0, active: " + (i % 2 ? "true" : "false") +
                "}\n      - name: C1\n        children: [{name: D}, {name: E}]\n";
    }
    return yaml;
}

// Every object in the order it was made, with what the file set on it.
std::vector<std::string> dump(const Scene& scene) {
    std::vector<const GameObject*> all;
    std::vector<const GameObject*> open(scene.roots().begin(), scene.roots().end());
    while (!open.empty()) {
        const GameObject* o = open.back();
        open.pop_back();
        all.push_back(o);
        open.insert(open.end(), o->children().begin(), o->children().end());
    }
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->id() < b->id(); });
    std::vector<std::string> out;
    for (const GameObject* o : all) {
        std::string line = o->path() + " " + o->tag() + (o->activeSelf() ? " on" : " off");
        if (auto* p = o->getComponent<LivePointer>())
            line += " -> " + (p->target ? p->target->path() : "null");
        out.push_back(line);
    }
    return out;
}

std::shared_ptr<PreparedScene> prepareNested() {
    TempFolder dir;
    std::ofstream(dir.path / "nested.yaml") << nestedScene();
    return prepareScene(dir.path / "nested.yaml");
}

} // namespace

TEST(SceneBuild, ASliceAtATimeMakesWhatAWholeBuildMakesInTheSameOrder) {
    auto prepared = prepareNested();
    const std::vector<std::string> whole = dump(*buildScene(*prepared, "", 0));
    ASSERT_EQ(whole.size(), 60u);
    ASSERT_EQ(objectCount(*prepared), 60u);

    SceneBuild build(prepared, "", 0);
    int slices = 1;
    while (!build.step(7)) {
        ++slices;
        EXPECT_EQ(build.built(), static_cast<std::size_t>(7 * (slices - 1)));
    }
    EXPECT_EQ(slices, 9);
    EXPECT_EQ(build.built(), build.total());
    std::unique_ptr<Scene> sliced = build.finish();
    EXPECT_EQ(sliced->name(), "nested");
    EXPECT_EQ(dump(*sliced), whole);
}

TEST(SceneBuild, NothingGoesLiveBeforeTheFinishAndThenWithItsReferencesInPlace) {
    SceneBuild build(prepareNested(), "half", 3);
    LivePointer::wentLive.clear();
    build.step(30);
    EXPECT_TRUE(LivePointer::wentLive.empty());
    build.step(100);
    EXPECT_TRUE(LivePointer::wentLive.empty());
    std::unique_ptr<Scene> done = build.finish();
    // R0, R4 and R8 are off; the others went live pointing where the file says.
    const std::vector<std::string> live{"/R6/C1", "/R7/C1", "/R8/C1", "/R10/C1", "/R11/C1",
                                        "/R0/C1", "/R2/C1", "/R3/C1", "/R4/C1"};
    EXPECT_EQ(LivePointer::wentLive, live);
    EXPECT_EQ(done->buildIndex(), 3);
    EXPECT_EQ(done->name(), "half");
}

TEST(PrepareScene, ReportsRisingProgressToOneAndStopsWhenTheReportThrows) {
    TempFolder dir;
    std::string yaml = "assets:\n  clips:\n";
    for (int i = 0; i < 4; ++i)
        yaml += "    c" + std::to_string(i) + ": {silent: 1}\n";
    yaml += "objects:\n";
    for (int i = 0; i < 2000; ++i) // about 70 KiB: several reports from the parse
        yaml += "  - {name: Object" + std::to_string(i) + ", position: [1, 2, 3]}\n";
    std::ofstream(dir.path / "big.yaml") << yaml;

    std::vector<float> seen;
    auto prepared = prepareScene(dir.path / "big.yaml", [&](float p) { seen.push_back(p); });
    ASSERT_GE(seen.size(), 8u); // four from the parse, one an asset, one at the end
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.front(), 0.0f);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(objectCount(*prepared), 2000u);

    struct Stop {};
    int reports = 0;
    EXPECT_THROW(prepareScene(dir.path / "big.yaml",
                              [&](float) {
                                  if (++reports == 2) throw Stop{};
                              }),
                 Stop);
    EXPECT_EQ(reports, 2);
}

} // namespace lr::test
