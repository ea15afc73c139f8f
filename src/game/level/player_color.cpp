#include "game/level/player_color.h"

#include "game/vocabulary/keys.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(PlayerColor)

void PlayerColor::describe(TypeBuilder<PlayerColor>& t) {
    t.field("TargetObject", &PlayerColor::TargetObject)
        .field("meshRenderer", &PlayerColor::meshRenderer)
        .field("color", &PlayerColor::color)
        .field("OneObject", &PlayerColor::OneObject)
        .field("Tags", &PlayerColor::Tags)
        .field("isChanging", &PlayerColor::isChanging)
        .field("targetColor", &PlayerColor::targetColor)
        .field("lerpSpeed", &PlayerColor::lerpSpeed)
        .field("WhatTag", &PlayerColor::WhatTag)
        .field("collection", &PlayerColor::collection)
        .op("EndLerping", &PlayerColor::EndLerping);
}

void PlayerColor::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    isChanging = true;
    // A rate of 0 never ends by itself (1 / 0 is an endless wait), and it changes nothing either.
    Invoke(steps::EndLerping, 1.0f / lerpSpeed);
}

void PlayerColor::Update() {
    if (!isChanging) return;
    if (OneObject && TargetObject) fadeObject(*TargetObject);
    if (Tags) {
        collection.clear();
        for (GameObject* tagged : scene().findWithTag(WhatTag)) collection.emplace_back(tagged);
        for (const Ref<GameObject>& tagged : collection)
            if (tagged) fadeObject(*tagged);
    }
}

void PlayerColor::fadeObject(GameObject& object) {
    meshRenderer = object.getComponent<MeshRenderer>();
    if (!meshRenderer) return;
    Material& own = meshRenderer->material();
    color = lerp(own.color, targetColor, lerpSpeed * Time::deltaTime());
    own.color = color;
}

void PlayerColor::EndLerping() { isChanging = false; }

}  // namespace lr::game
