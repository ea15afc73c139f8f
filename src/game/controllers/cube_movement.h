#pragma once
// The plain cube line: once a tap has started it, the actor moves `speed` units along its own
// facing every frame, lays a trail of plain cubes while grounded and turns between 0 and 90
// degrees on each grounded tap. Touching "Death" bursts it into cubes and shows the restart
// prompt, whose button reloads the level.
#include <memory>

#include "game/controllers/line_pieces.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class CubeMovement : public Behaviour, public ActorLine {
    LR_COMPONENT(CubeMovement, Behaviour)

  public:
    Ref<GameObject> StartText;
    Ref<GameObject> RestartText;
    Ref<GameObject> Restartbutton;

    // The plain cube level sits at this build index.
    static constexpr int kLevelIndex = 2;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(Collision& collision) override;

    bool isGrounded() const;
    void Restart();

  private:
    int loopCount = 0;
};

} // namespace lr::game
