#pragma once
// The flag-steered line: an actor moves `speed` units along its own facing every frame once a
// tap has started the run, lays a trail of plain cubes while grounded, and takes its facing
// from a two-way heading flag on every physics step. A grounded tap picks the flag from the
// parity of the process-wide physics step count. Touching "obstacle" bursts it into cubes.
#include <memory>

#include "game/controllers/line_pieces.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr::game {

class playmovement : public Behaviour, public ActorLine {
    LR_COMPONENT(playmovement, Behaviour)

  public:
    bool diriction = false;

    // Physics steps since the scene started (plus one per tap in u-turn mode); its parity is
    // what a tap turns into a heading.
    static int loopCount;
    // U-turn mode: nothing in the game sets it; a level component may.
    static bool uturn;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(Collision& collision) override;

    bool isGrounded() const;

  private:
    void turnOnTap();
};

} // namespace lr::game
