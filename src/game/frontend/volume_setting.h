#pragma once
// A volume control for a settings screen: two buttons bound to `louder()` and `quieter()` step
// the volume stored under `key` ("MasterVolume" or "MusicVolume", floats 0..1, default 1) and
// a label shows it as "<caption> 80%". The desktop player hears the change in the next frame.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class Text;
} // namespace lr

namespace lr::game {

class VolumeSetting : public Behaviour {
    LR_COMPONENT(VolumeSetting, Behaviour)

  public:
    std::string key = "MasterVolume";
    std::string caption = "Volume";
    float step = 0.1f;
    Ref<Text> label;

    void Start() override;
    void louder();
    void quieter();

  private:
    void change(float by);
    void show();
};

} // namespace lr::game
