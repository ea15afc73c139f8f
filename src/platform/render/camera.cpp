#include "platform/render/camera.h"

#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr {

template <>
struct EnumNames<Light::Kind> {
    static std::vector<std::string> names() { return {"Directional", "Point"}; }
};

LR_DEFINE_COMPONENT(Camera)
LR_DEFINE_COMPONENT(Light)

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("enabled", &Camera::enabled)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize);
}

void Light::describe(TypeBuilder<Light>& t) {
    t.field("enabled", &Light::enabled)
        .field("kind", &Light::kind)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .op("SetEnabled", &Light::SetEnabled);
}

Camera* Camera::main(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* c : scene.findObjectsOfType<Camera>()) {
        if (!c->enabled) continue;
        if (c->compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace lr
