/*
 * Counts gems, shows song progress and drives two image effects from trigger contacts. A touched
 * gem removes itself and raises a process-wide count, which gemcon clears at start and copies to
 * its labels in each frame. perc_calc turns the playback position into a percentage.
 * bloomcontroller moves a shared threshold frame by frame after a contact, while glitch clears its
 * shared values in one go.
 */
#include "game/classic/gems_and_effects.h"

#include <cmath>

#include "game/vocabulary/keys.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/post_effects.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(gem)
LR_DEFINE_COMPONENT(gemcon)
LR_DEFINE_COMPONENT(perc_calc)
LR_DEFINE_COMPONENT(bloomcontroller)
LR_DEFINE_COMPONENT(glitch)

void gem::describe(TypeBuilder<gem>& t) {
    t.staticValue("scoreint", &gem::scoreint)
        .means("Gems collected in the current level, shared by every gem");
}

// Solid and trigger contacts lead to the same step, and what touched the gem is not checked.
void gem::OnCollisionEnter(Collision&) { collect(); }
void gem::OnTriggerEnter(Collider&) { collect(); }

void gem::collect() {
    // Its removal waits for the frame's end; a second contact before then finds it taken.
    if (collected_ || !compareTag(tags::gem)) return;
    collected_ = true;
    scene().destroy(gameObject());
    ++scoreint;
}

void gemcon::describe(TypeBuilder<gemcon>& t) {
    t.field(LR_FIELD(score))
        .means("Label showing the gem count")
        .field(LR_FIELD(score2))
        .means("Second label showing the gem count");
}

// The count outlives the scene, so without this a level would begin with the gems of the one
// before.
void gemcon::Start() { gem::scoreint = 0; }

void gemcon::Update() {
    std::string shown = std::to_string(gem::scoreint);
    if (score) score->text = shown;
    if (score2) score2->text = shown;
}

void perc_calc::describe(TypeBuilder<perc_calc>& t) {
    t.field(LR_FIELD(_audio))
        .means("The level's song")
        .field(LR_FIELD(length))
        .means("The song clip's length in seconds, refreshed every frame")
        .field(LR_FIELD(CurrentTime))
        .means("The playback position in seconds, refreshed every frame")
        .field(LR_FIELD(DisplayUI))
        .means("Shows the percentage");
}

// Rounds to the nearest whole percent: 45 of 180 seconds gives "25%", and 119.5 of 120 already
// gives "100%". The negated comparison also turns away a length that is not a number.
std::string percentText(float currentTime, float length) {
    // A song of no length has nothing to show a share of.
    if (!(length > 0)) return "0%";
    return std::to_string(static_cast<long>(std::lround(currentTime / length * 100.0f))) + "%";
}

void perc_calc::Update() {
    if (!_audio) return;
    auto clip = _audio->clip();
    // Without a clip the length is 0, which percentText shows as "0%".
    length = clip ? clip->length() : 0;
    CurrentTime = _audio->time();
    if (DisplayUI) DisplayUI->text = percentText(CurrentTime, length);
}

void bloomcontroller::describe(TypeBuilder<bloomcontroller>& t) {
    t.field(LR_FIELD(wutdouwanttohave))
        .means("The threshold value at which the ramp stops")
        .field(LR_FIELD(lerpTime))
        .means("Ramp rate in threshold units per second")
        .field(LR_FIELD(hited))
        .means("The ramp is running")
        .field(LR_FIELD(plus))
        .means("Ramp the bloom threshold up")
        .field(LR_FIELD(minus))
        .means("Ramp the bloom threshold down");
}

void bloomcontroller::OnTriggerEnter(Collider&) { hited = true; }

void bloomcontroller::Update() {
    if (!hited) return;
    // Scaled by frame time, so the ramp runs at the same rate at any frame rate: a lerpTime of 0.5
    // and a frame of 0.02 seconds give 0.01.
    float step = lerpTime * Time::deltaTime();
    if (plus) {
        BloomEffect::staticfloat += step;
        // The value is not clamped and may end up to one step past the limit: with a limit of 1, a
        // step of 0.01 from 0.995 stops at 1.005.
        if (BloomEffect::staticfloat > wutdouwanttohave) {
            Log::info("finish");
            hited = false;
        }
    }
    if (minus) {
        BloomEffect::staticfloat -= step;
        if (BloomEffect::staticfloat < wutdouwanttohave) {
            Log::info("finish");
            hited = false;
        }
    }
    // With both directions set, the two steps of a frame undo each other.
    if (plus && minus) Log::info("Nope...");
}

void glitch::describe(TypeBuilder<glitch>&) {}

void glitch::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    // These values are process-wide, so they stay at zero after the player has left, until
    // something else writes them.
    GlitchEffect::intensity = 0;
    GlitchEffect::flipIntensity = 0;
    GlitchEffect::colorIntensity = 0;
}

} // namespace lr::game
