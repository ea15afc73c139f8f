/*
 * Keeps a process-wide cube count, saves it in the preference store and refills it over time.
 * cubebar loads the count at start, and its Update requests a countdown whenever the count is
 * below 20 and `manus` is down; the coroutine adds the cube and saves. cubebarcon spends a cube
 * and lowers `manus`, which lets the next refill begin. cubefirst writes a full count.
 */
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
constexpr std::array<std::string_view, 19> kCountdown{
    "00:19", "00:18", "00:17", "00:16", "00:15", "00:14", "00:13", "00:12", "00:11", "00:10",
    "00:09", "00:08", "00:07", "00:06", "00:05", "00:03", "00:02", "00:01", "00:00"};

void storeCube() { PlayerPrefs::SetInt(keys::cube, cubebar::cube); }
} // namespace

void cubebar::describe(TypeBuilder<cubebar>& t) {
    t.field(LR_FIELD(left))
        .means("Shows the count as a plain decimal number")
        .field(LR_FIELD(wait))
        .means("Shows the countdown label; set to the empty text when a countdown ends")
        .field(LR_FIELD(reset))
        .means("When true: the count is filled to 20 at start and the stored count is held at set")
        .field(LR_FIELD(set))
        .means("The stored count forced while reset is true")
        .field(LR_FIELD(add))
        .means("A countdown is requested (handled within the same frame step)")
        .field(LR_FIELD(fullText))
        .means("Shown in wait while the count is full (20 or more); empty leaves the label alone")
        .staticValue("cube", &cubebar::cube)
        .means("The cube count")
        .staticValue("manus", &cubebar::manus)
        .means("A refill countdown is running; no new countdown starts while it is true")
        .op("resett", &cubebar::resett)
        .op("areset", &cubebar::areset);
}

void cubebar::Start() {
    // The flag outlives the scene; left raised by an earlier level, it would keep Update from
    // requesting a countdown here.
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
        // Raised before the coroutine starts, so the next frame does not request a second
        // countdown.
        manus = true;
        add = false;
        if (cube < kFull) StartCoroutine(WaitAndPrint());
    }
    if (left) left->text = std::to_string(cube);
    if (wait && !fullText.empty() && cube >= kFull) wait->text = fullText;
    if (reset) PlayerPrefs::SetInt(keys::cube, set);
    // A countdown that ends after the count was filled to 20 makes it 21, which is brought back
    // here.
    if (cube == kFull + 1) cube = kFull;
    // A negative count climbs by one per frame: -2 is back at 0 after two frames.
    if (cube < 0) ++cube;
}

// Nineteen labels of one second each, then one cube. Going from 18 to 19 lowers `manus`, and the
// next Update starts another countdown; going from 19 to 20 leaves it raised until a cube is
// spent.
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

// Changes the count in memory only; the store follows when a later countdown ends.
void cubebar::areset() {
    --cube;
    manus = false;
}

void cubebarcon::describe(TypeBuilder<cubebarcon>& t) {
    t.field(LR_FIELD(yes)).means("The next press still costs a cube");
}

// The run's start costs the cube, whichever way it starts: a click, a tap or Space.
void cubebarcon::Update() {
    if (!Input::tapDown()) return;
    if (yes) {
        --cubebar::cube;
        // After a refill to 20 the flag is still up, and without this line a count of 19 would get
        // no countdown.
        cubebar::manus = false;
        storeCube();
    }
    yes = false;
}

void cubefirst::describe(TypeBuilder<cubefirst>& t) {
    t.field(LR_FIELD(onlyFirstTime))
        .means("Fill only when the store holds no cube count yet, so the count carries over between runs");
}

void cubefirst::Start() {
    // A stored count of 0 is still a count, so an emptied bar is not refilled here.
    if (onlyFirstTime && PlayerPrefs::HasKey(keys::cube)) return;
    cubebar::cube = cubebar::kFull;
    storeCube();
}

} // namespace lr::game
