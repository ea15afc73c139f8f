#pragma once
// Gems and their counter, the song's percentage label, and the zones that drive the camera's
// bloom threshold and glitch strengths.
#include "platform/audio/audio_source.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

class gem : public Behaviour {
    LR_COMPONENT(gem, Behaviour)

  public:
    static inline int scoreint = 0; // gems collected in the current level

    void OnCollisionEnter(Collision& other) override;
    void OnTriggerEnter(Collider& other) override;

  private:
    void collect();
    bool collected_ = false;
};

class gemcon : public Behaviour {
    LR_COMPONENT(gemcon, Behaviour)

  public:
    Ref<Text> score, score2;
    void Start() override;
    void Update() override;
};

class perc_calc : public Behaviour {
    LR_COMPONENT(perc_calc, Behaviour)

  public:
    Ref<AudioSource> _audio;
    Ref<Text> DisplayUI;
    void Update() override;

  private:
    float length = 0;
    float CurrentTime = 0;
};

// The percentage label: position / length x 100, rounded half away from zero, then "%".
// A clip of no length shows "0%".
std::string percentText(float currentTime, float length);

class bloomcontroller : public Behaviour {
    LR_COMPONENT(bloomcontroller, Behaviour)

  public:
    float wutdouwanttohave = 0;
    float lerpTime = 0.2f;
    bool plus = false, minus = false;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    bool hited = false;
};

class glitch : public Behaviour {
    LR_COMPONENT(glitch, Behaviour)

  public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace lr::game
