#include "platform/app/desktop/play_session.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/app/desktop/frame_stats.h"
#include "platform/app/desktop/window_placement.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/desktop/openal_backend.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/frame_builder.h"
#include "platform/render/interpolation.h"
#include "platform/runtime/application.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/process_state.h"
#include "platform/runtime/run_recorder.h"
#include "platform/runtime/tick_loop.h"
#include "platform/runtime/timing_offset.h"
#include "platform/ui/button_clicks.h"
#include "platform/ui/ui_element.h"

namespace lr {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
// Played live, no frame waits for a background load: a worker prepares it, or in the browser,
// which has one thread, each frame's end a slice of it.
#ifdef __EMSCRIPTEN__
constexpr LoadTiming kLiveLoads = LoadTiming::Sliced;
#else
constexpr LoadTiming kLiveLoads = LoadTiming::Polled;
#endif
// Stored int: 0 keeps the picture at the quality level's resolution whatever the frame rate.
constexpr const char* kHoldFrameRateKey = "HoldFrameRate";

void installAudio(bool offscreen) {
    if (offscreen) return AudioBackend::setCurrent(nullptr);
    try {
        AudioBackend::setCurrent(makeOpenAlBackend());
    } catch (const AudioError& e) {
        Log::warning(std::string("no sound: ") + e.what());
        AudioBackend::setCurrent(nullptr);
    }
}

// The stored volumes, read every frame so that a settings screen's change is heard at once.
AudioMix storedMix() {
    PrefStore& store = PrefStore::instance();
    return {clampVolume(store.getFloat(AudioMix::kMasterKey, 1)),
            clampVolume(store.getFloat(AudioMix::kMusicKey, 1))};
}

// Offscreen runs repeat a headless run of the same scene, seed included.
std::uint64_t seedFor(bool offscreen) {
    return offscreen
               ? 1
               : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Seconds since the clock started, on the counter SDL stamps its events from; an event's
// stamp (milliseconds of SDL_GetTicks) reads on the same scale.
class WallClock {
  public:
    WallClock() : start_(SDL_GetPerformanceCounter()), startMs_(SDL_GetTicks()) {}
    double now() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
    double at(std::uint32_t ms) const {
        return static_cast<double>(static_cast<std::int32_t>(ms - startMs_)) / 1000.0;
    }

  private:
    std::uint64_t start_;
    std::uint32_t startMs_;
};

// The player's calibrated offset, read every drawn frame so the timing screen's change counts
// at once.
double storedOffset() {
    const int ms = PrefStore::instance().getInt(kTimingOffsetKey, 0);
    return static_cast<double>(std::clamp(ms, -kMaxTimingOffsetMs, kMaxTimingOffsetMs)) / 1000.0;
}

// What the window shows while the first scene loads.
DrawList blankFrame() {
    DrawList list;
    list.camera.background = Color::black();
    list.qualityLevel = 2; // nothing to smooth or scale: the clear goes straight to the window
    return list;
}

WindowOptions windowOptions(const PlayerOptions& o) {
    WindowOptions wo;
    wo.width = o.width, wo.height = o.height;
    wo.unpaced = !o.stats.empty();
    if (o.rememberWindow) restorePlacement(PrefStore::instance(), wo);
    return wo;
}

// Whether the window is one nobody watches; the process starts afresh on its seed.
bool startProcess(const PlayerOptions& o) {
    const bool offscreen = isOffscreenDriver(SDL_GetCurrentVideoDriver());
    ProcessState::reset(seedFor(offscreen || o.scripted));
    if (o.quality) QualitySettings::SetQualityLevel(*o.quality);
    return offscreen;
}

} // namespace

// What lives as long as the engine does.
struct PlaySession::Run {
    Run(const PlayerOptions& o, bool offscreen)
        : fixedFrames(offscreen || o.scripted), engine(o.project), ticks(kFixedFrame), recorder(kFixedFrame) {
        // At the fixed frame time a run loads on the same frames as the runner does.
        if (!fixedFrames) engine.setLoadTiming(kLiveLoads);
    }

    void keepRun(const PlayerOptions& o) {
        if (!recorder.hasPresses()) return;
        if (!o.record.empty() && !recorder.write(o.record))
            Log::warning("cannot write the recorded run to " + o.record.string());
        if (!o.runsFolder.empty()) recorder.write(o.runsFolder / (recorder.scene() + ".txt"));
    }

    bool fixedFrames;
    Engine engine;
    PoseHistory poses;
    // Clicks complete at the start of a tick, on the layout the player saw.
    ButtonClicks clicks;
    AudioMix heard;
    TickLoop ticks;
    RunRecorder recorder;
    std::optional<WallClock> clock;
    bool done = false;
    bool loadedSinceDraw = false; // a scene was loaded after the last frame drawn
};

PlaySession::PlaySession(PlayerOptions options)
    : o_(std::move(options)), window_(windowOptions(o_)), offscreen_(startProcess(o_)), app_(window_) {
    // A window someone watches keeps its pace; a measured or offscreen run draws each level at
    // its own cost.
    if (!offscreen_ && o_.stats.empty() && PrefStore::instance().getInt(kHoldFrameRateKey, 1) != 0)
        renderer_.holdFrameRate(window_.refreshRate());
    installAudio(offscreen_);
    if (!o_.stats.empty()) stats_.emplace(o_.stats);
    try {
        run_ = std::make_unique<Run>(o_, offscreen_);
        Run& r = *run_;
        r.engine.onSceneLoaded = [this](Scene& scene) {
            Run& r = *run_;
            r.loadedSinceDraw = true;
            r.keepRun(o_);
            // Played live, each scene's random numbers start from a seed of their own, so its
            // recorded run replays with that seed; fixed runs keep the runner's one seed.
            std::uint64_t seed = 1;
            if (!r.fixedFrames) Random::seed(seed = seedFor(false));
            r.recorder.begin(scene.name(), scene.buildIndex(), r.ticks.ticksRun() + 1, seed,
                             static_cast<int>(std::lround(r.ticks.offset() * 1000)));
        };
        if (!offscreen_) r.ticks.setOffset(storedOffset());
        // Played live, the first scene loads as any later one does: its pictures and short clips
        // decode on the load's worker (songs stream), and the window shows black frames meanwhile
        // rather than none.
        if (r.fixedFrames)
            r.engine.loadNow(o_.sceneIndex);
        else
            r.engine.requestLoadAsync(o_.sceneIndex);
        r.clock.emplace();
    } catch (...) {
        run_.reset();
        AudioBackend::setCurrent(nullptr);
        throw;
    }
}

PlaySession::~PlaySession() {
    run_.reset();
    AudioBackend::setCurrent(nullptr);
}

bool PlaySession::step() {
    Run& r = *run_;
    Engine& engine = r.engine;
    TickLoop& ticks = r.ticks;
    // Offscreen nobody watches: one tick a drawn frame, so frame N is the runner's.
    const std::vector<StampedInput> events = window_.pollTimedEvents();
    if (!offscreen_) ticks.setOffset(storedOffset());
    for (const StampedInput& event : events)
        ticks.add(offscreen_ ? ticks.startOf(ticks.ticksRun() + 1) : r.clock->at(event.ms), event.input);
    const double now = r.clock->now();
    const int due = offscreen_ ? 1 : ticks.due(now, Time::maximumDeltaTime);
    if (o_.rememberWindow) rememberPlacement(PrefStore::instance(), window_.frame());
    if (!offscreen_)
        if (const AudioMix mix = storedMix(); mix != r.heard) AudioBackend::current().setMix(r.heard = mix);
    bool& done = r.done;
    for (int i = 0; i < due && !done; ++i) {
        const long tick = ticks.ticksRun() + 1;
        if (i == due - 1 && !offscreen_ && engine.scene()) r.poses.keep(*engine.scene());
        InputFrame live = ticks.next();
        // A click on a button (Resume, Start) is not also a tap that turns the line.
        if (r.clicks.feed(engine.scene(), live, window_.width(), window_.height())) live.pointerDown = false;
        InputFrame in = o_.script.frame(tick, kFixedFrame);
        in.add(live);
        app_.sync();
        if (!offscreen_) AudioBackend::current().setLead(ticks.timeline(now) - ticks.startOf(tick));
        r.recorder.record(tick, in);
        if (o_.beforeFrame) o_.beforeFrame(engine);
        engine.frame(kFixedFrame, in);
        done = (o_.frames > 0 && tick >= o_.frames) || Application::quitRequested();
    }
    if (!offscreen_) ticks.follow(AudioBackend::current().clockGap());
    r.poses.setBlend(offscreen_ ? 1.0f : ticks.blend(now));
    draw(done);
    return done;
}

void PlaySession::draw(bool last) {
    Run& r = *run_;
    Time::countDrawnFrame();
    // Offscreen nobody watches: a run for a screenshot draws only the frame it keeps.
    if (offscreen_ && !o_.screenshot.empty() && !last && !stats_) return;
    const int w = window_.width(), h = window_.height();
    if (r.engine.scene())
        renderer_.draw(buildDrawList(*r.engine.scene(), w, h, QualitySettings::GetQualityLevel(), &r.poses),
                       w, h);
    else
        renderer_.draw(blankFrame(), w, h);
    if (!o_.screenshot.empty() && last) lastFrame_ = renderer_.readPixels(w, h);
    window_.present();
    if (stats_) stats_->frameDrawn(renderer_.counts(), r.loadedSinceDraw || r.engine.loadInProgress());
    r.loadedSinceDraw = false;
}

void PlaySession::finish() {
    if (!run_) return;
    run_->keepRun(o_);
    run_.reset();
    stats_.reset(); // the closing summary
    AudioBackend::setCurrent(nullptr);
    if (!o_.screenshot.empty() && lastFrame_) writePng(*lastFrame_, o_.screenshot);
}

} // namespace lr
