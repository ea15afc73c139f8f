/*
 * Moves a line head in fixed steps along +x or +z, swapping between the two on taps, while a
 * camera trails it and pickups react to it. Update reads input, starts the run, clones scenery and
 * queues turns; FixedUpdate moves the camera, then the scenery and pickups, then the head. Taps
 * reach FixedUpdate through pendingTaps_ and tapUsedInFrame_, which together let one press turn
 * the line once. Collisions clear alive, shift the head or stretch the camera offset.
 */
#include "game/controllers/road_line.h"

#include "game/controllers/line_pieces.h"
#include "game/vocabulary/keys.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

#include <cmath>

namespace lr::game {

LR_DEFINE_COMPONENT(line)

float line::camspeed = 0;

void line::describe(TypeBuilder<line>& t) {
    t.field(LR_FIELD(dline))
        .means("The moving line head; its position is what moves; it carries an audio source that is "
               "switched on at the start")
        .field(LR_FIELD(tail))
        .means("Tail segment cloned at the head every frame while grounded")
        .field(LR_FIELD(mcamera))
        .means("The camera; it carries an audio source switched on at death")
        .field(LR_FIELD(road))
        .means("Road piece cloned in road-maker mode")
        .field(LR_FIELD(decorates))
        .means("Decoration cloned on each tap outside road-maker mode")
        .field(LR_FIELD(dieeff))
        .means("Death effect; inactive until death, then activated")
        .field(LR_FIELD(alive))
        .means("True until a death contact")
        .field(LR_FIELD(start))
        .means("True once the first tap has started the run")
        .field(LR_FIELD(load))
        .means("True until the first frame has measured the camera offset")
        .field(LR_FIELD(roadmaker))
        .means("Road-maker mode: each tap lays road instead of decoration")
        .field(LR_FIELD(cameraspeed))
        .means("Camera follow factor, used as the interpolation factor of each physics step")
        .field(LR_FIELD(temprm))
        .means("Frame counter of road-maker mode")
        .field(LR_FIELD(offset))
        .means("Camera position minus head position, measured on the first frame")
        .field(LR_FIELD(tempcrgo))
        .means("Point every collected crown drifts towards")
        .field(LR_FIELD(dia))
        .means("Every object tagged \"dia\", found once at start")
        .field(LR_FIELD(cr))
        .means("Every object tagged \"crown\", found once at start")
        .field(LR_FIELD(go))
        .means("Every decoration clone made so far, in creation order")
        .field(LR_FIELD(songplayer))
        .means("The level's song")
        .field(LR_FIELD(onGround))
        .means("Result of the last ground test")
        .field(LR_FIELD(distFromGround))
        .means("Length of the downward ground ray")
        .field(LR_FIELD(direction))
        .means("Heading: 1 = along +x, 2 = along +z; 3 occurs only transiently and wraps to 1")
        .staticValue("camspeed", &line::camspeed)
        .means("Camera follow factor shared by every road line; copied into cameraspeed every frame");
}

namespace {
constexpr float kStep = 0.3f;       // head travel per physics step
constexpr float kUturnShift = 0.9f; // sideways jump of a u-turn piece
constexpr float kRoadEvery = 6;     // road-maker mode lays a pair every sixth frame
constexpr float kFirstFrameFollow = 0.03f;
constexpr float kFinishFollow = 0.01f;
constexpr float kRise = 0.2f; // decorations rise this much per physics step
constexpr float kSpin = 2;    // degrees per physics step
constexpr float kCrownDrift = 0.02f;
constexpr line::PickupSpin kDiamonds{1, 0.3f, false};
constexpr line::PickupSpin kCrowns{2, 0.26f, true};
const Vector3 kRoadRight{3, 0, -3}, kRoadLeft{-3, 0, 3};
// One offset is the other with x and z swapped. A clone starts 9 units below the head and rises
// 0.2 per physics step, so it reaches the height the head had after 45 steps, and it keeps rising.
const Vector3 kDecorAlongX{8, -9, -5}, kDecorAlongZ{-5, -9, 8};

std::vector<Ref<GameObject>> tagged(Scene& scene, std::string_view tag) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* o : scene.findWithTag(tag))
        out.emplace_back(o);
    return out;
}
} // namespace

bool line::tapped() { return Input::tapDown() || Input::GetKeyDown(Key::Space); }

bool line::isGrounded() const { return groundBelow(scene(), dline->transform().position(), distFromGround); }

void line::Start() {
    onGround = true;
    // Must come before the first Update, which copies the other way: without it, cameraspeed would
    // be overwritten by 0 or by the value an earlier line left.
    camspeed = cameraspeed;
    load = true;
    alive = true;
    start = false;
    dia = tagged(scene(), tags::dia);
    cr = tagged(scene(), tags::crown);
}

GameObject* line::cloneAtHead(const Ref<GameObject>& source, Vector3 shift) {
    if (!source) return nullptr;
    Transform& head = dline->transform();
    return scene().instantiate(*source, head.position() + shift, head.rotation());
}

void line::Update() {
    if (!dline || !mcamera) return; // a level set up without its head or camera does nothing
    Transform& head = dline->transform();
    if (onGround) cloneAtHead(tail);
    cameraspeed = camspeed;
    if (load) {
        offset = mcamera->transform().position() - head.position();
        load = false;
        // Overrides the copy above for this one frame; the next Update puts camspeed back.
        cameraspeed = kFirstFrameFollow;
    }
    if (Input::GetKeyDown(Key::R)) SceneManager::LoadScene("main");
    // Has to stay above the starting block: that block sets start, and the tap that starts the run
    // would otherwise be queued as a turn too. A tap FixedUpdate has already used in this frame is
    // left out.
    if (start && alive && tapped() && tapUsedInFrame_ != Time::frameCount()) ++pendingTaps_;
    if (!start && alive) {
        onGround = isGrounded();
        if (tapped()) {
            start = true;
            direction += 1;
            if (songplayer) songplayer->Play();
            if (auto* sound = dline->getComponent<AudioSource>()) sound->setEnabled(true);
            if (direction == 3) direction = 1;
        }
    }
    if (roadmaker)
        layRoad();
    else if (tapped())
        decorate();
}

void line::layRoad() {
    temprm += 1;
    // At a count of 7 the remainder is 1 and a pair is laid; at 8 it is 2, so a tap is needed.
    if (std::fmod(temprm, kRoadEvery) != 1 && !tapped()) return;
    cloneAtHead(road, kRoadRight);
    cloneAtHead(road, kRoadLeft);
}

void line::decorate() {
    if (GameObject* clone = cloneAtHead(decorates, direction == 1 ? kDecorAlongX : kDecorAlongZ))
        go.emplace_back(clone);
}

void line::FixedUpdate() {
    if (!dline || !mcamera) return;
    Transform& cam = mcamera->transform();
    // Closes a share of the remaining gap in each step: with a factor of 0.03, a gap of 10 units
    // shrinks by 0.3 to 9.7.
    cam.setPosition(lerp(cam.position(), dline->transform().position() + offset, cameraspeed));
    for (const Ref<GameObject>& d : go)
        if (d) d->transform().translate({0, kRise, 0}, Space::World);
    spinPickups(dia, kDiamonds);
    spinPickups(cr, kCrowns);
    if (start && alive && onGround) {
        // Turning first makes this very step follow the new heading. The two onGround tests
        // exclude each other, so the head moves at most once per step, and off the ground queued
        // taps wait.
        if (takeTurnTap()) turn();
        advanceHead();
    }
    if (!onGround) advanceHead();
}

// Uses up at most one tap per physics step, queued ones first. If a tapped frame runs two steps
// with an empty queue, the first stamps the frame number, so the second and the following Update
// both pass the tap over. If a frame runs no step, Update queues the tap for a later one.
bool line::takeTurnTap() {
    if (pendingTaps_ > 0) {
        --pendingTaps_;
        return true;
    }
    if (!tapped() || tapUsedInFrame_ == Time::frameCount()) return false;
    tapUsedInFrame_ = Time::frameCount();
    return true;
}

void line::turn() {
    direction += 1;
    if (direction == 3) direction = 1;
}

void line::advanceHead() {
    Transform& head = dline->transform();
    if (direction == 1) head.setPosition(head.position() + Vector3{kStep, 0, 0});
    if (direction == 2) head.setPosition(head.position() + Vector3{0, 0, kStep});
}

void line::spinPickups(const std::vector<Ref<GameObject>>& pickups, const PickupSpin& spin) {
    const Vector3 h = dline->transform().position();
    for (const Ref<GameObject>& pickup : pickups) {
        if (!pickup) continue;
        Transform& t = pickup->transform();
        t.setLocalEulerAngles(t.localEulerAngles() + Vector3{0, kSpin, 0});
        const Vector3 p = t.position();
        // The axes are tested separately and height is ignored, so the catch area is a square:
        // with a reach of 1, a pickup 0.9 away on both axes counts, though it is about 1.27 away.
        // The scale test ends the shrinking: with a shrink of 0.3, a scale of 1 goes to 0.7, 0.4,
        // 0.1 and -0.2.
        if (std::fabs(h.x - p.x) < spin.reach && std::fabs(h.z - p.z) < spin.reach && t.localScale().z > 0) {
            t.setLocalScale(t.localScale() - Vector3::one() * spin.shrink);
            if (spin.drifts) tempcrgo = t.position();
        }
        // A drifting pickup whose z scale is used up counts as collected. The point it moves
        // towards is shared, and each collected crown nudges it once per step; the y nudge
        // averages 0.5, so the point tends to climb.
        if (spin.drifts && t.localScale().z <= 0) {
            const float a = Random::range(-2.0f, 2.0f);
            const float b = Random::range(-1.0f, 2.0f);
            const float cz = Random::range(-2.0f, 2.0f);
            tempcrgo = tempcrgo + Vector3{a, b, cz};
            if (auto* light = pickup->getComponent<Light>()) light->enabled = true;
            t.setPosition(lerp(t.position(), tempcrgo, kCrownDrift));
        }
    }
}

void line::OnTriggerEnter(Collider&) {
    // The tag tested is this object's own, and Space does not count as the tap here. The shift of
    // 0.9 equals three ordinary steps and goes along +x on either heading.
    if (dline && Input::tapDown() && compareTag(tags::uturn)) {
        Transform& head = dline->transform();
        head.setPosition(head.position() + Vector3{kUturnShift, 0, 0});
    }
}

void line::OnCollisionEnter(Collision& collision) {
    if (!dline || !mcamera) return;
    GameObject& other = collision.gameObject;
    if (other.compareTag(tags::wall)) {
        alive = false;
        if (auto* sound = mcamera->getComponent<AudioSource>()) sound->setEnabled(true);
        if (dieeff) dieeff->SetActive(true);
    }
    if (other.compareTag(tags::Finish)) {
        // The sum is four times the offset: (-5, 8, -5) becomes (-20, 32, -20), which draws the
        // camera back along the same line.
        offset = offset + offset + offset + offset;
        cameraspeed = kFinishFollow;
    }
    if (other.compareTag(tags::air)) alive = false;
    if (other.compareTag(tags::uturn)) {
        Transform& head = dline->transform();
        head.setPosition(head.position() + Vector3{kUturnShift, 0, 0});
    }
}

} // namespace lr::game
