#pragma once
// The general-purpose trigger zone of editor-built levels. When the line enters it, it changes
// the follow camera, throws the line up, sets its speed or switches an object at once, or starts
// a fade of the fog, of mesh colours or of the camera's background that runs for endLerp seconds.
// Its mesh is for editing only: the session switches it off when the level starts.
#include <string>

#include "game/level/trig_type.h"
#include "platform/core/math.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class MainLine;
class NewCameraController;

class Trig : public Behaviour {
    LR_COMPONENT(Trig, Behaviour)

  public:
    TrigType TriggerTypes = TrigType::Camera;
    Ref<NewCameraController> TargetCamera;
    Vector3 TargetDistance{-5, 7, -5};
    Vector3 TargetPivotOffset{0, 0, 0};
    float TargetSmoothing = 1;
    float TargetRotationSmoothing = 1;
    bool ChangeTargetObject = false;
    Ref<Transform> TargetObjectToSee;
    Ref<MainLine> Got;
    float HighJump = 500;
    float TargetSpeed = 10;
    float DensityTo = 0.01f;
    float DensitySpeed = 5;
    Color ColorTo = Color::white();
    float ColorSpeed = 5;
    float endLerp = 5;
    bool lerp = false;
    Ref<MeshRenderer> renderers;
    Color meshColorTo = Color::black();
    float lerpSpeed = 5;
    bool meshByTag = false;
    std::string byTag;
    Ref<GameObject> TargetObject;
    bool SetTo = false;

    void OnTriggerEnter(Collider& other) override;
    void Update() override;
    void EndedLerping();
    void ReturnTail();

  private:
    void changeCamera();
    void jump();
    void fadeMeshes();
    void fadeFog();
    void fadeBackground();
};

} // namespace lr::game
