/*
 * Shows device figures under the control of one stored number. infocontroller raises that number
 * on each press, and info reads it every frame to glide its lines in or out, so the two meet
 * through the preference store and hold no reference to each other. Both turn a value of 2 or more
 * back into 0, so it does not matter which updates first. modelname and FrameRate work
 * independently of that switch.
 */
#include "game/frontend/device_info.h"

#include <cmath>

#include <fmt/format.h>

#include "game/vocabulary/keys.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/application.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

// Spelled out: the registration macro's own local is called `info`, which would hide this class.
const ::lr::TypeInfo& info::staticType() {
    // The local static registers the type on the first call and returns the same entry on later
    // ones.
    static const ::lr::TypeInfo& registered = ::lr::registerType<info, info::BaseType>("info");
    return registered;
}
const ::lr::TypeInfo& info::type() const { return staticType(); }
namespace {
// Initialising this constant runs the registration without anyone having to ask for the type; the
// comma expression then yields true.
[[maybe_unused]] const bool kRegisteredinfo = (info::staticType(), true);
}
LR_DEFINE_COMPONENT(infocontroller)
LR_DEFINE_COMPONENT(modelname)
LR_DEFINE_COMPONENT(FrameRate)

std::string frameRateText(long frames, double gameSeconds) {
    // For example, 300 frames in 5.000005 s give about 59.99994; the added 0.0001 makes that
    // 60.00004, which truncates to 60, while 59.5 still reads 59.
    double rate = gameSeconds > 0 ? static_cast<double>(frames) / gameSeconds : 0;
    // The game clock sums float frame times, so 300 frames of 1/60 s add up to a hair over 5 s;
    // a quotient that close to a whole number counts as that number before it is truncated.
    rate = std::trunc(rate + 1e-4);
    if (!std::isfinite(rate)) rate = 0;
    return fmt::format("{:.0f} FPS", rate);
}

// The percentage is not rounded, so a level of 0.125 reads "Battery 12.5%".
std::string batteryText(float level) { return fmt::format("Battery {}%", level * 100.0f); }

void info::describe(TypeBuilder<info>& t) {
    t.field(LR_FIELD(use))
        .means("Overlay state read from the store: 1 shown, 0 hidden")
        .field(LR_FIELD(fps))
        .means("Frame-rate line")
        .field(LR_FIELD(battery))
        .means("Battery line")
        .field(LR_FIELD(model))
        .means("Device model line")
        .field(LR_FIELD(speed))
        .means("Glide fraction per frame (0..1)")
        .field(LR_FIELD(trafps))
        .means("Object moved for the frame-rate line")
        .field(LR_FIELD(trabat))
        .means("Object moved for the battery line")
        .field(LR_FIELD(tramo))
        .means("Object moved for the model line")
        .field(LR_FIELD(fpspos))
        .means("Where the frame-rate line shows")
        .field(LR_FIELD(batpos))
        .means("Where the battery line shows")
        .field(LR_FIELD(mopos))
        .means("Where the model line shows")
        .field(LR_FIELD(bf))
        .means("Where the frame-rate line parks when hidden")
        .field(LR_FIELD(bb))
        .means("Where the battery line parks when hidden")
        .field(LR_FIELD(bm))
        .means("Where the model line parks when hidden")
        .op("back", &info::back);
}

// Covers a fraction of the remaining distance per call: at speed 0.1, a line at x 0 with its goal
// at 100 goes to 10, then 19. z is set to 0 whatever the goal's z is.
void info::glide(const Ref<Transform>& line, const Ref<Transform>& goal) const {
    if (!line || !goal) return;
    Vector3 from = line->position(), to = goal->position();
    line->setPosition({lerp(from.x, to.x, speed), lerp(from.y, to.y, speed), 0});
}

void info::refreshTexts() {
    if (fps) fps->text = frameRateText(Time::drawnFrameCount(), Time::time());
    if (battery) battery->text = batteryText(SystemInfo::batteryLevel());
    if (model) model->text = SystemInfo::deviceModel();
}

// One call moves the lines a single step; they reach their parking places because Update repeats
// it while the switch is off.
void info::back() {
    glide(trafps, bf);
    glide(trabat, bb);
    glide(tramo, bm);
}

void info::Update() {
    use = PlayerPrefs::GetInt(keys::info, 0);
    if (use == 1) {
        glide(trafps, fpspos);
        glide(trabat, batpos);
        glide(tramo, mopos);
        // Texts are refreshed only while shown, so the lines keep their last figures as they glide
        // out.
        refreshTexts();
        PlayerPrefs::SetInt(keys::info, 1);
    }
    // A press while shown stores 2, meaning off. Wrapping before the last test lets the lines
    // start leaving in this same frame.
    if (use >= 2) {
        use = 0;
        PlayerPrefs::SetInt(keys::info, 0);
    }
    if (use == 0) back();
}

void infocontroller::describe(TypeBuilder<infocontroller>& t) {
    t.field(LR_FIELD(info))
        .means("State of the overlay switch: 0 off, 1 on")
        .op("infoeiei", &infocontroller::infoeiei);
}

void infocontroller::Update() {
    // The field is its own default, so its value holds until something is stored.
    info = PlayerPrefs::GetInt(keys::info, info);
    if (info == 1) PlayerPrefs::SetInt(keys::info, 1);
    if (info >= 2) {
        info = 0;
        PlayerPrefs::SetInt(keys::info, 0);
    }
}

void infocontroller::infoeiei() {
    // Stores 1 from off and 2 from on, leaving the wrap to an Update. Two presses before that go
    // 0, 1, 2 and so end at off.
    ++info;
    PlayerPrefs::SetInt(keys::info, info);
}

void modelname::describe(TypeBuilder<modelname>& t) {
    t.field(LR_FIELD(text)).means("Label that shows the device model");
}

void modelname::Start() {
    if (text) text->text = SystemInfo::deviceModel();
}

void FrameRate::describe(TypeBuilder<FrameRate>& t) {
    t.field(LR_FIELD(target)).means("Frame-rate cap in frames a second");
}

// With vertical sync on, the display's refresh would set the pace instead of the cap.
void FrameRate::Start() { QualitySettings::setVSyncCount(0); }

void FrameRate::Update() {
    // Checked every frame, so a changed target, or a cap altered elsewhere, is corrected at the
    // next Update.
    if (Application::targetFrameRate() != target) Application::setTargetFrameRate(target);
}

} // namespace lr::game
