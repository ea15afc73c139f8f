/*
 * Moves an actor forward in Update and steers it through a flag: outside u-turn mode a grounded
 * tap sets diriction, and the next FixedUpdate turns that into a facing. FixedUpdate also advances
 * the shared loopCount, whether or not the run has started, so a tap's heading depends on how many
 * physics steps came before it.
 */
#include "game/controllers/flag_line.h"

#include "game/controllers/line_pieces.h"
#include "game/vocabulary/keys.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(playmovement)

int playmovement::loopCount = 0;
bool playmovement::uturn = false;

void playmovement::describe(TypeBuilder<playmovement>& t) {
    describeActorLine(t);
    t.field(LR_FIELD(diriction))
        .means("Heading: true faces 90 degrees about the vertical axis, false faces 0 degrees")
        .staticValue("loopCount", &playmovement::loopCount)
        .means("Turn counter; its parity selects the next heading")
        .staticValue("uturn", &playmovement::uturn)
        .means("U-turn mode, shared by every flag line: a turn faces 90 or 180 degrees instead; off unless a "
               "level sets it");
}

namespace {
constexpr float kFlagYaw = 90; // facing while the flag is set
constexpr float kUturnOddYaw = 90, kUturnEvenYaw = 180;
} // namespace

bool playmovement::isGrounded() const {
    return groundBelow(scene(), Actor->transform().position(), distFromGround);
}

void playmovement::Start() {
    // The counter is static and outlives the scene, so each start has to set it back to 0; uturn
    // is left as it was.
    loopCount = 0;
    isAlive = true;
    onGround = true;
    Started = false;
}

void playmovement::Update() {
    const bool tap = Input::tapDown();
    if (tap) {
        Started = true;
        if (music) music->SetActive(true);
    }
    if (!isAlive || !Started || !Actor) return;
    onGround = isGrounded();
    Transform& actor = Actor->transform();
    pos = actor.position();
    actor.translate(Vector3::forward() * speed, Space::Self);
    // Off the ground the frame ends here: no trail is laid, and a tap is dropped rather than kept
    // for the landing.
    if (!onGround) return;
    layTrailCube(scene(), pos, mat);
    if (tap) turnOnTap();
}

void playmovement::turnOnTap() {
    const bool odd = loopCount % 2 != 0;
    if (!uturn) {
        // FixedUpdate applies this: at a count of 7 the flag goes true and the next physics step
        // faces 90 degrees; at 8 it goes false, for 0 degrees.
        diriction = odd;
        return;
    }
    Actor->transform().setEulerAngles({0, odd ? kUturnOddYaw : kUturnEvenYaw, 0});
    loopCount += 1;
}

void playmovement::FixedUpdate() {
    if (Actor) Actor->transform().setEulerAngles({0, diriction ? kFlagYaw : 0.0f, 0});
    loopCount += 1;
}

void playmovement::OnCollisionEnter(Collision& collision) {
    if (!collision.gameObject.compareTag(tags::obstacle)) return;
    isAlive = false;
    Started = false;
    if (music) music->SetActive(false);
    burstIntoCubes(scene(), pos, mat);
}

} // namespace lr::game
