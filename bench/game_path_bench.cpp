// The game's own path: a classic `Control` line laying its tail over a large floor, driven like a
// player (a tap every 30 frames) through the real frame loop: ground ray, contact with the floor,
// trigger dispatch to the line, one tail block a frame. Beside it, the same work on a plain
// Bullet discrete world, in the same run, so the ratio is printed rather than remembered.
//
// Counters (times in microseconds a frame): p50, p99, worst and mean frame in this thread's CPU
// time, and the worst in wall time (max_wall: on a shared machine it is often another process's
// turn on the core); heap bytes per tail block; the time the level takes to leave (teardown_ms);
// the same with a bullet_ prefix; bullet_x is Bullet's mean over ours.
// LR_BENCH_SHORT=1 runs small sizes (CI).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/process_state.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"

namespace lr {
namespace {

bool shortMode() { return std::getenv("LR_BENCH_SHORT") != nullptr; }

constexpr int kTapEvery = 30;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFixed = 0.02f;
constexpr float kSpeed = 10.0f;

using Clock = std::chrono::steady_clock;

// Bytes in use from malloc's heap and from its mmapped chunks (a large table that malloc maps on
// its own still counts), less the object pools' free slots: an earlier run's freed objects leave
// slots that the next run fills, which would otherwise read as costing nothing.
std::size_t heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd - object_pool::idleBytes();
}

double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Times one frame: CPU time into `cpu`, and the worst wall time so far into `wallWorst`.
template <class F> void timeFrame(F&& frame, std::vector<double>& cpu, double& wallWorst) {
    auto t0 = Clock::now();
    double c0 = threadCpuMicros();
    frame();
    cpu.push_back(threadCpuMicros() - c0);
    wallWorst = std::max(wallWorst, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
}

struct FrameStats {
    double p50 = 0, p99 = 0, worst = 0, mean = 0, worstWall = 0, bytesPerBlock = 0, teardownMs = 0;
};

FrameStats summarise(std::vector<double> us, double worstWall, std::size_t heapBytes, std::size_t blocks) {
    FrameStats s;
    s.worstWall = worstWall;
    if (us.empty()) return s;
    double total = 0;
    for (double t : us)
        total += t;
    s.mean = total / static_cast<double>(us.size());
    auto at = [&](double q) {
        auto k = static_cast<std::size_t>(q * static_cast<double>(us.size() - 1));
        std::nth_element(us.begin(), us.begin() + static_cast<std::ptrdiff_t>(k), us.end());
        return us[k];
    };
    s.p50 = at(0.50);
    s.p99 = at(0.99);
    s.worst = *std::max_element(us.begin(), us.end());
    s.bytesPerBlock = blocks ? static_cast<double>(heapBytes) / static_cast<double>(blocks) : 0;
    return s;
}

// The line runs diagonally (+x, then +z, turn by turn): four floors (a scale is at most 10^4)
// cover the longest run.
std::string classicCourse() {
    return R"(name: gamepath
assets:
  materials:
    line: {color: [1, 0, 0, 1]}
  clips: {song: {silent: 3600}}
objects:
  - {name: Floor1, primitive: cube, position: [2450, -0.5, 2450], scale: [5100, 1, 5100]}
  - {name: Floor2, primitive: cube, position: [7550, -0.5, 2450], scale: [5100, 1, 5100]}
  - {name: Floor3, primitive: cube, position: [2450, -0.5, 7550], scale: [5100, 1, 5100]}
  - {name: Floor4, primitive: cube, position: [7550, -0.5, 7550], scale: [5100, 1, 5100]}
  - name: Song
    components: [{type: AudioSource, clip: song, playOnAwake: false}]
  - {name: Music, active: false}
  - {name: DeathSound, active: false}
  - {name: DeathGui, active: false}
  - {name: FinishGui, active: false}
  - name: Line
    tag: Player
    position: [0, 0.5, 0]
    primitive: cube
    material: line
    components:
      - {type: Rigidbody, useGravity: false, freezeRotation: true}
      - {type: Control, Actor: /Line, mat: line, song: /Song, music: /Music, deathsound: /DeathSound,
         deathgui: /DeathGui, Finishgui: /FinishGui, cubeanim: /Line/Glow}
    children:
      - name: Glow
        components:
          - {type: Animator, states: ["in scale 0=1,1,1", "out scale 0=2,2,2"]}
  - name: Energy
    components: [{type: cubefirst}, {type: cubebar}]
)";
}

InputFrame inputFor(int frame) {
    InputFrame in;
    in.pointerDown = frame % kTapEvery == 0;
    return in;
}

FrameStats runEngine(int frames) {
    ProcessState::reset(1);
    ProcessState::prefs().openInMemory();
    Log::setSink({});
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(frames));
    double worstWall = 0;
    FrameStats stats;
    {
        Engine engine;
        engine.setScene(loadSceneText(classicCourse()));
        engine.frame(kFrame, {}); // the start steps
        std::size_t objects0 = engine.scene()->objectCount();
        std::size_t heap0 = heapInUse();
        for (int f = 0; f < frames; ++f) {
            InputFrame in = inputFor(f);
            timeFrame([&] { engine.frame(kFrame, in); }, us, worstWall);
        }
        std::size_t blocks = engine.scene()->objectCount() - objects0;
        std::size_t heap = heapInUse();
        stats = summarise(std::move(us), worstWall, heap > heap0 ? heap - heap0 : 0, blocks);
        auto t0 = Clock::now();
        engine.setScene(nullptr); // leaving the level: the whole tail goes
        stats.teardownMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    ProcessState::prefs().close();
    Log::resetSink();
    return stats;
}

// The same work written straight against Bullet: a body without gravity carried along by the
// frame, a ray down to the floor, a no-response box laid at the head every frame, fixed steps,
// and the trigger overlaps read from the manifolds as a Bullet game would.
struct PlainBullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape unit{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape floorShape{btVector3(5100, 0.5f, 5100)};
    btCollisionObject floor;
    btDefaultMotionState headMotion;
    std::unique_ptr<btRigidBody> head;
    std::vector<std::unique_ptr<btCollisionObject>> tail;
    float accumulator = 0;
    int loopCount = 0;
    std::size_t overlaps = 0;

    PlainBullet() {
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(5000, -0.5f, 5000)));
        world.addCollisionObject(&floor, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        headMotion.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)));
        btVector3 inertia;
        unit.calculateLocalInertia(1, inertia);
        head = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1, &headMotion, &unit, inertia));
        head->setAngularFactor(0);
        head->setFlags(BT_DISABLE_WORLD_GRAVITY);
        head->setGravity(btVector3(0, 0, 0));
        head->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(head.get());
    }
    ~PlainBullet() {
        for (auto& t : tail)
            world.removeCollisionObject(t.get());
        world.removeRigidBody(head.get());
        world.removeCollisionObject(&floor);
    }

    void frame(bool tap) {
        btTransform xf = head->getWorldTransform();
        btVector3 at = xf.getOrigin();
        btCollisionWorld::ClosestRayResultCallback ray(at, at - btVector3(0, 0.6f, 0));
        world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
        bool grounded = ray.hasHit();
        float yaw = loopCount == 1 ? SIMD_HALF_PI : 0.0f;
        btVector3 forward = btVector3(0, 0, 1).rotate(btVector3(0, 1, 0), yaw);
        xf.setOrigin(at + forward * kSpeed * kFrame);
        xf.setRotation(btQuaternion(btVector3(0, 1, 0), yaw));
        head->setWorldTransform(xf);
        head->setLinearVelocity(btVector3(0, 0, 0));
        if (grounded) {
            auto cube = std::make_unique<btCollisionObject>();
            cube->setCollisionShape(&unit);
            cube->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
            cube->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(cube.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            tail.push_back(std::move(cube));
            if (tap) loopCount = loopCount == 1 ? 2 : 1;
        }
        for (accumulator += kFrame; accumulator >= kFixed - 1e-6f; accumulator -= kFixed) {
            world.stepSimulation(kFixed, 0, kFixed);
            for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
                overlaps +=
                    static_cast<std::size_t>(dispatcher.getManifoldByIndexInternal(i)->getNumContacts());
        }
    }
};

FrameStats runBullet(int frames) {
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(frames));
    double worstWall = 0;
    FrameStats stats;
    {
        PlainBullet w;
        w.tail.reserve(static_cast<std::size_t>(frames));
        std::size_t heap0 = heapInUse();
        for (int f = 0; f < frames; ++f) {
            bool tap = f % kTapEvery == 0;
            timeFrame([&] { w.frame(tap); }, us, worstWall);
        }
        std::size_t heap = heapInUse();
        benchmark::DoNotOptimize(w.overlaps);
        stats = summarise(std::move(us), worstWall, heap > heap0 ? heap - heap0 : 0, w.tail.size());
    }
    return stats;
}

void BM_GamePath(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    FrameStats ours, bullet;
    for (auto _ : state) {
        ours = runEngine(frames);
        bullet = runBullet(frames);
    }
    state.counters["p50_us"] = ours.p50;
    state.counters["p99_us"] = ours.p99;
    state.counters["max_us"] = ours.worst;
    state.counters["max_wall_us"] = ours.worstWall;
    state.counters["mean_us"] = ours.mean;
    state.counters["B_per_block"] = ours.bytesPerBlock;
    state.counters["teardown_ms"] = ours.teardownMs;
    state.counters["bullet_p99_us"] = bullet.p99;
    state.counters["bullet_max_us"] = bullet.worst;
    state.counters["bullet_max_wall_us"] = bullet.worstWall;
    state.counters["bullet_mean_us"] = bullet.mean;
    state.counters["bullet_B_per_block"] = bullet.bytesPerBlock;
    state.counters["bullet_x"] = ours.mean > 0 ? bullet.mean / ours.mean : 0;
}

const bool kRegistered = [] {
    auto* b =
        benchmark::RegisterBenchmark("GamePath", BM_GamePath)->Unit(benchmark::kMillisecond)->Iterations(1);
    if (shortMode())
        b->Arg(1000)->Arg(5000);
    else
        b->Arg(1000)->Arg(10000)->Arg(100000);
    return true;
}();

} // namespace
} // namespace lr
