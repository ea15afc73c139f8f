/*
 * Drives the line: it moves forward with the song, draws a trail of boxes behind itself, turns
 * between two headings and ends its run on an obstacle or at the finish. Update does this in a
 * fixed order: test the ground, note the position, start, move, lay a segment, grow it, turn.
 * MakeBlock links the steps: starting by StartGame, landing, turning and finishing raise it, and
 * laySegment answers it on a later pass and clears it. The parity of loopCount picks the heading,
 * so whatever changes the count also changes the next turn.
 */
#include "game/level/main_line.h"

#include "game/level/line_skin.h"

#include "game/level/destroy_tail.h"
#include "game/level/game_editor.h"
#include "game/vocabulary/keys.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/key_field.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/runtime/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(MainLine)

void MainLine::describe(TypeBuilder<MainLine>& t) {
    t.field(LR_FIELD(RecentTail))
        .means("The segment that is currently growing")
        .field(LR_FIELD(TailInstance))
        .means("The tail segment template; a box whose length runs along its own z axis")
        .field(LR_FIELD(pos))
        .means("The line's position as read at the beginning of the current frame step")
        .field(LR_FIELD(core))
        .means("The level session")
        .field(LR_FIELD(speed))
        .means("Forward speed in units per second of game time")
        .field(LR_FIELD(theEndOfLevelDuration))
        .means("Song time in seconds at which the level ends")
        .field(LR_FIELD(tailDelayToBroke))
        .means("Seconds after its creation at which a segment starts to break away; at 0 (the default) no "
               "trail is seen, 2 is usual")
        .field(LR_FIELD(started))
        .means("The run has started (the song plays, the line moves)")
        .field(LR_FIELD(isAlive))
        .means("False after an obstacle contact")
        .field(LR_FIELD(MakeBlock))
        .means("A new segment is to be laid on the next frame step")
        .field(LR_FIELD(onGround))
        .means("Result of this frame's ground test")
        .field(LR_FIELD(hasNoGrounded))
        .means("The line has been off the ground since it last landed")
        .field(LR_FIELD(hasCenterTail))
        .means("Also lay a centre cube with each new segment")
        .field(LR_FIELD(controlable))
        .means("Turns are accepted; false after the finish")
        .field(LR_FIELD(NoTail))
        .means("No new segments are laid (set by a jump zone)")
        .field(LR_FIELD(Finished))
        .means("The line has passed the finish")
        .field(LR_FIELD(recentlyJumping))
        .means("A jump zone has lightened the line and it has not landed since")
        .field(LR_FIELD(loopCount))
        .means("Turn counter; its parity selects the next heading")
        .field(LR_FIELD(audioSource))
        .means("The level's song")
        .field(LR_FIELD(TurnKey))
        .means("Starts the run and turns")
        .field(LR_FIELD(RestartKey))
        .means("Reloads the level")
        .field(LR_FIELD(TurnBlock1))
        .means("Heading taken when a turn happens with loopCount odd")
        .field(LR_FIELD(TurnBlock2))
        .means("Heading taken when a turn happens with loopCount even")
        .field(LR_FIELD(NormalTailTag))
        .means("Object tag given to segments and debris cubes")
        .field(LR_FIELD(CenterTailTag))
        .means("Object tag given to centre cubes")
        .op("StartGame", &MainLine::StartGame)
        .op("DestroyTails", &MainLine::DestroyTails)
        .op("TurnBlock", &MainLine::TurnBlock);
}

void MainLine::Start() {
    if (!audioSource) audioSource = gameObject().getComponent<AudioSource>();
    // The level ends at the author's mark or at the end of the song, whichever comes first.
    if (audioSource && audioSource->clip()) {
        float length = audioSource->clip()->length();
        // 0 counts as no mark and takes the song's length. With an 80 s song, a mark of 90 becomes
        // 80 and a mark of 60 stays.
        if (theEndOfLevelDuration == 0 || length < theEndOfLevelDuration) theEndOfLevelDuration = length;
    }
    core = scene().findObjectOfType<GameEditor>();
    // The player's skin; the tail segments and debris copy the line's material, skin and all.
    if (const int skin = storedLineSkin(); skin != 0)
        if (auto* renderer = gameObject().getComponent<MeshRenderer>())
            renderer->setColor(lineSkinColour(skin));
}

void MainLine::Update() {
    // Read before the alive check below, so the level can also be reloaded after a crash.
    if (Input::GetKeyDown(RestartKey)) SceneManager::LoadScene(scene().name());
    if (Input::GetKeyDown(Key::A) && audioSource) theEndOfLevelDuration = audioSource->time();
    onGround = isGrounded();
    // Taken before the move: a segment laid later in this frame starts here, and growing it by one
    // step brings it level with the line.
    pos = transform().position();
    const float dt = Time::deltaTime();

    if (!isAlive) {
        // The song fades by 0.5 a second after a crash, so from a volume of 1 it takes about two
        // seconds.
        if (!Finished && audioSource) audioSource->setVolume(audioSource->volume() - 0.5f * dt);
        return;
    }
    authoringKeys();
    // The player's bound turn keys and buttons count as the turn key.
    const bool turnKey = Input::GetKeyDown(TurnKey) || Input::frame().turn;
    // While the session is resetting, the turn key must not set the line off.
    const bool resetting = core && core->Reset;
    if (turnKey && controlable && !resetting && !started) {
        // On the ground the same press goes on to the turn at the end of Update. From a loopCount
        // of 0 it becomes 1 here, the turn takes TurnBlock1 and leaves 2, and the next press takes
        // TurnBlock2.
        loopCount += 1;
        if (audioSource) audioSource->Play();
        started = true;
    }
    if (!started) return;

    transform().translate(Vector3::forward() * (speed * dt));
    if (MakeBlock && !NoTail) laySegment();
    // In the air the trail does not grow, and a turn pressed now is dropped, not kept for the
    // landing.
    if (!onGround) {
        hasNoGrounded = true;
        return;
    }
    if (hasNoGrounded) land();
    growSegment();
    // Turning comes last so that the old segment has reached the corner before the heading
    // changes; the new one is laid from that corner on the next frame.
    if ((turnKey || Input::tapDown()) && controlable) turnByParity();
}

void MainLine::authoringKeys() {
    if (Input::GetKeyDown(Key::Alpha1)) DestroyTails();
    if (Input::GetKeyDown(Key::Alpha2))
        for (GameObject* cube : scene().findWithTag(CenterTailTag))
            scene().destroy(*cube);
}

void MainLine::copyMaterial(GameObject& object) const {
    MeshRenderer* own = gameObject().getComponent<MeshRenderer>();
    MeshRenderer* other = object.getComponent<MeshRenderer>();
    if (!own || !other) return;
    // A copy of the line's look as it is now: a fade that recolours the line later leaves the
    // trail it has laid alone, and a fade on a piece of trail leaves the line alone.
    other->setSharedMaterial(own->sharedMaterial());
    // Called for its effect, not its result: the renderer gets a material of its own.
    other->material();
}

void MainLine::laySegment() {
    const Quaternion rot = transform().rotation();
    if (hasCenterTail) {
        GameObject& cube = createPrimitiveCube(scene(), "CenterTail");
        cube.transform().setPosition(pos);
        cube.transform().setRotation(rot);
        // As a trigger the cube does not block the line that is passing through it.
        cube.getComponent<BoxCollider>()->setIsTrigger(true);
        copyMaterial(cube);
        cube.setTag(CenterTailTag);
    }
    if (GameObject* segment = TailInstance ? scene().instantiate(*TailInstance, pos, rot) : nullptr) {
        RecentTail = segment;
        copyMaterial(*segment);
        segment->addComponent<DestroyTail>().Delay = tailDelayToBroke;
    }
    // Cleared even when there is no template, so a request is not repeated on each frame.
    MakeBlock = false;
}

void MainLine::land() {
    if (recentlyJumping) {
        if (Rigidbody* body = gameObject().getComponent<Rigidbody>()) body->setMass(100);
        recentlyJumping = false;
    }
    hasNoGrounded = false;
    // A fresh segment begins at the landing point, which leaves the gap of the jump open in the
    // trail.
    MakeBlock = true;
}

void MainLine::growSegment() {
    GameObject* segment = RecentTail.get();
    // There is nothing to grow until a first segment has been laid.
    if (!segment) return;
    // The back end stays where it was laid; the front end keeps pace with the line.
    const float step = speed * Time::deltaTime();
    Transform& t = segment->transform();
    // Scaling works from the centre, so the centre moves half of what the length gains. At speed
    // 12 and 1/60 s the step is 0.2: the centre moves 0.1, the length gains 0.2, and the back end
    // stays put.
    t.translate(Vector3::forward() * (0.5f * step));
    Vector3 s = t.localScale();
    s.z += step;
    t.setLocalScale(s);
    // The tag is what lets DestroyTails find the segment.
    segment->setTag(NormalTailTag);
}

void MainLine::turnByParity() {
    transform().setEulerAngles(loopCount % 2 != 0 ? TurnBlock1 : TurnBlock2);
    MakeBlock = true;
    loopCount += 1;
}

bool MainLine::isGrounded() const {
    const BoxCollider* box = gameObject().getComponent<BoxCollider>();
    // The ray starts at the line's position and reaches 0.03 past half the box's height: a height
    // of 1 gives 0.53. Without a box it is only 0.03 long.
    const float length = (box ? box->size().y * 0.5f : 0.0f) + 0.03f;
    return Physics::Raycast(scene(), transform().position(), Vector3::down(), length);
}

// Unlike the key press, this uses fixed headings and leaves loopCount as it is. A call during a
// run does nothing, so the song is not started over.
void MainLine::StartGame() {
    if (started) return;
    transform().setEulerAngles(loopCount % 2 != 0 ? Vector3{0, 0, 0} : Vector3{0, 90, 0});
    MakeBlock = true;
    if (audioSource) audioSource->Play();
    started = true;
}

void MainLine::DestroyTails() {
    for (GameObject* tail : scene().findWithTag(NormalTailTag))
        scene().destroy(*tail);
}

// Turns at once, without the started, ground and controlable checks that Update makes.
void MainLine::TurnBlock() { turnByParity(); }

void MainLine::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(tags::Finish)) return;
    // The shift is in world axes, since the line's own axes depend on its heading. An odd count
    // moves it 0.4 along z and 0.17 along x, an even count the other way round.
    transform().translate(loopCount % 2 != 0 ? Vector3{0.17f, 0, 0.4f} : Vector3{0.4f, 0, 0.17f},
                          Space::World);
    Finished = true;
    transform().setEulerAngles({0, 45, 0});
    // Only turning stops: started and isAlive are untouched, so the line runs on along the
    // diagonal with a new segment.
    controlable = false;
    MakeBlock = true;
}

void MainLine::OnCollisionEnter(Collision& collision) {
    // The isAlive test makes debris fly once, however many obstacles are touched afterwards.
    if (!collision.gameObject.compareTag(tags::Obstacle) || !isAlive) return;
    throwDebris();
    isAlive = false;
}

void MainLine::throwDebris() {
    const Quaternion rot = transform().rotation();
    // The offsets are world directions from the frame's starting position, so they do not turn
    // with the line.
    for (Vector3 offset : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{0, 1, 0}}) {
        GameObject& cube = createPrimitiveCube(scene(), "Debris");
        cube.transform().setPosition(pos + offset);
        cube.transform().setRotation(rot);
        copyMaterial(cube);
        Rigidbody& body = cube.addComponent<Rigidbody>();
        const int x = Random::range(1, 10);
        const int y = Random::range(1, 10);
        const int z = Random::range(1, 10);
        body.AddForce(Vector3{float(x), float(y), float(z)});
        // Sharing the segments' tag means DestroyTails clears the debris as well.
        cube.setTag(NormalTailTag);
    }
}

} // namespace lr::game
