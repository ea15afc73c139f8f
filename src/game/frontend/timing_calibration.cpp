/*
 * Measures how late the player taps against a looping click and keeps the result as the stored
 * timing offset. Each tap becomes a signed distance from the nearest click, with the offset in
 * force added back, and joins a list; once the list is long enough, its filtered median is stored.
 * Adjusting by hand writes the same preference, and the labels are redrawn after each change.
 */
#include "game/frontend/timing_calibration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/application.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/timing_offset.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_layout.h"

namespace lr::game {

LR_DEFINE_COMPONENT(TimingCalibration)

void TimingCalibration::describe(TypeBuilder<TimingCalibration>& t) {
    t.field(LR_FIELD(clicks))
        .means("AudioSource looping a clip with a click every `beat` seconds, from its start")
        .field(LR_FIELD(readout))
        .means("Text that shows the stored offset as \"Offset: +23 ms\"")
        .field(LR_FIELD(status))
        .means("Text that counts the taps, then tells what they measured")
        .field(LR_FIELD(beat))
        .means("Seconds between two clicks of the clip")
        .field(LR_FIELD(tapsNeeded))
        .means("Taps before the median is stored")
        .field(LR_FIELD(back))
        .means("Build index that Escape goes back to")
        .op("earlier", &TimingCalibration::earlier)
        .op("later", &TimingCalibration::later)
        .op("restart", &TimingCalibration::restart);
}

namespace {

// Clamped on reading as well, so a stored value outside the range is not carried on into the sums
// or the labels.
int storedMs() {
    return std::clamp(PlayerPrefs::GetInt(kTimingOffsetKey, 0), -kMaxTimingOffsetMs, kMaxTimingOffsetMs);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // An even count takes the mean of the two middle values.
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// A negative number brings its own sign, and zero has none.
std::string signedMs(int ms) { return (ms > 0 ? "+" : "") + std::to_string(ms) + " ms"; }

} // namespace

int measuredOffsetMs(std::vector<double> lateness, double beat) {
    if (lateness.empty()) return 0;
    const double middle = median(lateness);
    // With a beat of 0.5 s, taps at 0.02, 0.03, 0.04 and 0.30 have the median 0.035; the last
    // strays by 0.265, more than 0.125, and is dropped. The median of the rest is 0.03, stored as
    // 30 ms.
    std::erase_if(lateness, [&](double l) { return std::fabs(l - middle) > beat / 4; });
    const int ms = static_cast<int>(std::lround(median(lateness) * 1000));
    return std::clamp(ms, -kMaxTimingOffsetMs, kMaxTimingOffsetMs);
}

void TimingCalibration::Start() { show(); }

void TimingCalibration::Update() {
    if (Input::GetKeyDown(Key::Escape)) return SceneManager::LoadScene(back);
    if (Input::GetKeyDown(Key::Left)) earlier();
    if (Input::GetKeyDown(Key::Right)) later();
    const Vector3 at = Input::mousePosition();
    // A press that lands on a button belongs to that button, so it must not count as a tap too.
    const bool onButton =
        Input::GetMouseButtonDown(0) && buttonAt(scene(), Screen::width(), Screen::height(), at.x, at.y);
    if (Input::GetKeyDown(Key::Space) || Input::GetKeyDown(Key::Enter) ||
        (Input::GetMouseButtonDown(0) && !onButton))
        tap();
}

void TimingCalibration::tap() {
    const AudioSource* source = clicks.get();
    // Without a playing clip there is no click to measure against, and the beat is a divisor
    // below.
    if (!source || !source->isPlaying() || beat <= 0) return;
    // The song's time at the start of this tick, plus how far into the tick the press was made.
    const double tick = Time::unscaledDeltaTime();
    const double tickStart = static_cast<double>(Time::frameCount() - 1) * tick;
    // Without a press time the tap counts as made at the start of the tick.
    const double into = Input::pressTime() ? std::clamp(*Input::pressTime() - tickStart, 0.0, tick) : 0.0;
    // At 10.48 s with a beat of 0.5 the remainder is 0.48; being over half a beat, it becomes
    // -0.02, a tap 20 ms before the next click.
    double phase = std::fmod(source->time() + into, static_cast<double>(beat));
    if (phase > beat / 2.0) phase -= beat;
    // The press was already moved by the offset in use: the tap itself came that much later.
    lateness_.push_back(phase + storedMs() / 1000.0);
    // Holds for each tap after the needed number as well, so the offset is stored anew from the
    // whole list, replacing one set by hand in between.
    if (static_cast<int>(lateness_.size()) >= tapsNeeded)
        PlayerPrefs::SetInt(kTimingOffsetKey, measuredOffsetMs(lateness_, beat));
    show();
}

void TimingCalibration::earlier() { nudge(-1); }
void TimingCalibration::later() { nudge(1); }

// Starts from the clamped stored value and leaves the taps alone.
void TimingCalibration::nudge(int ms) {
    PlayerPrefs::SetInt(kTimingOffsetKey,
                        std::clamp(storedMs() + ms, -kMaxTimingOffsetMs, kMaxTimingOffsetMs));
    show();
}

void TimingCalibration::restart() {
    lateness_.clear();
    show();
}

// Reads the offset from the store each time, so callers write the preference first and then call
// this.
void TimingCalibration::show() {
    if (Text* text = readout.get()) text->text = "Offset: " + signedMs(storedMs());
    Text* text = status.get();
    if (!text) return;
    const int taps = static_cast<int>(lateness_.size());
    if (taps < tapsNeeded)
        text->text = "Taps: " + std::to_string(taps) + " of " + std::to_string(tapsNeeded);
    else
        text->text = "Measured from " + std::to_string(taps) + " taps: " + signedMs(storedMs()) + " (stored)";
}

} // namespace lr::game
