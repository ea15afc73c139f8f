#include "game/frontend/device_info.h"

#include <cmath>

#include <fmt/format.h>

#include "game/vocabulary/keys.h"
#include "platform/runtime/application.h"
#include "platform/core/math.h"
#include "platform/prefs/pref_store.h"
#include "platform/core/time.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

// Spelled out: the registration macro's own local is called `info`, which would hide this class.
const ::lr::TypeInfo& info::staticType() {
    static const ::lr::TypeInfo& registered = ::lr::registerType<info, info::BaseType>("info");
    return registered;
}
const ::lr::TypeInfo& info::type() const { return staticType(); }
namespace {
[[maybe_unused]] const bool kRegisteredinfo = (info::staticType(), true);
}
LR_DEFINE_COMPONENT(infocontroller)
LR_DEFINE_COMPONENT(modelname)
LR_DEFINE_COMPONENT(FrameRate)

std::string frameRateText(long frames, double gameSeconds) {
    double rate = gameSeconds > 0 ? static_cast<double>(frames) / gameSeconds : 0;
    // The game clock sums float frame times, so 300 frames of 1/60 s add up to a hair over 5 s;
    // a quotient that close to a whole number counts as that number before it is truncated.
    rate = std::trunc(rate + 1e-4);
    if (!std::isfinite(rate)) rate = 0;
    return fmt::format("{:.0f} FPS", rate);
}

std::string batteryText(float level) { return fmt::format("Battery {}%", level * 100.0f); }

void info::describe(TypeBuilder<info>& t) {
    t.field("use", &info::use)
        .field("fps", &info::fps)
        .field("battery", &info::battery)
        .field("model", &info::model)
        .field("speed", &info::speed)
        .field("trafps", &info::trafps)
        .field("trabat", &info::trabat)
        .field("tramo", &info::tramo)
        .field("fpspos", &info::fpspos)
        .field("batpos", &info::batpos)
        .field("mopos", &info::mopos)
        .field("bf", &info::bf)
        .field("bb", &info::bb)
        .field("bm", &info::bm)
        .op("back", &info::back);
}

void info::glide(const Ref<Transform>& line, const Ref<Transform>& goal) const {
    if (!line || !goal) return;
    Vector3 from = line->position(), to = goal->position();
    line->setPosition({lerp(from.x, to.x, speed), lerp(from.y, to.y, speed), 0});
}

void info::refreshTexts() {
    if (fps) fps->text = frameRateText(Time::frameCount(), Time::time());
    if (battery) battery->text = batteryText(SystemInfo::batteryLevel());
    if (model) model->text = SystemInfo::deviceModel();
}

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
        refreshTexts();
        PlayerPrefs::SetInt(keys::info, 1);
    }
    if (use >= 2) {
        use = 0;
        PlayerPrefs::SetInt(keys::info, 0);
    }
    if (use == 0) back();
}

void infocontroller::describe(TypeBuilder<infocontroller>& t) {
    t.field("info", &infocontroller::info).op("infoeiei", &infocontroller::infoeiei);
}

void infocontroller::Update() {
    info = PlayerPrefs::GetInt(keys::info, info);
    if (info == 1) PlayerPrefs::SetInt(keys::info, 1);
    if (info >= 2) {
        info = 0;
        PlayerPrefs::SetInt(keys::info, 0);
    }
}

void infocontroller::infoeiei() {
    ++info;
    PlayerPrefs::SetInt(keys::info, info);
}

void modelname::describe(TypeBuilder<modelname>& t) { t.field("text", &modelname::text); }

void modelname::Start() {
    if (text) text->text = SystemInfo::deviceModel();
}

void FrameRate::describe(TypeBuilder<FrameRate>& t) { t.field("target", &FrameRate::target); }

void FrameRate::Start() { QualitySettings::setVSyncCount(0); }

void FrameRate::Update() {
    if (Application::targetFrameRate() != target) Application::setTargetFrameRate(target);
}

} // namespace lr::game
