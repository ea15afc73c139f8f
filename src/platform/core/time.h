#pragma once
// The clocks. Game time runs at the process-wide time scale; unscaled time does not.
#include <cmath>

namespace lr {

class Time {
  public:
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
    static constexpr float maximumTimeScale = 100.0f;

    // Frame time on the scaled clock; inside a physics step, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime() { return unscaledDt_; }
    static float timeScale() { return timeScale_; }
    // Kept in [0, maximumTimeScale]; NaN leaves the scale as it was. A scale without bound would
    // ask the physics loop for steps without end.
    static void setTimeScale(float s) {
        if (!std::isnan(s)) timeScale_ = s < 0 ? 0 : s > maximumTimeScale ? maximumTimeScale : s;
    }
    // Seconds of game time since start.
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static long frameCount() { return frameCount_; }
    // Frames the display drew. Where a display drives the ticks (the window, the runner's
    // --display-fps) it counts its own; otherwise every tick is one drawn frame.
    static long drawnFrameCount() { return displayCounts_ ? drawnFrames_ : frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }

    // Used by the frame loop only.
    static void beginFrame(float unscaledDt);
    static void setInFixedStep(bool f) { inFixedStep_ = f; }
    // Used by the display drivers: from the first call, drawn frames are counted apart from ticks.
    static void countDrawnFrame() { displayCounts_ = true, ++drawnFrames_; }
    static void reset();

  private:
    static inline float unscaledDt_ = 0;
    static inline float dt_ = 0;
    static inline float timeScale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
    static inline bool displayCounts_ = false;
    static inline long drawnFrames_ = 0;
};

} // namespace lr
