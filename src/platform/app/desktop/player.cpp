#include "platform/app/desktop/player.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>

#include "platform/app/desktop/desktop_app.h"
#include "platform/app/desktop/window.h"
#include "platform/app/desktop/window_placement.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/desktop/openal_backend.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/desktop/render_error.h"
#include "platform/render/desktop/renderer.h"
#include "platform/render/desktop/screenshot.h"
#include "platform/render/frame_builder.h"
#include "platform/runtime/application.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/process_state.h"
#include "platform/ui/button_clicks.h"
#include "platform/ui/ui_element.h"

namespace lr {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;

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

// Seconds since the last call, as the display paced them.
class FrameClock {
  public:
    float next() {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        const float dt =
            last_ ? static_cast<float>(now - last_) / static_cast<float>(SDL_GetPerformanceFrequency())
                  : kFixedFrame;
        last_ = now;
        return dt;
    }

  private:
    std::uint64_t last_ = 0;
};

// Holds a scripted run on a display to 60 frames a second of real time, whatever the display's
// rate, so the song and the picture keep step with the fixed frame time. Frame N starts no
// earlier than N / 60 s after the first; a slow machine simply runs behind, never skips a frame.
class FixedPace {
  public:
    void wait(long frame) {
        const std::uint64_t frequency = SDL_GetPerformanceFrequency();
        if (!start_) start_ = SDL_GetPerformanceCounter();
        const std::uint64_t due =
            start_ + static_cast<std::uint64_t>(static_cast<double>(frame - 1) * frequency / 60.0);
        const std::uint64_t now = SDL_GetPerformanceCounter();
        if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    }

  private:
    std::uint64_t start_ = 0;
};

} // namespace

std::string probeVideoDriver(bool offscreenWhenNoDisplay) {
    // Unless the user chose a driver, only a display counts: SDL would otherwise settle on the
    // offscreen one by itself, and Wayland's library complains where no compositor runs.
    const bool chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (!chosen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER,
                    std::getenv("WAYLAND_DISPLAY") ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (chosen || !offscreenWhenNoDisplay) return {};
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
    }
    std::string driver = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return driver;
}

int playInWindow(const PlayerOptions& o, std::ostream& err) {
    try {
        WindowOptions wo;
        wo.width = o.width, wo.height = o.height;
        if (o.rememberWindow) restorePlacement(PrefStore::instance(), wo);
        Window window(wo);
        const bool offscreen = isOffscreenDriver(SDL_GetCurrentVideoDriver());
        ProcessState::reset(seedFor(offscreen || o.scripted));
        DesktopApp app(window);
        Renderer renderer;
        installAudio(offscreen);

        std::optional<Picture> lastFrame;
        bool lastByCount = false;
        {
            const bool fixedFrames = offscreen || o.scripted;
            Engine engine(o.project);
            // Played live, no frame waits for a background load; at the fixed frame time a run
            // loads on the same frames as the runner does.
            if (!fixedFrames) engine.setLoadTiming(LoadTiming::Polled);
            engine.onEndOfFrame = [&] {
                const bool last = lastByCount || Application::quitRequested();
                // Offscreen nobody watches: a run for a screenshot draws only the frame it keeps.
                if (offscreen && !o.screenshot.empty() && !last) return;
                const int w = window.width(), h = window.height();
                if (engine.scene())
                    renderer.draw(buildDrawList(*engine.scene(), w, h, QualitySettings::GetQualityLevel()), w,
                                  h);
                if (!o.screenshot.empty() && last) lastFrame = renderer.readPixels(w, h);
                window.present();
            };
            engine.loadNow(o.sceneIndex);
            FrameClock clock;
            FixedPace pace;
            // Clicks complete at the start of a frame, on the layout the player saw.
            ButtonClicks clicks;
            AudioMix heard;
            for (long frame = 1;; ++frame) {
                if (o.scripted && !offscreen) pace.wait(frame);
                const InputFrame live = window.pollEvents();
                clicks.feed(engine.scene(), live, window.width(), window.height());
                InputFrame in = o.script.frame(frame);
                in.add(live);
                if (o.rememberWindow) rememberPlacement(PrefStore::instance(), window);
                if (!offscreen)
                    if (const AudioMix mix = storedMix(); mix != heard)
                        AudioBackend::current().setMix(heard = mix);
                app.sync();
                const float dt = fixedFrames ? kFixedFrame : clock.next();
                lastByCount = o.frames > 0 && frame >= o.frames;
                engine.frame(dt, in);
                if (lastByCount || Application::quitRequested()) break;
            }
        }
        AudioBackend::setCurrent(nullptr);
        if (!o.screenshot.empty() && lastFrame) writePng(*lastFrame, o.screenshot);
        return 0;
    } catch (const std::exception& e) {
        AudioBackend::setCurrent(nullptr);
        err << "linerunner play: " << e.what() << "\n";
        return 2;
    }
}

} // namespace lr
