#include "platform/runtime/background_load.h"

#include <algorithm>
#include <chrono>

#include "platform/scene/scene.h"

namespace lr {
namespace {
// Thrown from the worker's progress report once its load is given up.
struct Abandoned {};

// Where there are no threads (the browser build), the preparing runs when its result is first
// taken, at a frame's end, and counts as ready from the start.
#ifdef __EMSCRIPTEN__
constexpr auto kWorkerLaunch = std::launch::deferred;
#else
constexpr auto kWorkerLaunch = std::launch::async;
#endif

bool ready(const std::future<std::shared_ptr<PreparedScene>>& f) {
    return f.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}
} // namespace

BackgroundLoad::BackgroundLoad(std::shared_ptr<const Project> project, int index, LoadTiming timing)
    : project_(std::move(project)), index_(index), timing_(timing), op_(std::make_shared<AsyncOperation>()),
      shared_(std::make_shared<Shared>()) {
    op_->buildIndex = index;
    // A player waits on what a load has not decoded (a song decodes when it first plays), so for
    // a polled load the worker decodes the assets too: preparing is then the first part of its
    // work, decoding the rest.
    const bool decode = timing == LoadTiming::Polled;
    if (timing == LoadTiming::Sliced) return;
    worker_ = std::async(kWorkerLaunch, [project = project_, index, shared = shared_, decode] {
        auto report = [&shared](float from, float share) {
            return [&shared, from, share](float done) {
                if (shared->cancelled) throw Abandoned{};
                shared->prepared = from + share * done;
            };
        };
        auto prepared = project->prepare(index, report(0, decode ? kPrepareShareWhenDecoding : 1));
        if (decode) warmAssets(*prepared, report(kPrepareShareWhenDecoding, 1 - kPrepareShareWhenDecoding));
        return prepared;
    });
}

BackgroundLoad::~BackgroundLoad() {
    abandon();
    build_.reset(); // the half-built scene goes before anything it was built from
}

bool BackgroundLoad::workerFinished() const { return !worker_.valid() || ready(worker_); }

void BackgroundLoad::show(float progress) {
    op_->progress = std::max(op_->progress, std::min(progress, 1.0f));
}

bool BackgroundLoad::prepareSlice() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + kSliceBudget;
    if (!sliced_) {
        sliced_ = project_->prepare(index_); // throws the file's SceneError
        shared_->prepared = kPrepareShareWhenDecoding;
        if (Clock::now() >= until) return false;
    }
    const std::size_t total = assetCount(*sliced_);
    if (nextAsset_ < total)
        nextAsset_ = warmAssetsFrom(*sliced_, nextAsset_, [until] { return Clock::now() < until; });
    shared_->prepared = kPrepareShareWhenDecoding + (1 - kPrepareShareWhenDecoding) *
                                                        static_cast<float>(nextAsset_) /
                                                        static_cast<float>(std::max<std::size_t>(total, 1));
    return nextAsset_ >= total;
}

std::unique_ptr<Scene> BackgroundLoad::advance() {
    ++frameEnds_;
    if (!build_ && timing_ == LoadTiming::Sliced) {
        if (!prepareSlice()) {
            show(kWorkerShare * shared_->prepared);
            return nullptr;
        }
        build_ = project_->startBuild(std::move(sliced_), index_);
    }
    if (!build_) {
        if (timing_ == LoadTiming::Polled ? !ready(worker_) : frameEnds_ < 2) {
            if (timing_ == LoadTiming::Polled) show(kWorkerShare * shared_->prepared);
            return nullptr;
        }
        build_ = project_->startBuild(worker_.get(), index_); // rethrows the worker's SceneError
    }
    if (!build_->step(kObjectsPerFrame)) {
        float built = static_cast<float>(build_->built()) /
                      static_cast<float>(std::max<std::size_t>(build_->total(), 1));
        show(kWorkerShare + (1 - kWorkerShare) * built);
        return nullptr;
    }
    std::unique_ptr<Scene> scene = build_->finish();
    build_.reset();
    op_->progress = 1;
    op_->isDone = true;
    return scene;
}

} // namespace lr
