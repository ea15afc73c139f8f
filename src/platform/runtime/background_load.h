#pragma once
// A scene load in the background. A worker thread prepares the file (parses it, reads its
// assets), or, where there is one thread, the frames' ends do it a slice at a time; then, at the
// end of each frame, a slice of its objects is built on the main thread; once every object is
// built, the references are resolved, the objects switched on and the scene handed to the
// engine, which switches to it at that frame's end.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <future>
#include <memory>

#include "platform/scene/project.h"
#include "platform/scene/scene_loader.h"

namespace lr {

// The progress of a background scene load, as the scenes read it: it changes only at the end of
// a frame, never goes down, and is 1 from the switch on.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    int buildIndex = -1; // the scene being loaded
};

// How a background load meets the frame loop.
enum class LoadTiming {
    // The worker's result is taken at the end of the frame after the request's, waited for if
    // need be, so a run switches on the same frame and reads the same progress every time
    // (the runner, tests, fixed-frame runs of the player).
    Repeatable,
    // The worker is only looked at, at each frame's end, and its progress shows as it comes: no
    // frame waits for it (the interactive player).
    Polled,
    // No worker: each frame's end prepares as much as fits kSliceBudget, the parse first (one
    // slice), then the assets one at a time, decoded as for a polled load (the interactive
    // player in the browser, which has one thread).
    Sliced,
};

class BackgroundLoad {
  public:
    // Objects built at each frame's end: a count, so the switch frame is the same on any machine.
    // A bundled level's object costs 1.1 to 2.4 us to build here, so a slice is a few tenths of
    // a millisecond, and a few milliseconds on a slow phone.
    static constexpr std::size_t kObjectsPerFrame = 100;
    // The share of the progress that is the worker's, building having the rest: preparing a
    // bundled level (parse, clip headers) takes three to five times as long as building it.
    static constexpr float kWorkerShare = 0.75f;
    // Of the worker's share, the part that is preparing when it also decodes the assets: a
    // level's song takes several times as long to decode as its file does to prepare.
    static constexpr float kPrepareShareWhenDecoding = 0.25f;
    // A sliced load's share of a frame: past it no further asset is taken up at that frame's end.
    static constexpr std::chrono::milliseconds kSliceBudget{4};

    BackgroundLoad(std::shared_ptr<const Project> project, int index, LoadTiming timing);
    // Stops the worker at its next report; waits for it only if it has not finished.
    ~BackgroundLoad();
    BackgroundLoad(const BackgroundLoad&) = delete;
    BackgroundLoad& operator=(const BackgroundLoad&) = delete;

    int index() const { return index_; }
    const std::shared_ptr<AsyncOperation>& operation() const { return op_; }

    // This frame's end's share of the work: the complete scene once it is done, else null.
    // Throws the file's SceneError.
    std::unique_ptr<Scene> advance();
    // Gives the load up: the worker stops at its next report.
    void abandon() { shared_->cancelled = true; }
    // Whether the worker is done, so dropping the load waits for nothing.
    bool workerFinished() const;

  private:
    struct Shared {
        std::atomic<float> prepared{0}; // the worker's progress, 0..1
        std::atomic<bool> cancelled{false};
    };

    void show(float progress);
    // A sliced load's work at this frame's end; true once the file is prepared and its assets warm.
    bool prepareSlice();

    std::shared_ptr<const Project> project_;
    int index_;
    LoadTiming timing_;
    std::shared_ptr<AsyncOperation> op_;
    std::shared_ptr<Shared> shared_;
    std::future<std::shared_ptr<PreparedScene>> worker_;
    std::shared_ptr<PreparedScene> sliced_; // a sliced load's file, once parsed
    std::size_t nextAsset_ = 0;             // and the next of its assets to warm
    int frameEnds_ = 0;
    std::unique_ptr<SceneBuild> build_;
};

} // namespace lr
