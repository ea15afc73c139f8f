#include "game/classic/cube_energy.h"

#include <array>
#include <string_view>

#include "game/vocabulary/keys.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(cubebar)
LR_DEFINE_COMPONENT(cubebarcon)
LR_DEFINE_COMPONENT(cubefirst)

namespace {
// One label a second; "00:04" has never been among them.
constexpr std::array<std::string_view, 19> kCountdown{"00:19", "00:18", "00:17", "00:16", "00:15", "00:14", "00:13",
                                                      "00:12", "00:11", "00:10", "00:09", "00:08", "00:07", "00:06",
                                                      "00:05", "00:03", "00:02", "00:01", "00:00"};

void storeCube() { PlayerPrefs::SetInt(keys::cube, cubebar::cube); }
}  // namespace

void cubebar::describe(TypeBuilder<cubebar>& t) {
    t.field("left", &cubebar::left)
        .field("wait", &cubebar::wait)
        .field("reset", &cubebar::reset)
        .field("set", &cubebar::set)
        .field("add", &cubebar::add)
        .staticValue("cube", &cubebar::cube)
        .staticValue("manus", &cubebar::manus)
        .op("resett", &cubebar::resett)
        .op("areset", &cubebar::areset);
}

void cubebar::Start() {
    manus = false;
    cube = PlayerPrefs::GetInt(keys::cube, 0);
    if (cube <= kFull - 1 && !manus) add = true;
    if (reset) {
        cube = kFull;
        storeCube();
    }
}

void cubebar::Update() {
    if (cube < kFull && !manus) add = true;
    if (add) {
        manus = true;
        add = false;
        if (cube < kFull) StartCoroutine(WaitAndPrint());
    }
    if (left) left->text = std::to_string(cube);
    if (reset) PlayerPrefs::SetInt(keys::cube, set);
    if (cube == kFull + 1) cube = kFull;
    if (cube < 0) ++cube;
}

Routine cubebar::WaitAndPrint() {
    for (std::string_view label : kCountdown) {
        if (wait) wait->text = std::string(label);
        co_await WaitForSeconds{1};
    }
    ++cube;
    if (wait) wait->text.clear();
    storeCube();
    if (cube < kFull) manus = false;
}

void cubebar::resett() {
    if (reset) PlayerPrefs::SetInt(keys::cube, set);
}

void cubebar::areset() {
    --cube;
    manus = false;
}

void cubebarcon::describe(TypeBuilder<cubebarcon>& t) { t.field("yes", &cubebarcon::yes); }

void cubebarcon::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    if (yes) {
        --cubebar::cube;
        cubebar::manus = false;
        storeCube();
    }
    yes = false;
}

void cubefirst::describe(TypeBuilder<cubefirst>&) {}

void cubefirst::Start() {
    cubebar::cube = cubebar::kFull;
    storeCube();
}

}  // namespace lr::game
