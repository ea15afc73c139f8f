// Frame cost as static cubes pile up, and the classic three-minute workload: a body moving at
// 10 units a second that lays a static trigger cube at its own position every frame.
// LR_BENCH_SHORT=1 runs small sizes (CI).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/primitives.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/process_state.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace lr {
namespace {

bool shortMode() { return std::getenv("LR_BENCH_SHORT") != nullptr; }

struct World {
    Engine engine;
    GameObject* line = nullptr;
    World() {
        ProcessState::reset(1);
        ProcessState::prefs().openInMemory();
        engine.setScene(std::make_unique<Scene>("bench", 0));
        line = &scene().createObject("Line");
        addPrimitiveCube(*line);
        line->addComponent<Rigidbody>().setUseGravity(false);
    }
    Scene& scene() { return *engine.scene(); }
    void layTrigger(Vector3 at) {
        GameObject& c = scene().createObject("Tail");
        addPrimitiveCube(c);
        c.getComponent<BoxCollider>()->setIsTrigger(true);
        c.transform().setPosition(at);
    }
    void frame() {
        line->transform().translate({0, 0, 10.0f / 60.0f});
        engine.frame(1.0f / 60.0f, {});
    }
};

// N static trigger cubes laid along a course behind the body; the body runs ahead of them.
void BM_FrameWithStaticTriggers(benchmark::State& state) {
    World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        w.layTrigger({static_cast<float>(i % 50) * 2 - 50, 0, -static_cast<float>(i / 50) * 2});
    w.frame();
    for (auto _ : state)
        w.frame();
    state.counters["statics"] = n;
}

void BM_ClassicWorkload(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    for (auto _ : state) {
        World w;
        for (int f = 0; f < frames; ++f) {
            w.layTrigger(w.line->transform().position());
            w.frame();
        }
        benchmark::DoNotOptimize(w.scene().objectCount());
    }
    state.counters["frames"] = frames;
}

const bool kRegistered = [] {
    auto* statics = benchmark::RegisterBenchmark("FrameWithStaticTriggers", BM_FrameWithStaticTriggers);
    if (shortMode())
        statics->Arg(1000)->Arg(5000);
    else
        statics->Arg(1000)->Arg(10000)->Arg(50000);
    benchmark::RegisterBenchmark("ClassicWorkload", BM_ClassicWorkload)
        ->Arg(shortMode() ? 1800 : 10800)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(shortMode() ? 1 : 3);
    return true;
}();

} // namespace
} // namespace lr
