#pragma once
// The camera's two image effects. Each is driven by process-wide values that the game changes
// and the effect reads again every frame; a scene that carries an effect puts them back to
// their first values when it starts.
//   BloomEffect.staticfloat: the brightness threshold above which a pixel glows (1.5 at first)
//   GlitchEffect.intensity, flipIntensity, colorIntensity: block shift, vertical roll and
//     colour split (0.5 each at first)
// The renderer draws an effect when an enabled one sits on the main camera's object.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {

class BloomEffect : public Behaviour {
    LR_COMPONENT(BloomEffect, Behaviour)

  public:
    static constexpr float kFirstThreshold = 1.5f;
    static inline float staticfloat = kFirstThreshold;

    float threshold = kFirstThreshold; // copied from staticfloat every frame
    float intensity = 1;               // how much of the glow is added back

    void Start() override;
    void LateUpdate() override;
};

class GlitchEffect : public Behaviour {
    LR_COMPONENT(GlitchEffect, Behaviour)

  public:
    static constexpr float kFirstStrength = 0.5f;
    static inline float intensity = kFirstStrength;
    static inline float flipIntensity = kFirstStrength;
    static inline float colorIntensity = kFirstStrength;

    void Start() override;
};

} // namespace lr
