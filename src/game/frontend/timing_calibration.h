#pragma once
// The timing screen. `clicks` loops a clip with a click on every `beat` seconds through the
// sound device; the player taps along (Space, Enter, or a click or touch anywhere but a button).
// From `tapsNeeded` taps on, the median of how late the taps came is shown and stored as the
// preference "timingOffset" (milliseconds, -300..300), which the window takes off every press.
// `earlier()` and `later()` (and the Left and Right keys) set it by hand in 1 ms steps; Escape
// goes back to the scene `back`.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class AudioSource;
class Text;
} // namespace lr

namespace lr::game {

class TimingCalibration : public Behaviour {
    LR_COMPONENT(TimingCalibration, Behaviour)

  public:
    Ref<AudioSource> clicks;
    Ref<Text> readout; // "Offset: +23 ms"
    Ref<Text> status;  // how many taps so far, or what they measured
    float beat = 0.5f;
    int tapsNeeded = 8;
    int back = 5;

    void Start() override;
    void Update() override;
    void earlier();
    void later();
    // Forgets the taps so far (the stored offset stays).
    void restart();

  private:
    void tap();
    void nudge(int ms);
    void show();

    std::vector<double> lateness_; // seconds, one a tap, with the offset the tap was made under added back
};

// What a set of taps measured, in whole milliseconds: the median of how late they came,
// leaving out taps that stray from it by more than a quarter of a beat (a tap missed or doubled).
int measuredOffsetMs(std::vector<double> lateness, double beat);

} // namespace lr::game
