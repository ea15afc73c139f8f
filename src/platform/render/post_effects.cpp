#include "platform/render/post_effects.h"

#include "platform/scene/type_builder.h"

namespace lr {

LR_DEFINE_COMPONENT(BloomEffect)
LR_DEFINE_COMPONENT(GlitchEffect)

void BloomEffect::describe(TypeBuilder<BloomEffect>& t) {
    t.field(LR_FIELD(threshold))
        .field(LR_FIELD(intensity))
        .staticValue("staticfloat", &BloomEffect::staticfloat);
}

void BloomEffect::Start() {
    staticfloat = kFirstThreshold;
    threshold = staticfloat;
}

// Late, so a zone that moved the value in its frame step shows in the same frame.
void BloomEffect::LateUpdate() { threshold = staticfloat; }

void GlitchEffect::describe(TypeBuilder<GlitchEffect>& t) {
    t.staticValue("intensity", &GlitchEffect::intensity)
        .staticValue("flipIntensity", &GlitchEffect::flipIntensity)
        .staticValue("colorIntensity", &GlitchEffect::colorIntensity);
}

void GlitchEffect::Start() { intensity = flipIntensity = colorIntensity = kFirstStrength; }

}  // namespace lr
