/*
 * Drives one scene through its frames and switches scenes between them. A frame takes its input
 * and time first, then runs app events, starts, fixed steps, updates, due invokes and routines,
 * late updates and deferred destroys, and only then finishes loads. Load requests made during a
 * frame are therefore just noted, and the running scene stays in place until that frame's end. An
 * immediate load and a background load are never pending together: asking for one gives up the
 * other. SceneManager forwards to the current engine through a file-level pointer.
 */
#include "platform/runtime/engine.h"

#include <algorithm>

#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"
#include "platform/core/service_error.h"
#include "platform/core/time.h"
#include "platform/physics/physics_scene.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/application.h"
#include "platform/runtime/turn_binding.h"
#include "platform/scene/operations.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/text_tables.h"
#include "platform/scene/type_info.h"

namespace lr {
namespace {
// The engine constructed last, until it is destroyed; SceneManager reaches the engine only through
// this.
Engine* gCurrent = nullptr;
constexpr int kMaxStartRounds = 8; // starts that make live behaviours of their own, a few deep
} // namespace

Engine::Engine(std::shared_ptr<Project> project) : project_(std::move(project)) {
    gCurrent = this;
    TextTables::setCurrent(project_ ? project_->texts() : nullptr);
}

// The scene goes first, while current() still returns this engine, so teardown code can still
// reach it. Giving up the background load afterwards also catches one requested during that
// teardown.
Engine::~Engine() {
    scene_.reset();
    giveUpBackgroundLoad();
    abandoned_.clear(); // the workers stop at their next report
    // A newer engine may have taken the place since; its pointer must survive this destructor.
    if (gCurrent == this) gCurrent = nullptr;
}

Engine* Engine::current() { return gCurrent; }

void Engine::setScene(std::unique_ptr<Scene> scene) {
    scene_.reset(); // leaving a scene destroys all of its objects first
    scene_ = std::move(scene);
    // Time left over from the old scene must not give the new one an extra fixed step.
    accumulator_ = 0;
    if (scene_ && onSceneLoaded) onSceneLoaded(*scene_);
}

// The new scene is built in full before setScene() drops the old one, so a failure to prepare or
// build leaves the current scene running. Both scenes are in memory for that moment.
void Engine::loadNow(int buildIndex) {
    if (!project_ || buildIndex < 0 || buildIndex >= project_->count())
        throw SceneError("no scene with build index " + std::to_string(buildIndex));
    auto prepared = project_->prepare(buildIndex);
    setScene(project_->build(*prepared, buildIndex));
}

int Engine::resolve(std::string_view name) const {
    int index = project_ ? project_->indexOf(name) : -1;
    if (index < 0) Log::warning("no scene named " + std::string(name) + " in the build's scene list");
    return index;
}

// Only notes the index for finishLoads(). A later valid request replaces an earlier one, while a
// bad index is logged and leaves any earlier request standing.
void Engine::requestLoad(int buildIndex) {
    if (!project_ || buildIndex < 0 || buildIndex >= project_->count()) {
        Log::warning("no scene with build index " + std::to_string(buildIndex) +
                     " in the build's scene list");
        return;
    }
    giveUpBackgroundLoad();
    pendingLoad_ = buildIndex;
}

void Engine::requestLoad(std::string_view name) {
    int index = resolve(name);
    if (index >= 0) requestLoad(index);
}

std::shared_ptr<AsyncOperation> Engine::requestLoadAsync(int buildIndex) {
    if (!project_ || buildIndex < 0 || buildIndex >= project_->count()) {
        Log::warning("no scene with build index " + std::to_string(buildIndex) +
                     " in the build's scene list");
        // The caller gets an operation that never finishes: progress stays 0 and buildIndex -1.
        return std::make_shared<AsyncOperation>();
    }
    // Asking again for the scene already on its way joins that load instead of starting it over.
    if (background_ && background_->index() == buildIndex) return background_->operation();
    giveUpBackgroundLoad();
    pendingLoad_.reset();
    background_ = std::make_unique<BackgroundLoad>(project_, buildIndex, loadTiming_);
    return background_->operation();
}

// Destroying a load waits for its worker, which would stall the frame. It is parked in abandoned_
// instead, and finishLoads() drops it once the worker has finished.
void Engine::giveUpBackgroundLoad() {
    if (!background_) return;
    background_->abandon();
    abandoned_.push_back(std::move(background_));
}

std::shared_ptr<AsyncOperation> Engine::requestLoadAsync(std::string_view name) {
    int index = resolve(name);
    if (index < 0) return std::make_shared<AsyncOperation>();
    return requestLoadAsync(index);
}

template <class F> void Engine::forEachLive(F&& step) {
    // A snapshot: behaviours made during the step wait for their start; destroys are deferred.
    std::vector<Behaviour*> list = scene_->behaviours();
    for (Behaviour* b : list)
        if (b->started() && b->isLive()) guarded(*b, step);
}

// Only a ServiceError is contained here; any other exception leaves frame().
template <class F> void Engine::guarded(Behaviour& b, F&& step) {
    // A system service that fails (a missing folder, an unreadable process list) costs the
    // player only what it would have done.
    try {
        step(b);
    } catch (const ServiceError& e) {
        Log::warning(b.gameObject().path() + ": " + e.what());
    }
}

// Each state is stored before its callbacks run, so a behaviour that asks Application from inside
// one reads the new value. The scripted calls come last and run before this frame's starts.
void Engine::deliverAppEvents(const InputFrame& input) {
    if (input.focus) {
        Application::setFocused(*input.focus);
        forEachLive([&](Behaviour& b) { b.OnApplicationFocus(*input.focus); });
    }
    if (input.background) {
        Application::setInBackground(*input.background);
        forEachLive([&](Behaviour& b) { b.OnApplicationPause(*input.background); });
    }
    if (input.reachable)
        Application::setReachability(*input.reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                      : NetworkReachability::NotReachable);
    if (input.battery) SystemInfo::setBatteryLevel(*input.battery);
    if (input.model) SystemInfo::setDeviceModel(*input.model);
    if (input.quit) Application::Quit();
    for (const OperationCall& call : input.calls) {
        try {
            callOperation(*scene_, call.path, call.operation, call.args);
        } catch (const ServiceError& e) {
            Log::warning(call.path + ": " + e.what());
        } catch (const CallError& e) {
            // Unlike a failing service, a call that cannot be made stops the run; the prefix tells
            // which source it came from.
            throw CallError(call.source.empty() ? e.what() : call.source + ": " + e.what());
        }
    }
}

// Each round takes the behaviours that became pending during the one before, so what a Start()
// creates can start in the same frame. Any still pending after the last round wait for the next
// frame.
void Engine::runStarts() {
    for (int round = 0; round < kMaxStartRounds; ++round) {
        std::vector<Behaviour*> starts = scene_->takePendingStarts();
        if (starts.empty()) return;
        for (Behaviour* b : starts) {
            if (!b->isLive()) {
                // Switched off by an earlier start of this round: it starts when it is back on.
                b->started_ = false;
                continue;
            }
            guarded(*b, [](Behaviour& s) { s.Start(); });
            // A behaviour that starts hears where the focus is now: the window's last focus event
            // came before it existed (a scene reload brings no new one).
            if (b->isLive())
                guarded(*b, [](Behaviour& s) { s.OnApplicationFocus(Application::isFocused()); });
        }
    }
}

// Turns a varying frame time into whole fixed steps and carries the rest over. With a fixed step
// of 0.02 s, a frame of 0.05 s runs two steps and leaves 0.01 s; a following frame of 0.01 s then
// runs one.
void Engine::runPhysics() {
    accumulator_ += Time::deltaTime();
    Time::setInFixedStep(true);
    // The small tolerance keeps float rounding from putting off a step that is due; the
    // accumulator can end just below zero because of it.
    while (accumulator_ >= Time::fixedDeltaTime - 1e-6f) {
        accumulator_ -= Time::fixedDeltaTime;
        forEachLive([](Behaviour& b) { b.FixedUpdate(); });
        if (auto* physics = scene_->findService<PhysicsScene>()) physics->step(Time::fixedDeltaTime);
    }
    Time::setInFixedStep(false);
}

void Engine::frame(float unscaledDt, const InputFrame& input) {
    ++frame_;
    Log::setFrame(frame_);
    Input::setFrame(withTurnBinding(input));
    Time::beginFrame(unscaledDt);
    if (scene_) {
        deliverAppEvents(input);
        runStarts();
        runPhysics();
        forEachLive([](Behaviour& b) { b.Update(); });
        scene_->runDueInvokes(Time::time());
        scene_->runDueRoutines(Time::time(), Time::frameCount());
        forEachLive([](Behaviour& b) { b.LateUpdate(); });
        scene_->applyDestroys();
    }
    // Comes after the destroys, outside any behaviour's call, so replacing the scene cannot pull
    // an object out from under running code. A new scene gets its first starts and updates in the
    // next frame.
    finishLoads();
    AudioBackend::current().update(Time::unscaledDeltaTime());
    if (onEndOfFrame) onEndOfFrame();
    if (PrefStore::instance().isOpen()) PrefStore::instance().commit();
}

void Engine::finishLoads() {
    std::erase_if(abandoned_, [](const auto& load) { return load->workerFinished(); });
    // A scene that fails to load ends the run with its one message (file, line, what is
    // wrong), which the runner or the player reports; the scene that asked stays the engine's.
    if (pendingLoad_) {
        int index = *pendingLoad_;
        // Cleared before loading: a load that throws is not tried again, and a request made while
        // the scenes change over is kept for the next frame's end.
        pendingLoad_.reset();
        loadNow(index);
        return;
    }
    if (!background_) return;
    std::unique_ptr<Scene> next;
    try {
        next = background_->advance();
    } catch (...) {
        background_.reset(); // its worker is done: it gave the error
        throw;
    }
    if (!next) return;
    // Dropped before setScene(), so a background load requested during the switch is not thrown
    // away with this one.
    background_.reset();
    setScene(std::move(next));
}

void SceneManager::LoadScene(int buildIndex) {
    if (Engine* e = Engine::current()) e->requestLoad(buildIndex);
}
void SceneManager::LoadScene(std::string_view name) {
    if (Engine* e = Engine::current()) e->requestLoad(name);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (Engine* e = Engine::current()) return e->requestLoadAsync(buildIndex);
    return std::make_shared<AsyncOperation>();
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (Engine* e = Engine::current()) return e->requestLoadAsync(name);
    return std::make_shared<AsyncOperation>();
}
float SceneManager::loadProgress() {
    Engine* e = Engine::current();
    auto op = e ? e->loadInProgress() : nullptr;
    // -1 means no load is in progress, which sets it apart from a load still at 0.
    return op ? op->progress : -1;
}
Scene* SceneManager::GetActiveScene() {
    Engine* e = Engine::current();
    return e ? e->scene() : nullptr;
}
int SceneManager::sceneCountInBuildSettings() {
    Engine* e = Engine::current();
    return e && e->project() ? e->project()->count() : 0;
}

} // namespace lr
