#pragma once
// A trigger volume that, when the line enters it, fades the material colour of one object
// and/or of every object with a tag towards a target colour; the fade stops after
// 1 / lerpSpeed seconds, wherever it has got to.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class PlayerColor : public Behaviour {
    LR_COMPONENT(PlayerColor, Behaviour)

  public:
    Ref<GameObject> TargetObject;
    Ref<MeshRenderer> meshRenderer;
    Color color;
    bool OneObject = true;
    bool Tags = false;
    bool isChanging = false;
    Color targetColor;
    float lerpSpeed = 0;
    std::string WhatTag;
    std::vector<Ref<GameObject>> collection;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void EndLerping();

  private:
    void fadeObject(GameObject& object);
};

} // namespace lr::game
