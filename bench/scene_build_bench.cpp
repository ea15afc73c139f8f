// A 2,000-object scene built from its parsed file, and torn down: the two halves of a load that
// are not parsing. A tenth of the objects carry a rigid body, so teardown has bodies to drop.
// Beside them, the slice of objects a background load builds at one frame's end.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/background_load.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"

namespace lr {
namespace {

std::filesystem::path writeScene(int objects) {
    std::string yaml = "name: big\nassets:\n  materials:\n    stone: {color: [0.5, 0.5, 0.6, 1]}\nobjects:\n";
    for (int i = 0; i < objects; ++i) {
        yaml += "  - name: Cube" + std::to_string(i) +
                "\n    primitive: cube\n    material: stone\n    position: [" + std::to_string(i % 40) +
                ", 0, " + std::to_string(i / 40) + "]\n";
        if (i % 10 == 0)
            yaml += "    tag: Wall\n    components:\n      - {type: Rigidbody, isKinematic: true}\n";
    }
    auto file =
        std::filesystem::temp_directory_path() / ("linerunner-bench-" + std::to_string(objects) + ".yaml");
    std::ofstream(file) << yaml;
    return file;
}

void BM_BuildScene(benchmark::State& state) {
    auto prepared = prepareScene(writeScene(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto scene = buildScene(*prepared, "big", 0);
        benchmark::DoNotOptimize(scene->objectCount());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

void BM_TeardownScene(benchmark::State& state) {
    auto prepared = prepareScene(writeScene(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = buildScene(*prepared, "big", 0);
        state.ResumeTiming();
        scene.reset();
    }
}

// One frame's slice, the first of the file, on a build that has just begun.
void BM_BuildSlice(benchmark::State& state) {
    std::shared_ptr<const PreparedScene> prepared =
        prepareScene(writeScene(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        auto build = std::make_unique<SceneBuild>(prepared, "big", 0);
        state.ResumeTiming();
        build->step(BackgroundLoad::kObjectsPerFrame);
        state.PauseTiming();
        build.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BuildScene)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSlice)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TeardownScene)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lr
