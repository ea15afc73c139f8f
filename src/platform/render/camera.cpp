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
    t.field(LR_FIELD(enabled))
        .field(LR_FIELD(backgroundColor))
        .field(LR_FIELD(fieldOfView))
        .field(LR_FIELD(nearClipPlane))
        .field(LR_FIELD(farClipPlane))
        .field(LR_FIELD(orthographic))
        .field(LR_FIELD(orthographicSize));
}

void Light::describe(TypeBuilder<Light>& t) {
    t.field(LR_FIELD(enabled))
        .field(LR_FIELD(kind))
        .field(LR_FIELD(color))
        .field(LR_FIELD(intensity))
        .field(LR_FIELD(range))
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
