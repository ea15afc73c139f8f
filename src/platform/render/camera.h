#pragma once
// A camera; the first enabled one tagged "MainCamera" (or else the first one) is the main camera.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {

class Scene;

class Camera : public Component {
    LR_COMPONENT(Camera, Component)

  public:
    bool enabled = true;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;

    static Camera* main(const Scene& scene);
};

class Light : public Component {
    LR_COMPONENT(Light, Component)

  public:
    enum class Kind { Directional, Point };
    bool enabled = true;
    Kind kind = Kind::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;

    // Switches the light on or off (buttons, animation events, the runner's calls).
    void SetEnabled(bool on) { enabled = on; }
};

} // namespace lr
