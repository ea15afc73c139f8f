// Loading a scene file of 2,000 objects: parse plus build.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"

namespace lr {
namespace {

// Lays the cubes out in rows of 40 along x, with z counting the rows: object 85 stands at (5, 0,
// 2).
std::string sceneOf(int objects) {
    std::string yaml = "name: big\nassets:\n  materials:\n    stone: {color: [0.5, 0.5, 0.6, 1]}\nobjects:\n";
    for (int i = 0; i < objects; ++i) {
        yaml += "  - name: Cube" + std::to_string(i) +
                "\n    primitive: cube\n    material: stone\n    position: [" + std::to_string(i % 40) +
                ", 0, " + std::to_string(i / 40) + "]\n";
        // Index 0 counts too, so 2,000 objects carry 200 rigid bodies.
        if (i % 10 == 0)
            yaml += "    tag: Wall\n    components:\n      - {type: Rigidbody, isKinematic: true}\n";
    }
    return yaml;
}

void BM_LoadScene(benchmark::State& state) {
    // Made once before the loop, so putting the text together is not timed.
    std::string yaml = sceneOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The scene goes out of scope inside the timed loop, so each pass also pays for its
        // teardown.
        auto scene = loadSceneText(yaml);
        benchmark::DoNotOptimize(scene->objectCount());
    }
}
BENCHMARK(BM_LoadScene)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lr
