/*
 * Carries out the steps that both line controllers share. Their Update calls the steps in order,
 * while the contact handlers here change flags, speed and heading that later frames act on. A
 * running step probes the ground, moves the head and, if it was grounded, leaves a cube at the old
 * position and lets a press step the turn counter of the derived class. An obstacle ends the run
 * by clearing `isAlive` and `Started`; `_checkpoint` makes the line alive again, and it then waits
 * for a press.
 */
#include "game/classic/classic_line.h"

#include "game/classic/camera_movement.h"
#include "game/classic/finish_camera.h"
#include "game/vocabulary/keys.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/primitives.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(ClassicLine)

void ClassicLine::describe(TypeBuilder<ClassicLine>& t) {
    t.field(LR_FIELD(Actor))
        .means("The line's head: moved, rotated, probed for ground")
        .field(LR_FIELD(speed))
        .means("Forward speed in units per second of game time")
        .field(LR_FIELD(pos))
        .means("The line's position as read at the beginning of the current frame step")
        .field(LR_FIELD(mat))
        .means("The line's current material; given to every tail cube and to the first debris cube")
        .field(LR_FIELD(onGround))
        .means("Result of this frame's ground test")
        .field(LR_FIELD(distFromGround))
        .means("Length of the ground probe")
        .field(LR_FIELD(isAlive))
        .means("False after an obstacle contact")
        .field(LR_FIELD(Started))
        .means("The line runs while true (and alive)")
        .field(LR_FIELD(deathsound))
        .means("Activated in every frame while the line is dead")
        .field(LR_FIELD(music))
        .means("Activated at every press or Space press; deactivated in every frame in which the cube count "
               "is 0")
        .field(LR_FIELD(matToChange))
        .means("Material blended to after a \"matchange\" zone")
        .field(LR_FIELD(matToChange2))
        .means("Material blended to after a \"matchange2\" zone")
        .field(LR_FIELD(matToChange3))
        .means("Material blended to after a \"matchange3\" zone")
        .field(LR_FIELD(matchange))
        .means("Blending to the first material")
        .field(LR_FIELD(matchange2))
        .means("Blending to the second material")
        .field(LR_FIELD(matchange3))
        .means("Blending to the third material")
        .field(LR_FIELD(_renderer))
        .means("The Actor's mesh renderer, fetched once at start")
        .field(LR_FIELD(turn))
        .means("True while the head stays inside a zone tagged \"turn\"")
        .field(LR_FIELD(restart))
        .means("Restart prompt hidden by a restart from the checkpoint")
        .field(LR_FIELD(checkpoint))
        .means("Checkpoint prompt hidden by a restart from the checkpoint")
        .field(LR_FIELD(ref_pos))
        .means("Where a restart from the checkpoint puts the line")
        .field(LR_FIELD(collection))
        .means("Every object tagged \"pawn\", removed when the run restarts from the checkpoint")
        .field(LR_FIELD(cubeanim))
        .means("Plays the state \"out\" while running and \"in\" while dead")
        .field(LR_FIELD(matspeed))
        .means("Blend fraction applied once per frame")
        .field(LR_FIELD(deathgui))
        .means("Shown at death")
        .field(LR_FIELD(Finishgui))
        .means("Shown on touching \"finish1\"")
        .field(LR_FIELD(song))
        .means("The level's song")
        .field(LR_FIELD(playsong))
        .means("Song request state: 0 not requested, 1 requested, 3 playing")
        .field(LR_FIELD(up))
        .means("Set when the head enters a zone tagged \"up\"; never cleared; nothing in the system reads it")
        .op("_checkpoint", &ClassicLine::_checkpoint);
}

bool ClassicLine::press() { return Input::tapDown(); }
bool ClassicLine::spacePress() { return Input::GetKeyDown(Key::Space); }

// The renderer is looked up only here, so without an Actor that carries one the material blends do
// nothing.
void ClassicLine::startLine() {
    _renderer = Actor ? Actor->getComponent<MeshRenderer>() : nullptr;
    onGround = true;
    isAlive = true;
    Started = false;
}

// The controllers call this first in Update and raise the request from 0 to 1 further down, so the
// song starts one frame after the run does. The value 3 fails both their test for 0 and the test
// here, which keeps later frames from starting it again.
void ClassicLine::songStart() {
    if (playsong != 1) return;
    if (song) song->Play();
    Log::info("playsong");
    playsong = 3;
}

void ClassicLine::setHeading(float yaw) {
    if (Actor) Actor->transform().setRotation(Quaternion::euler(0, yaw, 0));
}

// The ray starts at the head's position, so the default length of 0.6 reaches just 0.1 below the
// underside of a cube one unit tall whose origin is its centre. A taller head needs a longer
// probe.
bool ClassicLine::isGrounded() {
    if (!Actor) return false;
    return Physics::Raycast(scene(), Actor->transform().position(), Vector3::down(), distFromGround);
}

// The flags are tested one by one: if two are up, the second blend continues from the result of
// the first.
void ClassicLine::materialBlends() {
    if (matchange) blend(matToChange);
    if (matchange2) blend(matToChange2);
    if (matchange3) blend(matToChange3);
}

void ClassicLine::blend(const std::shared_ptr<Material>& target) {
    MeshRenderer* r = _renderer.get();
    if (!r || !target) return;
    // The head's own instance moves from `mat` a further `matspeed` of the way each frame; the
    // tail cubes laid since then share that instance.
    Material& own = r->material();
    // The fraction applies to what is left, once per frame: at a matspeed of 0.1 the remaining
    // difference goes 1, 0.9, 0.81, 0.729. The blend therefore nears its target without a fixed
    // end, and its pace depends on the frame rate.
    own.lerp(mat ? *mat : own, *target, matspeed);
    // Read after material() so that `mat` is the instance just blended; the next frame then
    // continues from there instead of from the starting material.
    mat = r->sharedMaterial();
}

void ClassicLine::runStep() {
    // Gathered afresh in each running frame, so `_checkpoint` works on the objects found in the
    // last frame in which the line ran.
    collection.clear();
    for (GameObject* p : scene().findWithTag(tags::pawn))
        collection.emplace_back(p);
    if (cubeanim) cubeanim->Play("out");
    onGround = isGrounded();
    if (!Actor) return;
    Transform& head = Actor->transform();
    // Saved before the move, because the tail cube belongs where the head was and die() throws its
    // debris from the same point.
    pos = head.position();
    // Moves along the head's own forward axis, so the yaw alone decides the direction. At speed 10
    // a frame of 0.02 seconds covers 0.2 units.
    head.translate({0, 0, speed * Time::deltaTime()}, Space::Self);
    if (onGround) {
        layTailCube();
        // A press in the air leaves the counter alone. The count goes from 1 to 2 and from 2 to 3,
        // and the controllers wrap 3 to 1 in their next Update.
        if (press() || spacePress()) ++turnCounter();
    }
}

void ClassicLine::layTailCube() {
    GameObject& cube = scene().createObject("Tail");
    addPrimitiveCube(cube, mat);
    cube.transform().setPosition(pos);
    // Relies on addPrimitiveCube having given the cube a BoxCollider. As a trigger it does not
    // block the head, which sets out from inside the cube it has just laid.
    cube.getComponent<BoxCollider>()->setIsTrigger(true);
}

void ClassicLine::deadStep() {
    if (cubeanim) cubeanim->Play("in");
    if (deathsound) deathsound->SetActive(true);
}

// Unlike the trigger version, a solid "matchange" contact raises the first blend without lowering
// the other two.
void ClassicLine::OnCollisionEnter(Collision& other) {
    GameObject& o = other.gameObject;
    if (o.compareTag(tags::matchange)) matchange = true;
    if (o.compareTag(tags::obstacle)) die();
    if (o.compareTag(tags::finish1)) {
        if (Finishgui) Finishgui->SetActive(true);
        if (song) song->Pause();
        Started = false;
    }
}

void ClassicLine::die() {
    if (song) song->Pause();
    if (deathgui) deathgui->SetActive(true);
    isAlive = false;
    Started = false;
    // Three cubes leave `pos` in random directions at 50 units per second; the first one takes the
    // line's material.
    for (int i = 0; i < 3; ++i) {
        GameObject& debris = scene().createObject("Debris");
        addPrimitiveCube(debris, i == 0 ? mat : nullptr);
        debris.transform().setPosition(pos);
        debris.addComponent<Rigidbody>().setVelocity(Random::onUnitSphere() * 50.0f);
    }
}

void ClassicLine::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (o.compareTag(tags::up)) up = true;
    if (o.compareTag(tags::highspeed)) speed = 15;
    if (o.compareTag(tags::normalspeed)) speed = 10;
    if (o.compareTag(tags::lowspeed)) speed = 5;
    if (o.compareTag(tags::finish)) {
        // Values of 4 and above match neither the heading cases 1 and 2 nor the wrap at 3, so the
        // 45 degree yaw set next stays, even if further presses step the counter.
        turnCounter() = 4;
        setHeading(45);
        finish::use = true;
        CameraMovement::use = false;
    }
    // Each of these zones lowers the flags of the other two, so the zone entered last decides the
    // blend.
    if (o.compareTag(tags::matchange)) matchange = true, matchange2 = false, matchange3 = false;
    if (o.compareTag(tags::matchange2)) matchange2 = true, matchange = false, matchange3 = false;
    if (o.compareTag(tags::matchange3)) matchange3 = true, matchange = false, matchange2 = false;
    // Looks at the head's own tag, not the zone's: a head tagged "matchange2" raises the second
    // blend on entering whatever trigger it meets.
    if (Actor && Actor->compareTag(tags::matchange2)) matchange2 = true;
}

// The controllers raise `turn` in their OnTriggerStay; this is where it goes down again.
void ClassicLine::OnTriggerExit(Collider& other) {
    if (other.gameObject().compareTag(tags::turn)) turn = false;
}

// Leaves the line alive but not started, so it stands at `ref_pos` until a press raises `Started`.
// Without a `ref_pos` it stays where it is and only its heading is reset.
void ClassicLine::_checkpoint() {
    isAlive = true;
    Started = false;
    if (Actor) {
        if (ref_pos) Actor->transform().setPosition(ref_pos->transform().position());
        setHeading(0);
    }
    if (restart) restart->SetActive(false);
    if (checkpoint) checkpoint->SetActive(false);
    // A reference is tested before use because its object may be gone since it was gathered.
    for (const Ref<GameObject>& p : collection)
        if (p) scene().destroy(*p);
}

} // namespace lr::game
