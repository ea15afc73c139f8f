/*
 * Registers the camera and light components, gives their fields the names and help texts they are
 * known by, and picks a scene's main camera.
 */
#include "platform/render/camera.h"

#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr {

// The names stand in the order of the enumerators, Directional then Point; keep the two lists in
// step.
template <> struct EnumNames<Light::Kind> {
    static std::vector<std::string> names() { return {"Directional", "Point"}; }
};

LR_DEFINE_COMPONENT(Camera)
LR_DEFINE_COMPONENT(Light)

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field(LR_FIELD(enabled))
        .means("Whether the camera draws; the first enabled one tagged \"MainCamera\" is the main camera")
        .field(LR_FIELD(backgroundColor))
        .means("Colour behind everything")
        .field(LR_FIELD(fieldOfView))
        .means("Vertical view angle in degrees")
        .field(LR_FIELD(nearClipPlane))
        .means("Nearest distance drawn")
        .field(LR_FIELD(farClipPlane))
        .means("Farthest distance drawn")
        .field(LR_FIELD(orthographic))
        .means("Draws without perspective")
        .field(LR_FIELD(orthographicSize))
        .means("Half the view height in units, when orthographic");
}

void Light::describe(TypeBuilder<Light>& t) {
    t.field(LR_FIELD(enabled))
        .means("Whether the light shines")
        .field(LR_FIELD(kind))
        .means("Directional (like the sun) or Point (from the object outwards)")
        .field(LR_FIELD(color))
        .means("Colour of the light")
        .field(LR_FIELD(intensity))
        .means("Brightness factor")
        .field(LR_FIELD(range))
        .means("Reach of a point light in units")
        .op("SetEnabled", &Light::SetEnabled)
        .means("Turns the light on or off");
}

// One pass in the order the scene lists its cameras: an enabled tagged camera ends the search, and
// the first enabled one is kept as the fallback. With an untagged A ahead of a tagged B, B is
// returned; with B disabled, A is. The result is null when no camera is enabled.
Camera* Camera::main(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* c : scene.findObjectsOfType<Camera>()) {
        if (!c->enabled) continue;
        if (c->compareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

} // namespace lr
