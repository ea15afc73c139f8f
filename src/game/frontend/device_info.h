#pragma once
// The device overlay: the average frame rate, the battery charge and the device model on three
// lines that glide in when the stored "info" switch is on and back out when it is off. Beside
// it: the settings switch for it, a label showing the model once, and the frame-rate cap.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class Text;
}

namespace lr::game {

class info : public Behaviour {
    LR_COMPONENT(info, Behaviour)

  public:
    int use = 0; // the stored switch: 1 shown, 0 hidden
    Ref<Text> fps;
    Ref<Text> battery;
    Ref<Text> model;
    float speed = 0;                      // glide fraction per frame
    Ref<Transform> trafps, trabat, tramo; // the moved lines
    Ref<Transform> fpspos, batpos, mopos; // where they show
    Ref<Transform> bf, bb, bm;            // where they park

    void Update() override;
    void back();

  private:
    void glide(const Ref<Transform>& line, const Ref<Transform>& goal) const;
    void refreshTexts();
};

class infocontroller : public Behaviour {
    LR_COMPONENT(infocontroller, Behaviour)

  public:
    int info = 0;

    void Update() override;
    void infoeiei();
};

class modelname : public Behaviour {
    LR_COMPONENT(modelname, Behaviour)

  public:
    Ref<Text> text;

    void Start() override;
};

class FrameRate : public Behaviour {
    LR_COMPONENT(FrameRate, Behaviour)

  public:
    int target = 60;

    void Start() override;
    void Update() override;
};

// The overlay's lines. The frame rate is the whole run's average on the game clock; before the
// clock has moved it reads 0.
std::string frameRateText(long frames, double gameSeconds);
std::string batteryText(float level);

} // namespace lr::game
