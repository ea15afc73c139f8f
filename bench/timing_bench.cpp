// The timing path of a drawn frame, headless. EventToTick: a press put into the tick loop with
// its time, the ticks a 144 Hz display frame runs, and the engine tick whose line reads it;
// counters: the processing time from the press going in to the behaviour that sees it
// (event_to_seen_us) and how many ticks after the press's own it was seen (ticks_late: 0 when
// every press lands in the tick that holds it). Interpolation: keeping the poses of N meshes
// before the last tick and building the draw list between the last two ticks, beside the same
// draw list built without blending, so the cost of interpolating is the difference.
// LR_BENCH_SHORT=1 runs small sizes (CI).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/frame_builder.h"
#include "platform/render/interpolation.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/process_state.h"
#include "platform/runtime/tick_loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_builder.h"

namespace lr {
namespace {

bool shortMode() { return std::getenv("LR_BENCH_SHORT") != nullptr; }

using Clock = std::chrono::steady_clock;

// Notes when a press reaches a behaviour's frame step.
class PressWatch : public Behaviour {
    LR_COMPONENT(PressWatch, Behaviour)
  public:
    static inline long seenTick = 0;
    static inline Clock::time_point seenAt{};
    void Update() override {
        if (Input::GetMouseButtonDown(0)) seenTick = Time::frameCount(), seenAt = Clock::now();
    }
};
LR_DEFINE_COMPONENT(PressWatch)
void PressWatch::describe(TypeBuilder<PressWatch>&) {}

std::string meshes(int count) {
    std::string yaml =
        "name: meshes\nobjects:\n  - {name: Camera, tag: MainCamera, components: [{type: Camera}]}\n";
    for (int i = 0; i < count; ++i)
        yaml += "  - {name: M" + std::to_string(i) + ", position: [" + std::to_string(i % 100) + ", 0, " +
                std::to_string(i / 100) + "], primitive: cube}\n";
    return yaml;
}

void EventToTick(benchmark::State& state) {
    ProcessState::reset(1);
    Engine engine;
    engine.setScene(
        loadSceneText("name: watch\nobjects:\n  - {name: W, components: [{type: PressWatch}]}\n"));
    TickLoop ticks;
    InputFrame press;
    press.pointerDown = true;
    const double frame = 1.0 / 144;
    double now = 0, late = 0, seenUs = 0;
    long presses = 0;
    for (auto _ : state) {
        now += frame;
        // A press made a third of a display frame ago.
        const double madeAt = now - frame / 3;
        const auto in = Clock::now();
        ticks.add(madeAt, press);
        PressWatch::seenTick = 0;
        for (int due = ticks.due(now, 1.0 / 3); due > 0; --due)
            engine.frame(static_cast<float>(ticks.tick()), ticks.next());
        // A press waits for the end of its tick's span; the frames until then run no tick.
        while (PressWatch::seenTick == 0) {
            now += frame;
            for (int due = ticks.due(now, 1.0 / 3); due > 0; --due)
                engine.frame(static_cast<float>(ticks.tick()), ticks.next());
        }
        seenUs += std::chrono::duration<double, std::micro>(PressWatch::seenAt - in).count();
        late += static_cast<double>(PressWatch::seenTick - ticks.tickAt(madeAt));
        ++presses;
        // The next press in a tick of its own.
        now += ticks.tick();
    }
    state.counters["event_to_seen_us"] = seenUs / static_cast<double>(presses);
    state.counters["ticks_late"] = late / static_cast<double>(presses);
}
BENCHMARK(EventToTick);

void Interpolation(benchmark::State& state) {
    ProcessState::reset(1);
    const int count = static_cast<int>(state.range(0));
    const bool blended = state.range(1) != 0;
    Engine engine;
    engine.setScene(loadSceneText(meshes(count)));
    const Scene& scene = *engine.scene();
    PoseHistory poses;
    poses.setBlend(0.5f);
    std::size_t drawn = 0;
    for (auto _ : state) {
        if (blended) poses.keep(scene);
        DrawList list = buildDrawList(scene, 1280, 720, 5, blended ? &poses : nullptr);
        drawn += list.meshes.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["meshes"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
}
BENCHMARK(Interpolation)
    ->ArgsProduct({shortMode() ? std::vector<long>{100} : std::vector<long>{1000, 10000}, {0, 1}})
    ->ArgNames({"meshes", "blended"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace lr
