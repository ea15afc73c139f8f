/*
 * Fades material colours after the player's entry. OnTriggerEnter raises isChanging and schedules
 * EndLerping; while the flag is up, Update hands the chosen objects to fadeObject, which moves
 * each colour one step closer. EndLerping only lowers the flag, so colours stay where the last
 * step left them.
 */
#include "game/level/player_color.h"

#include "game/vocabulary/keys.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(PlayerColor)

void PlayerColor::describe(TypeBuilder<PlayerColor>& t) {
    t.field(LR_FIELD(TargetObject))
        .means("The single object to recolour")
        .field(LR_FIELD(meshRenderer))
        .means("The renderer recoloured most recently")
        .field(LR_FIELD(color))
        .means("The colour written most recently")
        .field(LR_FIELD(OneObject))
        .means("Recolour TargetObject")
        .field(LR_FIELD(Tags))
        .means("Recolour every object tagged WhatTag")
        .field(LR_FIELD(isChanging))
        .means("The fade is running")
        .field(LR_FIELD(targetColor))
        .means("Colour faded towards")
        .field(LR_FIELD(lerpSpeed))
        .means("Fade rate per second; the fade also stops after 1 ÷ lerpSpeed seconds")
        .field(LR_FIELD(WhatTag))
        .means("Tag of the objects to recolour when Tags is set")
        .field(LR_FIELD(collection))
        .means("The objects found by tag in the latest frame")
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
        // The list is rebuilt each frame, so objects that gain or lose the tag during the fade are
        // picked up or dropped.
        collection.clear();
        for (GameObject* tagged : scene().findWithTag(WhatTag))
            collection.emplace_back(tagged);
        for (const Ref<GameObject>& tagged : collection)
            if (tagged) fadeObject(*tagged);
    }
}

void PlayerColor::fadeObject(GameObject& object) {
    // An object without a renderer leaves this field empty and color as it was.
    meshRenderer = object.getComponent<MeshRenderer>();
    if (!meshRenderer) return;
    Material& own = meshRenderer->material();
    // The step is a share of the gap still left, so the fade slows as it goes: at lerpSpeed 2 and
    // 0.02 s a frame each step takes 4 %, and the 25 frames in 0.5 s cover about 64 %.
    color = lerp(own.color, targetColor, lerpSpeed * Time::deltaTime());
    own.color = color;
}

void PlayerColor::EndLerping() { isChanging = false; }

} // namespace lr::game
