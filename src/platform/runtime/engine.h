#pragma once
// The frame loop. One frame is one tick of the game, always the same length whatever the display
// does (the drivers decide when ticks run: tick_loop.h). In this order (components rely on it):
//   1. input for the frame; focus and background notifications go to their handlers
//   2. clocks: unscaled frame time (capped at 1/3 s) and frame time = unscaled x time scale
//   3. start steps of behaviours that became live since the last frame, each followed by the
//      focus handler with the application's current focus
//   4. physics: scaled time fills an accumulator; per fixed step of 0.02 s the physics steps of
//      the behaviours, the simulation step, then trigger and contact handlers (none at time scale 0)
//   5. frame steps
//   6. named invokes and timed routines that are due on game time
//   7. late frame steps
//   8. destroys take effect; a background load builds its next slice of objects; a requested
//      scene load, or a background one now complete, replaces the scene (its starts run next frame)
//   9. audio clocks advance; the preference store commits what changed
// Within a step behaviours run in scene order, so runs are repeatable.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/runtime/background_load.h"
#include "platform/scene/project.h"
#include "platform/scene/scene.h"

namespace lr {

class Engine {
  public:
    explicit Engine(std::shared_ptr<Project> project = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game's components talk to (there is one at a time).
    static Engine* current();

    Project* project() const { return project_.get(); }
    Scene* scene() const { return scene_.get(); }
    // Replaces the scene at once (tests build scenes in code; the runner loads the first one).
    void setScene(std::unique_ptr<Scene> scene);
    void loadNow(int buildIndex);

    // Asked for by components; the switch happens at the end of a frame: for requestLoad the
    // frame of the request, for a background load the frame its last object is built in.
    // The latest request wins: one for another scene gives up the load under way (its operation
    // is never done), while a background request for the scene already loading in the
    // background returns that load's operation.
    void requestLoad(int buildIndex);
    void requestLoad(std::string_view name);
    std::shared_ptr<AsyncOperation> requestLoadAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> requestLoadAsync(std::string_view name);

    // The background load on its way, if any (a loading view shows its progress).
    std::shared_ptr<const AsyncOperation> loadInProgress() const {
        return background_ ? background_->operation() : nullptr;
    }
    // Repeatable unless set: the interactive player polls its loads instead.
    void setLoadTiming(LoadTiming timing) { loadTiming_ = timing; }
    LoadTiming loadTiming() const { return loadTiming_; }

    void frame(float unscaledDt, const InputFrame& input);
    long frameNumber() const { return frame_; }

    // Called after each scene change (the runner re-resolves its watches).
    std::function<void(Scene&)> onSceneLoaded;
    // Called at step 9, after the frame's work (the desktop player draws here).
    std::function<void()> onEndOfFrame;

  private:
    void deliverAppEvents(const InputFrame& input);
    void runStarts();
    void runPhysics();
    template <class F> void forEachLive(F&& step);
    template <class F> void guarded(Behaviour& b, F&& step);
    void finishLoads();
    int resolve(std::string_view name) const;

    std::shared_ptr<Project> project_;
    std::unique_ptr<Scene> scene_;
    long frame_ = 0;
    float accumulator_ = 0;

    void giveUpBackgroundLoad();

    LoadTiming loadTiming_ = LoadTiming::Repeatable;
    std::optional<int> pendingLoad_; // a load at the end of this frame
    std::unique_ptr<BackgroundLoad> background_;
    // Loads given up whose workers have yet to stop: dropped once they have, so no frame waits.
    std::vector<std::unique_ptr<BackgroundLoad>> abandoned_;
};

// Scene changes as components ask for them: by build index or name, now or in the background.
// They go to the engine of the running frame loop.
struct SceneManager {
    static void LoadScene(int buildIndex);
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene* GetActiveScene();
    // The background load on its way: its progress 0..1, and -1 when none is.
    static float loadProgress();
    static int sceneCountInBuildSettings();
};

} // namespace lr
