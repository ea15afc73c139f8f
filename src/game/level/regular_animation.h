#pragma once
// A keyed animation: when the line enters the trigger volume, the linked object moves, turns
// and rescales towards a target placement fixed at scene start, until endTime seconds have
// passed. It remembers the crowns reached when it was set off, so that a restart from a crown
// reached before that puts the object back where the level started it.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class GameEditor;

class RegularAnimation : public Behaviour {
    LR_COMPONENT(RegularAnimation, Behaviour)

  public:
    Ref<GameObject> Object;
    float PositionX = 0;
    bool AnimatePosX = false;
    float PositionY = 0;
    bool AnimatePosY = true;
    float PositionZ = 0;
    bool AnimatePosZ = false;
    float RotationX = 0;
    bool AnimateRotX = false;
    float RotationY = 0;
    bool AnimateRotY = false;
    float RotationZ = 0;
    bool AnimateRotZ = false;
    Ref<GameObject> TargetScaleObject;
    bool AnimateScale = false;
    float speed = 5;
    float endTime = 90;
    int CheckpointSort = 0;
    Ref<GameEditor> core;
    bool isMoving = false;
    Vector3 TargetPos;
    Quaternion TargetRot;
    Vector3 TargetScale;
    Vector3 StarterPosition;
    Quaternion StarterRotation;
    Vector3 StarterScale;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    void CreateVariables();
    void StopAnimate();
    void ResetObject();

  private:
    bool restartPutsBack() const;
    void animate();
};

} // namespace lr::game
