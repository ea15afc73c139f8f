/*
 * Drives an actor forward frame by frame and turns it between two headings on taps. Update starts
 * the run, probes the ground and moves the actor, then lays trail and turns if the probe hit.
 * Started and isAlive gate the movement, and pos carries the last head position from Update to the
 * burst in OnCollisionEnter.
 */
#include "game/controllers/cube_movement.h"

#include "game/controllers/line_pieces.h"
#include "game/vocabulary/keys.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/runtime/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(CubeMovement)

void CubeMovement::describe(TypeBuilder<CubeMovement>& t) {
    describeActorLine(t);
    t.field(LR_FIELD(loopCount))
        .means("Turns taken; its parity picks the heading of the next turn")
        .field(LR_FIELD(StartText))
        .means("Start prompt, hidden by any tap")
        .field(LR_FIELD(RestartText))
        .means("Restart prompt, shown at death")
        .field(LR_FIELD(Restartbutton))
        .means("Restart button, shown at death; it calls Restart()")
        .op("Restart", &CubeMovement::Restart);
}

namespace {
constexpr float kOddYaw = 90, kEvenYaw = 0;
} // namespace

// Needs Actor to be set; Update checks that before calling.
bool CubeMovement::isGrounded() const {
    return groundBelow(scene(), Actor->transform().position(), distFromGround);
}

void CubeMovement::Start() {
    onGround = true;
    loopCount = 0;
    isAlive = true;
    Started = false;
}

void CubeMovement::Update() {
    const bool tap = Input::tapDown() || Input::GetKeyDown(Key::Space);
    if (tap) {
        setActive(StartText, false);
        Started = true;
        setActive(music, true);
    }
    if (!isAlive || !Started || !Actor) return;
    onGround = isGrounded();
    Transform& actor = Actor->transform();
    // Taken before the move, so the trail cube fills the place the head is leaving.
    pos = actor.position();
    actor.translate(Vector3::forward() * speed, Space::Self);
    if (!onGround) return;
    layTrailCube(scene(), pos, mat);
    if (tap) {
        // The count is read before it grows: successive turns find 0, 1, 2 and face 0, 90, 0
        // degrees. A tap in the air returns above and leaves the count as it was.
        actor.setEulerAngles({0, loopCount % 2 != 0 ? kOddYaw : kEvenYaw, 0});
        loopCount += 1;
    }
}

void CubeMovement::OnCollisionEnter(Collision& collision) {
    if (!collision.gameObject.compareTag(tags::Death)) return;
    Started = false;
    isAlive = false;
    setActive(music, false);
    burstIntoCubes(scene(), pos, mat);
    setActive(RestartText, true);
    setActive(Restartbutton, true);
}

void CubeMovement::Restart() { SceneManager::LoadScene(kLevelIndex); }

} // namespace lr::game
