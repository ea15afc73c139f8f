/*
 * Turns a scene into a DrawList, a flat record of one frame. The main camera is read first,
 * because the view volume that culls meshes is built from the camera and fog already copied into
 * the list. Lights and meshes are gathered only when there is a main camera; the UI is laid out
 * and added either way. Camera and mesh poses both go through drawnPose, so the same PoseHistory
 * blends them, while lights use their current transforms.
 */
#include "platform/render/frame_builder.h"

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/interpolation.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_effects.h"
#include "platform/render/view_volume.h"
#include "platform/scene/scene.h"
#include "platform/ui/shown_text.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_layout.h"

namespace lr {
namespace {

Color faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

Pose drawnPose(const Transform& t, const PoseHistory* poses) {
    return poses ? poses->pose(t) : currentPose(t);
}

void addCamera(const Scene& scene, DrawList& list, const PoseHistory* poses) {
    const Camera* camera = Camera::main(scene);
    if (!camera) return;
    const Pose pose = drawnPose(camera->transform(), poses);
    DrawCamera& c = list.camera;
    c.position = pose.position;
    c.rotation = pose.rotation;
    c.fieldOfView = camera->fieldOfView;
    c.nearClip = camera->nearClipPlane;
    c.farClip = camera->farClipPlane;
    c.background = camera->backgroundColor;
    c.orthographic = camera->orthographic;
    c.orthoSize = camera->orthographicSize;

    const GameObject& object = camera->gameObject();
    if (const auto* bloom = object.getComponent<BloomEffect>(); bloom && bloom->isLive()) {
        list.post.bloom = true;
        list.post.bloomThreshold = bloom->threshold;
        list.post.bloomIntensity = bloom->intensity;
    }
    if (const auto* glitch = object.getComponent<GlitchEffect>(); glitch && glitch->isLive()) {
        list.post.glitch = true;
        // These are statics shared by every GlitchEffect, so the component only decides whether
        // the glitch is on; the bloom numbers above come from the instance.
        list.post.intensity = GlitchEffect::intensity;
        list.post.flipIntensity = GlitchEffect::flipIntensity;
        list.post.colorIntensity = GlitchEffect::colorIntensity;
    }
    list.post.time = static_cast<float>(Time::unscaledTime());
}

void addLights(const Scene& scene, DrawList& list) {
    for (const Light* light : scene.findObjectsOfType<Light>()) {
        if (!light->enabled) continue;
        DrawLight d;
        d.point = light->kind == Light::Kind::Point;
        d.direction = light->transform().forward();
        d.position = light->transform().position();
        d.range = light->range;
        d.color = light->color;
        d.intensity = light->intensity;
        list.lights.push_back(d);
    }
    // Asks the scene rather than list.lights, which is also empty when the lights found are all
    // disabled; testing the list would put a sun into a scene that was darkened on purpose.
    if (!scene.findObjectOfType<Light>(true)) {
        DrawLight sun;
        sun.direction = Quaternion::euler(50, -30, 0) * Vector3::forward();
        list.lights.push_back(sun);
    }
}

// An opaque cube just like the one before it covers exactly its pixels with its colour: a line
// standing still lays one tail piece a tick on the same spot, hundreds of them while a level
// waits for its first press, and each one drawn would cost as much as the first.
bool repeatsTheLast(const std::vector<DrawMesh>& drawn, const DrawMesh& m) {
    // A translucent cube is kept even when it repeats, since each layer blends over the one below
    // and changes the pixel again.
    if (drawn.empty() || m.color.a < 1) return false;
    // Only the last cube kept is compared, so the cost per mesh stays the same however long the
    // list grows. Of A, A, B, A the second A is dropped and the last one stays.
    const DrawMesh& last = drawn.back();
    return last.position == m.position && last.rotation == m.rotation && last.scale == m.scale &&
           last.color == m.color && last.emission == m.emission;
}

// Only the cubes the camera can see (a cube's bounding sphere is half its scaled diagonal),
// and of opaque ones standing in the same place one after another only the first.
void addMeshes(const Scene& scene, DrawList& list, const PoseHistory* poses, const ViewVolume& view) {
    for (const MeshRenderer* r : scene.findObjectsOfType<MeshRenderer>()) {
        if (!r->enabled) continue;
        const Pose pose = drawnPose(r->transform(), poses);
        DrawMesh m;
        m.position = pose.position;
        m.scale = pose.scale;
        // With scale (2, 2, 1) the radius is 0.5 * 3 = 1.5. The sphere holds at any rotation, so a
        // cube can be turned away before its rotation and material are copied.
        if (!view.sees(m.position, 0.5f * m.scale.length())) continue;
        m.rotation = pose.rotation;
        if (const auto& material = r->sharedMaterial()) {
            m.color = material->color;
            m.emission = material->emission;
        }
        if (!repeatsTheLast(list.meshes, m)) list.meshes.push_back(m);
    }
}

// Adds the entries for one placed element, whose type is found by trying each cast in turn; an
// element of another type adds nothing. The placement's alpha multiplies the alpha of each colour
// used.
void addWidget(const UiPlacement& p, UiScale scale, std::vector<DrawUi>& ui) {
    DrawUi d;
    d.x = p.x, d.y = p.y, d.w = p.w, d.h = p.h;
    if (const auto* image = dynamic_cast<const Image*>(p.element)) {
        d.kind = image->sprite ? DrawUi::Image : DrawUi::Rect;
        d.image = image->sprite;
        d.color = faded(image->color, p.alpha);
        ui.push_back(d);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(p.element)) {
        d.kind = raw->texture ? DrawUi::Image : DrawUi::Rect;
        d.image = raw->texture;
        d.color = faded(raw->color, p.alpha);
        ui.push_back(d);
    } else if (const auto* slider = dynamic_cast<const Slider*>(p.element)) {
        // A slider becomes two entries made from one DrawUi: the full box in the background
        // colour, then the same box narrowed to the filled share, later in the list. With p.w 200
        // and a normalized value of 0.25 the fill is 50 wide; at 0 it is left out.
        d.color = faded(slider->backgroundColor, p.alpha);
        ui.push_back(d);
        d.w = p.w * slider->normalizedValue();
        d.color = faded(slider->fillColor, p.alpha);
        if (d.w > 0) ui.push_back(d);
    } else if (const auto* text = dynamic_cast<const Text*>(p.element)) {
        d.kind = DrawUi::Text;
        d.text = shownText(text->text);
        // Only the vertical scale counts: a font size of 20 at scale.y 1.5 becomes 30.
        d.fontSize = text->fontSize * scale.y;
        d.align = static_cast<int>(text->alignment);
        d.color = faded(text->color, p.alpha);
        ui.push_back(d);
    }
}

} // namespace

DrawList buildDrawList(const Scene& scene, int width, int height, int qualityLevel,
                       const PoseHistory* poses) {
    DrawList list;
    // Stays in force when there is no main camera, so a scene with nothing but UI has a black
    // background; addCamera overwrites it otherwise.
    list.camera.background = Color::black();
    list.fog = {scene.fog.enabled, scene.fog.color, scene.fog.density};
    list.ambient = scene.ambientLight;
    list.qualityLevel = qualityLevel;
    if (Camera::main(scene)) {
        addCamera(scene, list, poses);
        addLights(scene, list);
        // A height of 0 would divide by zero, so the aspect falls back to 1.
        const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
        addMeshes(scene, list, poses, ViewVolume(list.camera, aspect, list.fog));
    }
    const UiScale scale = uiScale(width, height);
    for (const UiPlacement& p : layoutUi(scene, width, height))
        addWidget(p, scale, list.ui);
    return list;
}

} // namespace lr
