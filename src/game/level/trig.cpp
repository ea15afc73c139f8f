/*
 * Applies one of seven effects when an object tagged as the player enters. Camera, Jump, Speed and
 * SetActive act within OnTriggerEnter; Fog, MeshColor and CameraBackground only raise the lerp
 * flag there, and Update carries the fade on each frame until the flag drops, normally through the
 * scheduled EndedLerping. A jump has a delayed second half too: ReturnTail gives the tail back to
 * the line held in Got. Fades move by a share of the remaining gap, so they slow down towards
 * their target.
 */
#include "game/level/trig.h"

#include "game/level/main_line.h"
#include "game/level/new_camera_controller.h"
#include "game/vocabulary/keys.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(Trig)

void Trig::describe(TypeBuilder<Trig>& t) {
    t.field(LR_FIELD(TriggerTypes))
        .means("What the zone does when the line enters: Camera, Jump, Speed, Fog, MeshColor, SetActive or "
               "CameraBackground")
        .field(LR_FIELD(TargetCamera))
        .means("Follow camera changed (Camera and CameraBackground zones)")
        .field(LR_FIELD(TargetDistance))
        .means("Camera zone: the camera's new offset from its target")
        .field(LR_FIELD(TargetPivotOffset))
        .means("Camera zone: the camera's new extra offset")
        .field(LR_FIELD(TargetSmoothing))
        .means("Camera zone: the new position easing rate")
        .field(LR_FIELD(TargetRotationSmoothing))
        .means("Camera zone: the new rotation easing rate")
        .field(LR_FIELD(ChangeTargetObject))
        .means("Camera zone: also change what the camera follows")
        .field(LR_FIELD(TargetObjectToSee))
        .means("Camera zone: the new object to follow")
        .field(LR_FIELD(Got))
        .means("The line that entered most recently")
        .field(LR_FIELD(HighJump))
        .means("Jump zone: upward force; the trail pauses this ÷ 500 seconds")
        .field(LR_FIELD(TargetSpeed))
        .means("Speed zone: the line's new speed")
        .field(LR_FIELD(DensityTo))
        .means("Fog zone: fog density faded to")
        .field(LR_FIELD(DensitySpeed))
        .means("Fog zone: density fade rate per second")
        .field(LR_FIELD(ColorTo))
        .means("Fog zone: fog colour faded to; CameraBackground zone: background colour faded to")
        .field(LR_FIELD(ColorSpeed))
        .means("Fog zone: colour fade rate per second")
        .field(LR_FIELD(endLerp))
        .means("Seconds after entry at which a fade stops (Fog, MeshColor, CameraBackground)")
        .field(LR_FIELD(lerp))
        .means("A fade of this zone is running")
        .field(LR_FIELD(renderers))
        .means("MeshColor zone: the mesh recoloured when not by tag")
        .field(LR_FIELD(meshColorTo))
        .means("MeshColor zone: colour faded to")
        .field(LR_FIELD(lerpSpeed))
        .means("MeshColor and CameraBackground zones: fade rate per second")
        .field(LR_FIELD(meshByTag))
        .means("MeshColor zone: recolour every object tagged byTag instead")
        .field(LR_FIELD(byTag))
        .means("MeshColor zone: tag of the objects recoloured")
        .field(LR_FIELD(TargetObject))
        .means("SetActive zone: the object switched")
        .field(LR_FIELD(SetTo))
        .means("SetActive zone: on (true) or off (false)")
        .op("EndedLerping", &Trig::EndedLerping)
        .op("ReturnTail", &Trig::ReturnTail);
}

void Trig::OnTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    if (!entering.compareTag(tags::Player)) return;
    // Empty when the tagged object has no MainLine, which is why the speed change, jump and
    // ReturnTail check it before use.
    Got = entering.getComponent<MainLine>();
    switch (TriggerTypes) {
    case TrigType::Camera:
        changeCamera();
        break;
    case TrigType::Jump:
        jump();
        break;
    case TrigType::Speed:
        if (Got) Got->speed = TargetSpeed;
        break;
    case TrigType::Fog:
    case TrigType::MeshColor:
    case TrigType::CameraBackground:
        // The three fades share this flag and timer; Update picks the kind of fade from
        // TriggerTypes.
        lerp = true;
        Invoke(steps::EndedLerping, endLerp);
        break;
    case TrigType::SetActive:
        if (TargetObject) TargetObject->SetActive(SetTo);
        break;
    }
}

void Trig::changeCamera() {
    if (!TargetCamera) return;
    // The two rates are neighbouring floats, so swapping them would still compile: position easing
    // goes first, then rotation.
    TargetCamera->ChangeVar(TargetDistance, TargetSmoothing, TargetRotationSmoothing, TargetPivotOffset);
    // With TargetObjectToSee empty this clears the camera's target, and the camera then stands
    // still.
    if (ChangeTargetObject) TargetCamera->Target = TargetObjectToSee;
}

void Trig::jump() {
    if (!Got) return;
    Got->NoTail = true;
    // A stronger jump pauses the tail for longer: the default HighJump of 500 gives 1 second, 750
    // gives 1.5.
    Invoke(steps::ReturnTail, HighJump / 500);
    Got->recentlyJumping = true;
    if (auto* body = Got->gameObject().getComponent<Rigidbody>()) {
        // What a force does depends on the mass, so fixing it at 1 makes the same HighJump lift
        // any line equally. The mass is not put back afterwards.
        body->setMass(1);
        body->AddForce({0, HighJump, 0}, ForceMode::Force);
    }
}

void Trig::Update() {
    if (!lerp) return;
    switch (TriggerTypes) {
    case TrigType::MeshColor:
        fadeMeshes();
        break;
    case TrigType::Fog:
        fadeFog();
        break;
    case TrigType::CameraBackground:
        fadeBackground();
        break;
    default:
        break;
    }
}

namespace {
// As a free function outside Trig it can call lerp by its plain name; inside Trig's methods the
// bool member of that name hides the function.
void fadeRenderer(MeshRenderer& renderer, Color to, float t) {
    Material& own = renderer.material();
    own.color = lerp(own.color, to, t);
}
} // namespace

void Trig::fadeMeshes() {
    float t = lerpSpeed * Time::deltaTime();
    if (!meshByTag) {
        if (renderers) fadeRenderer(*renderers, meshColorTo, t);
        return;
    }
    // The tag is looked up again each frame, so objects that gain it during the fade join in.
    for (GameObject* tagged : scene().findWithTag(byTag))
        if (auto* renderer = tagged->getComponent<MeshRenderer>()) fadeRenderer(*renderer, meshColorTo, t);
}

void Trig::fadeFog() {
    // With both rates 0 there is nothing to fade, so the flag drops at once instead of waiting for
    // endLerp.
    if (DensitySpeed == 0 && ColorSpeed == 0) {
        lerp = false;
        return;
    }
    FogSettings& fog = scene().fog;
    float dt = Time::deltaTime();
    // The full name ::lr::lerp is needed because the member lerp hides the function. Each part has
    // its own rate: DensitySpeed 0 with ColorSpeed 5 fades the colour and leaves the density
    // alone.
    if (DensitySpeed > 0) fog.density = ::lr::lerp(fog.density, DensityTo, DensitySpeed * dt);
    if (ColorSpeed > 0) fog.color = ::lr::lerp(fog.color, ColorTo, ColorSpeed * dt);
}

void Trig::fadeBackground() {
    if (lerpSpeed == 0) {
        lerp = false;
        return;
    }
    // The Camera is looked for on the follow camera's own object. If there is none, nothing fades
    // and the flag stays up until EndedLerping runs.
    Camera* camera = TargetCamera ? TargetCamera->gameObject().getComponent<Camera>() : nullptr;
    if (!camera) return;
    camera->backgroundColor = ::lr::lerp(camera->backgroundColor, ColorTo, lerpSpeed * Time::deltaTime());
}

void Trig::EndedLerping() { lerp = false; }

void Trig::ReturnTail() {
    // Got is read when the pause ends, so this reaches the line that entered most recently.
    if (Got) Got->NoTail = false;
}

} // namespace lr::game
