#pragma once
// Holds the frame rate at the display's by lowering the 3D picture's resolution a step at a time
// when frames come too slowly, and raising it again when there is room, within the bounds the
// quality level sets (render_quality.h). Fed the time between frames, one frame at a time.
//
// "Too slowly" is a frame rate under 95 % of the display's over two seconds. "Room" is a frame
// rate well above it (frames taking under 75 % of the display's period, as an unpaced window
// shows), or, where vertical sync hides it, the display's rate held for a while at a lowered
// resolution: the hold then tries a step up, and a step up that proves too slow comes back down
// and waits twice as long before it tries again.
namespace lr {

class ResolutionHold {
  public:
    static constexpr float kStep = 0.125f;     // of the window's size, per step
    static constexpr double kWindow = 2.0;     // seconds of frames a decision is taken over
    static constexpr double kFirstProbe = 8.0; // seconds held before a first step up is tried
    static constexpr double kLongestProbe = 64.0;

    // The picture's share of the window: starts at the top of the bounds it is first given.
    float scale() const { return scale_; }

    // One frame that took `seconds` from the last, on a display that refreshes every
    // `displayPeriod` seconds, with the level's bounds [`lowest`, `highest`].
    void frame(double seconds, double displayPeriod, float lowest, float highest);

  private:
    void step(float by, float lowest, float highest);

    float scale_ = -1;
    double elapsed_ = 0;
    long frames_ = 0;
    double held_ = 0; // seconds at the display's rate since the last change
    double probeAfter_ = kFirstProbe;
    bool probing_ = false; // the last change was a tried step up
};

} // namespace lr
