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
    t.field("TriggerTypes", &Trig::TriggerTypes)
        .field("TargetCamera", &Trig::TargetCamera)
        .field("TargetDistance", &Trig::TargetDistance)
        .field("TargetPivotOffset", &Trig::TargetPivotOffset)
        .field("TargetSmoothing", &Trig::TargetSmoothing)
        .field("TargetRotationSmoothing", &Trig::TargetRotationSmoothing)
        .field("ChangeTargetObject", &Trig::ChangeTargetObject)
        .field("TargetObjectToSee", &Trig::TargetObjectToSee)
        .field("Got", &Trig::Got)
        .field("HighJump", &Trig::HighJump)
        .field("TargetSpeed", &Trig::TargetSpeed)
        .field("DensityTo", &Trig::DensityTo)
        .field("DensitySpeed", &Trig::DensitySpeed)
        .field("ColorTo", &Trig::ColorTo)
        .field("ColorSpeed", &Trig::ColorSpeed)
        .field("endLerp", &Trig::endLerp)
        .field("lerp", &Trig::lerp)
        .field("renderers", &Trig::renderers)
        .field("meshColorTo", &Trig::meshColorTo)
        .field("lerpSpeed", &Trig::lerpSpeed)
        .field("meshByTag", &Trig::meshByTag)
        .field("byTag", &Trig::byTag)
        .field("TargetObject", &Trig::TargetObject)
        .field("SetTo", &Trig::SetTo)
        .op("EndedLerping", &Trig::EndedLerping)
        .op("ReturnTail", &Trig::ReturnTail);
}

void Trig::OnTriggerEnter(Collider& other) {
    GameObject& entering = other.gameObject();
    if (!entering.compareTag(tags::Player)) return;
    Got = entering.getComponent<MainLine>();
    switch (TriggerTypes) {
        case TrigType::Camera: changeCamera(); break;
        case TrigType::Jump: jump(); break;
        case TrigType::Speed:
            if (Got) Got->speed = TargetSpeed;
            break;
        case TrigType::Fog:
        case TrigType::MeshColor:
        case TrigType::CameraBackground:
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
    TargetCamera->ChangeVar(TargetDistance, TargetSmoothing, TargetRotationSmoothing, TargetPivotOffset);
    if (ChangeTargetObject) TargetCamera->Target = TargetObjectToSee;
}

void Trig::jump() {
    if (!Got) return;
    Got->NoTail = true;
    Invoke(steps::ReturnTail, HighJump / 500);
    Got->recentlyJumping = true;
    if (auto* body = Got->gameObject().getComponent<Rigidbody>()) {
        body->setMass(1);
        body->AddForce({0, HighJump, 0}, ForceMode::Force);
    }
}

void Trig::Update() {
    if (!lerp) return;
    switch (TriggerTypes) {
        case TrigType::MeshColor: fadeMeshes(); break;
        case TrigType::Fog: fadeFog(); break;
        case TrigType::CameraBackground: fadeBackground(); break;
        default: break;
    }
}

namespace {
void fadeRenderer(MeshRenderer& renderer, Color to, float t) {
    Material& own = renderer.material();
    own.color = lerp(own.color, to, t);
}
}  // namespace

void Trig::fadeMeshes() {
    float t = lerpSpeed * Time::deltaTime();
    if (!meshByTag) {
        if (renderers) fadeRenderer(*renderers, meshColorTo, t);
        return;
    }
    for (GameObject* tagged : scene().findWithTag(byTag))
        if (auto* renderer = tagged->getComponent<MeshRenderer>()) fadeRenderer(*renderer, meshColorTo, t);
}

void Trig::fadeFog() {
    if (DensitySpeed == 0 && ColorSpeed == 0) {
        lerp = false;
        return;
    }
    FogSettings& fog = scene().fog;
    float dt = Time::deltaTime();
    if (DensitySpeed > 0) fog.density = ::lr::lerp(fog.density, DensityTo, DensitySpeed * dt);
    if (ColorSpeed > 0) fog.color = ::lr::lerp(fog.color, ColorTo, ColorSpeed * dt);
}

void Trig::fadeBackground() {
    if (lerpSpeed == 0) {
        lerp = false;
        return;
    }
    Camera* camera = TargetCamera ? TargetCamera->gameObject().getComponent<Camera>() : nullptr;
    if (!camera) return;
    camera->backgroundColor = ::lr::lerp(camera->backgroundColor, ColorTo, lerpSpeed * Time::deltaTime());
}

void Trig::EndedLerping() { lerp = false; }

void Trig::ReturnTail() {
    if (Got) Got->NoTail = false;
}

}  // namespace lr::game
