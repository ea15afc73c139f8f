// Control, the classic line: the heading that follows the turn counter, the energy gate, the
// per-frame material blends, contacts, zones and the respawn step.
#include "classic_fixture.h"
#include "game/classic/camera_movement.h"
#include "game/classic/finish_camera.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/type_builder.h"

namespace lr::test {

// Records the head's yaw in its frame step; placed before the line, it sees what physics left.
class YawProbe : public Behaviour {
    // Scene text further down creates this type by its name, in a Probe object placed ahead of the
    // line.
    LR_COMPONENT(YawProbe, Behaviour)

  public:
    // Starts outside the range of a yaw in degrees, so a probe whose Update has not run cannot
    // match an expected heading by chance.
    float seen = 999;
    void Update() override { seen = scene().find("/Line")->transform().eulerAngles().y; }
};
LR_DEFINE_COMPONENT(YawProbe)
void YawProbe::describe(TypeBuilder<YawProbe>& t) { t.field("seen", &YawProbe::seen); }

namespace {

using game::Control;
using game::cubebar;

// Control::loopCount, cubebar::cube and the two camera use flags belong to their classes and not
// to a scene object. A test that needs a particular counter or energy value therefore writes it
// after build(), once the line has started.
class ControlTest : public ClassicFixture {};

// The counter goes from 0 to 1 in the tap's frame, but the heading that 1 names, yaw 90, is taken
// a frame later. Checking both frames pins that order.
TEST_F(ControlTest, FirstTapStartsTheLineAndTurnsItFromTheNextFrame) {
    build();
    step(5);
    EXPECT_EQ(headPos(), (Vector3{0, 0.5f, 0})) << "waiting for a tap";
    tapFrame();
    EXPECT_TRUE(control().Started);
    EXPECT_EQ(Control::loopCount, 1);
    // Yaw 0 faces along z, and one frame at 10 units per second covers 10 / 60, about 0.167. Other
    // tests place their objects with this small z offset in mind.
    EXPECT_NEAR(headPos().z, 10.0f / 60.0f, 1e-4f) << "the tap frame still moves along the old facing";
    EXPECT_NEAR(yaw(), 0, 1e-3f);
    step();
    EXPECT_NEAR(yaw(), 90, 1e-3f);
    EXPECT_EQ(control().playsong, 3);
    EXPECT_TRUE(scene().find("/Song")->getComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(scene().find("/Music")->activeSelf());
    EXPECT_EQ(scene().find("/Line/Glow")->getComponent<Animator>()->currentState(), "out");
}

// Counter 1 stands for yaw 90 and 2 for yaw 0. From 1 a tap gives 2, and the next frame faces 0.
// From 2 a tap gives 3, which names no heading, so that frame still faces 0; after the wrap to 1
// the following frame faces 90.
TEST_F(ControlTest, CounterAndHeadingAcrossTaps) {
    // Each row: the counter before a grounded tap, the yaw in the frame after, and one later.
    struct Case {
        int before;
        float nextYaw, laterYaw;
        int after;
    };
    for (Case c : {Case{1, 0, 0, 2}, Case{2, 0, 90, 1}}) {
        SCOPED_TRACE(c.before);
        build();
        tapFrame();
        step();
        // Written straight into the static counter, so both rows run through the same code
        // whatever the starting tap left there. The frame after it lets the old heading settle
        // before the tap under test.
        Control::loopCount = c.before;
        step(); // the heading takes the counter
        tapFrame();
        step();
        EXPECT_NEAR(yaw(), c.nextYaw, 1e-3f) << "a tap to 3 shows no turn until the wrap";
        step();
        EXPECT_NEAR(yaw(), c.laterYaw, 1e-3f);
        EXPECT_EQ(Control::loopCount, c.after);
    }
}

// The arguments of tap are the pointer and Space, in that order. Both pressed together take the
// counter from 0 to 1 and not to 2; Space alone in the next frame then takes it to 2.
TEST_F(ControlTest, PointerAndSpaceInOneGroundedFrameStepTheCounterOnce) {
    build();
    engine->frame(1.0f / 60.0f, tap(true, true));
    EXPECT_EQ(Control::loopCount, 1);
    engine->frame(1.0f / 60.0f, tap(false, true));
    EXPECT_EQ(Control::loopCount, 2) << "Space steps the counter too";
}

TEST_F(ControlTest, AirborneTapStartsButDoesNotTurn) {
    build(ClassicParts().withoutFloor());
    tapFrame();
    EXPECT_TRUE(control().Started);
    EXPECT_FALSE(control().onGround);
    EXPECT_EQ(Control::loopCount, 0);
    // Counted after the first tap, so the comparison covers just the second tap's frame, in which
    // the line is already started but has no ground.
    std::size_t objects = scene().objectCount();
    tapFrame();
    EXPECT_EQ(scene().objectCount(), objects) << "no tail without ground";
    EXPECT_EQ(Control::loopCount, 0);
}

TEST_F(ControlTest, TailCubeEveryGroundedRunningFrameAtTheHeadsFormerPlace) {
    build();
    std::size_t before = scene().objectCount();
    tapFrame();
    step(9);
    // The tap's frame runs the line too, so it leaves a cube as well: 1 + 9 frames make 10.
    EXPECT_EQ(scene().objectCount(), before + 10);
    GameObject* tail = nullptr;
    // Every tail cube is a root with the same name, so a path lookup could not tell them apart;
    // the loop keeps the last one it meets.
    for (GameObject* r : scene().roots())
        if (r->name == "Tail") tail = r;
    ASSERT_NE(tail, nullptr);
    // As a trigger the cube does not block the head that has just left it, and with no special tag
    // it matches none of the tags the line reacts to.
    EXPECT_TRUE(tail->getComponent<BoxCollider>()->isTrigger());
    EXPECT_EQ(tail->tag(), "Untagged");
}

TEST_F(ControlTest, FinishZoneFreezesTheHeadingAndHandsTheCameraOver) {
    build(ClassicParts().withObjects("  - {name: Goal, tag: finish, position: [2, 0.5, 0], components: "
                                     "[{type: BoxCollider, isTrigger: true}]}\n"));
    tapFrame();
    // Eight frames after the turn cover about 1.33 units along x, enough to bring the head into
    // the box around x = 2.
    step(8);
    // Contact with the zone puts the counter at 4, the value for yaw 45.
    EXPECT_EQ(Control::loopCount, 4);
    EXPECT_NEAR(yaw(), 45, 1e-3f);
    EXPECT_FALSE(game::CameraMovement::use);
    EXPECT_TRUE(game::finish::use);
    for (int i = 0; i < 3; ++i)
        tapFrame();
    // Three taps lead from 4 to 7. The wrap that turns 3 into 1 does not pull these larger values
    // back, and they name no heading, so the yaw stays at 45.
    EXPECT_EQ(Control::loopCount, 7) << "taps keep counting past 4";
    step();
    EXPECT_NEAR(yaw(), 45, 1e-3f);
}

TEST_F(ControlTest, EmptyEnergyRunsTheLineOnlyInTapFrames) {
    build();
    tapFrame();
    cubebar::cube = 0;
    Vector3 at = headPos();
    step(3);
    EXPECT_EQ(headPos(), at);
    EXPECT_FALSE(control().Started);
    EXPECT_FALSE(scene().find("/Music")->activeSelf());
    tapFrame();
    // The movement is along x because the heading still comes from the first tap; the turn of this
    // tap shows a frame later.
    EXPECT_GT(headPos().x, at.x) << "a tap frame runs";
    at = headPos();
    cubebar::cube = -1;
    // The line is still started from the tap just before, so a frame without a tap shows whether
    // -1 stops it as 0 does.
    step();
    EXPECT_NE(headPos(), at) << "only exactly 0 stops the line";
}

TEST_F(ControlTest, BlendsMoveTheHeadsOwnMaterialAFractionPerFrameAndTheTailSharesIt) {
    build(ClassicParts().withLine(", matspeed: 0.5, matchange: true"));
    auto* head = line().getComponent<MeshRenderer>();
    // build() has already run one frame. With a fraction of 0.5 the red falls from 1 to 0.5 there
    // and to 0.25 in the next frame, so the pace depends on the number of frames and not on
    // elapsed time.
    EXPECT_NEAR(head->color().r, 0.5f, 1e-5f) << "the first frame's blend";
    EXPECT_NEAR(head->color().b, 0.5f, 1e-5f);
    EXPECT_NEAR(head->sharedMaterial()->floats.at("glow"), 0.5f, 1e-5f);
    EXPECT_EQ(control().mat, head->sharedMaterial());
    step();
    EXPECT_NEAR(head->color().r, 0.25f, 1e-5f) << "per frame, from the latest state";
    tapFrame();
    GameObject* tail = nullptr;
    for (GameObject* r : scene().roots())
        if (r->name == "Tail") tail = r;
    ASSERT_NE(tail, nullptr);
    // Sharing the material means that later blends recolour the tail cubes already laid together
    // with the head.
    EXPECT_EQ(tail->getComponent<MeshRenderer>()->sharedMaterial(), head->sharedMaterial());
}

TEST_F(ControlTest, SolidMatchangeAddsABlendBesideTheRunningOne) {
    // At matspeed 1 each blend reaches its target in a single frame, so the final colour tells
    // which of the two ran last. The trigger overlaps the head near its start, and the solid block
    // is met after the turn.
    build(ClassicParts()
              .withLine(", matspeed: 1")
              .withObjects("  - {name: Zone, tag: matchange2, position: [0, 0.5, 0.6], components: [{type: "
                           "BoxCollider, isTrigger: true}]}\n"
                           "  - {name: Block, tag: matchange, primitive: cube, position: [1.4, 0.5, 0]}\n"));
    tapFrame();
    step(4);
    EXPECT_TRUE(control().matchange);
    EXPECT_TRUE(control().matchange2) << "a solid contact leaves the other flags alone";
    EXPECT_EQ(line().getComponent<MeshRenderer>()->color(), (Color{0, 1, 0, 1}))
        << "matchange first, then matchange2";
}

TEST_F(ControlTest, ObstacleKillsThrowsThreeDebrisAndPlaysIn) {
    build(ClassicParts().withObjects(
        "  - {name: Wall, tag: obstacle, primitive: cube, position: [1.2, 0.5, 0]}\n"));
    tapFrame();
    step(6);
    EXPECT_FALSE(control().isAlive);
    EXPECT_FALSE(control().Started);
    EXPECT_TRUE(scene().find("/DeathGui")->activeSelf());
    EXPECT_TRUE(scene().find("/DeathSound")->activeSelf());
    EXPECT_FALSE(scene().find("/Song")->getComponent<AudioSource>()->isPlaying());
    // One pass over the roots counts the pieces and, among them, those that carry the line's own
    // material: one of the three does, the other two have different ones.
    int debris = 0, withMat = 0;
    for (GameObject* r : scene().roots())
        if (r->name == "Debris") {
            ++debris;
            if (r->getComponent<MeshRenderer>()->sharedMaterial() == control().mat) ++withMat;
            EXPECT_NE(r->getComponent<Rigidbody>(), nullptr);
        }
    EXPECT_EQ(debris, 3);
    EXPECT_EQ(withMat, 1);
    // The glow plays "out" when the line starts, so "in" here shows that the death changed it.
    EXPECT_EQ(scene().find("/Line/Glow")->getComponent<Animator>()->currentState(), "in");
}

TEST_F(ControlTest, TagsAreComparedWithCase) {
    // Both blocks are solid and differ from the tags the line knows in their capital letter alone,
    // so touching them must neither kill the line nor finish the level.
    build(ClassicParts().withObjects(
        "  - {name: Wall, tag: Obstacle, primitive: cube, position: [1.2, 0.5, 0]}\n"
        "  - {name: End, tag: Finish1, primitive: cube, position: [1.2, 0.5, 1]}\n"));
    tapFrame();
    step(10);
    EXPECT_TRUE(control().isAlive) << "\"Obstacle\" is the editor line's tag";
    EXPECT_FALSE(scene().find("/FinishGui")->activeSelf());
}

TEST_F(ControlTest, Finish1ShowsThePanelPausesTheSongAndStops) {
    build(ClassicParts().withObjects(
        "  - {name: End, tag: finish1, primitive: cube, position: [1.2, 0.5, 0]}\n"));
    tapFrame();
    step(6);
    EXPECT_TRUE(scene().find("/FinishGui")->activeSelf());
    EXPECT_FALSE(control().Started);
    // Finishing and dying both stop the line and its song; isAlive is what tells the two apart.
    EXPECT_TRUE(control().isAlive);
    EXPECT_FALSE(scene().find("/Song")->getComponent<AudioSource>()->isPlaying());
}

TEST_F(ControlTest, CheckpointRespawnsStopsAndRemovesThePawnsSeenLast) {
    build(
        ClassicParts().withObjects("  - {name: Pawn, tag: pawn, primitive: cube, position: [20, 3, 20]}\n"));
    tapFrame();
    step(10);
    ASSERT_TRUE(control().Started);
    // Called directly, with no button involved, so its immediate effects can be checked before
    // another frame runs.
    control()._checkpoint();
    EXPECT_FALSE(control().Started);
    // The run so far went along +z and +x, so z = -4 cannot be reached by movement and proves the
    // jump to the respawn point.
    EXPECT_EQ(headPos(), (Vector3{3, 0.5f, -4}));
    EXPECT_NEAR(yaw(), 0, 1e-3f);
    EXPECT_FALSE(scene().find("/Restart")->activeSelf());
    EXPECT_FALSE(scene().find("/Checkpoint")->activeSelf());
    // Removal takes effect at the end of a frame, so the pawn is looked up after one more.
    step();
    EXPECT_EQ(scene().find("/Pawn"), nullptr);
    EXPECT_EQ(Control::loopCount, 1) << "the counter is kept";
    EXPECT_EQ(control().playsong, 3);
}

// The heading inside a "turn" zone: a tap swings the head at once, in the physics steps of the
// tap's frame, to the direction the counter held before the tap.
TEST_F(ControlTest, TurnZoneTapTurnsWithinThePhysicsStepsOfItsFrame) {
    build(ClassicParts()
              .withObjects("  - {name: Zone, tag: turn, position: [3, 0.5, 0], components: [{type: "
                           "BoxCollider, isTrigger: true, size: [10, 2, 10]}]}\n")
              .withFirst("  - {name: Probe, components: [{type: YawProbe}]}\n"));
    auto& probe = *scene().find("/Probe")->getComponent<YawProbe>();
    // Lets the physics register the head inside the zone before the first tap. The box spans x
    // from -2 to 8, so the head stays inside for the whole test.
    step();
    tapFrame(); // starts, counter 1
    step(3);
    ASSERT_TRUE(control().turn);
    EXPECT_NEAR(yaw(), 0, 1e-3f) << "inside the zone the counter is not forced";
    // Two physics steps and one tap: the counter must still rise by just one, from 1 to 2.
    frameWithSteps(2, tap());
    // 270 is -90 read back as an Euler angle. It belongs to counter 1, the value before this tap.
    EXPECT_NEAR(probe.seen, 270, 1e-3f) << "turned by the zone handler before the frame steps";
    EXPECT_EQ(Control::loopCount, 2);
    // Without a physics step the zone handler has no chance to act. The probe runs ahead of the
    // line and still sees the old yaw; the line then turns to 0, the heading of counter 2, in its
    // own frame step.
    frameWithSteps(0, tap());
    EXPECT_NEAR(probe.seen, 270, 1e-3f) << "no physics step in this frame: the frame step turns";
    EXPECT_NEAR(yaw(), 0, 1e-3f);
}

} // namespace
} // namespace lr::test
