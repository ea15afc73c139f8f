/*
 * Registers the two image effects and resets their static values on Start. BloomEffect copies its
 * static into the instance's threshold, which the frame builder reads; GlitchEffect keeps no copy,
 * and its statics are read directly.
 */
#include "platform/render/post_effects.h"

#include "platform/scene/type_builder.h"

namespace lr {

LR_DEFINE_COMPONENT(BloomEffect)
LR_DEFINE_COMPONENT(GlitchEffect)

void BloomEffect::describe(TypeBuilder<BloomEffect>& t) {
    // A threshold set through this field lasts only until the next LateUpdate, which writes
    // staticfloat over it.
    t.field(LR_FIELD(threshold))
        .means("Brightness above which pixels glow")
        .field(LR_FIELD(intensity))
        .means("Strength of the glow")
        .staticValue("staticfloat", &BloomEffect::staticfloat)
        .means("Extra glow strength shared by every bloom, set by the game's effects");
}

void BloomEffect::Start() {
    // Statics outlive a scene, so without this reset a new scene would begin with the value the
    // last one left.
    staticfloat = kFirstThreshold;
    threshold = staticfloat;
}

// Late, so a zone that moved the value in its frame step shows in the same frame.
void BloomEffect::LateUpdate() { threshold = staticfloat; }

void GlitchEffect::describe(TypeBuilder<GlitchEffect>& t) {
    t.staticValue("intensity", &GlitchEffect::intensity)
        .means("Strength of the screen glitch, 0 for none")
        .staticValue("flipIntensity", &GlitchEffect::flipIntensity)
        .means("How often the picture jumps vertically")
        .staticValue("colorIntensity", &GlitchEffect::colorIntensity)
        .means("How far the colour channels split apart");
}

void GlitchEffect::Start() { intensity = flipIntensity = colorIntensity = kFirstStrength; }

} // namespace lr
