// The road-building line: headings by tap and by physics step, tail, road pieces and
// decorations, diamonds and crowns, deadly and finishing contacts.
#include "game/controllers/road_line.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/turn_binding.h"

#include "controller_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"

namespace lr::test {
using game::line;

namespace {
// A head resting on a wide floor, templates kept inactive, a camera behind and above.
std::string roadScene(const std::string& lineFields, const std::string& extra = "") {
    // The floor's top is at y 0 and the head's 0.8 box ends at y 0.1; without gravity that height
    // holds. The templates are active themselves under an inactive parent, so tag counts skip them
    // while clones placed elsewhere are counted. lineFields lands inside the braces of the line
    // component and must begin with a comma; extra is appended as further entries of the object
    // list and needs their two-space indent.
    return R"(
assets:
  clips: {song: {silent: 30}}
objects:
  - name: Templates
    active: false
    children:
      - {name: Tail, tag: Tail}
      - {name: Road, tag: Road}
      - {name: Decor, tag: Decor}
  - {name: Floor, primitive: cube, position: [0, -0.5, 0], scale: [400, 1, 400]}
  - name: Camera
    position: [-6, 9, -6]
    components: [{type: AudioSource, enabled: false, playOnAwake: false}]
  - {name: Song, components: [{type: AudioSource, clip: song, playOnAwake: false}]}
  - {name: Burst, active: false}
  - name: Head
    tag: Player
    position: [0, 0.5, 0]
    components:
      - {type: BoxCollider, size: [0.8, 0.8, 0.8]}
      - {type: Rigidbody, useGravity: false, freezeRotation: true}
      - {type: AudioSource, enabled: false, playOnAwake: false}
      - {type: line, dline: /Head, tail: /Templates/Tail, mcamera: /Camera, road: /Templates/Road,
         decorates: /Templates/Decor, dieeff: /Burst, songplayer: /Song, cameraspeed: 0.1)" +
           lineFields + R"(}
)" + extra;
}
} // namespace

class RoadLineTest : public ControllerFixture {
  protected:
    // Looks the component up on each call, so it still finds the right one after a test loads a
    // second scene.
    line& ln() { return comp<line>("/Head"); }
    Vector3 head() { return positionOf("/Head"); }
};

TEST_F(RoadLineTest, TheFirstTapStartsAlongZAndEachLaterTapSwapsTheHeading) {
    load(roadScene(""));
    frames(2);
    EXPECT_EQ(head(), (Vector3{0, 0.5f, 0})) << "nothing moves while waiting";
    tap();
    EXPECT_TRUE(ln().start);
    EXPECT_EQ(ln().direction, 2);
    EXPECT_TRUE(comp<AudioSource>("/Song").isPlaying());
    EXPECT_TRUE(comp<AudioSource>("/Head").enabled());
    // The starting tap's own frame adds no distance, so the ten frames after it make 10 x 0.3 = 3.
    frames(10);
    EXPECT_NEAR(head().z, 3.0f, 1e-4f) << "0.3 a physics step along +z";
    EXPECT_NEAR(head().x, 0.0f, 1e-4f);
    tap(); // seen by this frame's physics step: heading 1, and it moves at once
    EXPECT_EQ(ln().direction, 1);
    // The tap's frame already made the first step along +x, so nine more give 10 x 0.3 = 3.
    frames(9);
    EXPECT_NEAR(head().x, 3.0f, 1e-4f);
    tap();
    EXPECT_EQ(ln().direction, 2);
}

TEST_F(RoadLineTest, EveryTapTurnsTheLineExactlyOnceWhateverStepsItsFrameRuns) {
    load(roadScene(""));
    frames(1);
    tap();
    frames(3);
    // Two steps in one frame both see the same press. Turning on each would bring the heading back
    // to 2; turning once gives 2 x 0.3 = 0.6 along x.
    tap(2 * kStep);
    EXPECT_EQ(ln().direction, 1) << "a frame of two physics steps turns once";
    EXPECT_NEAR(head().x, 0.6f, 1e-4f) << "both steps moved along the new heading";

    frames(1, kStep / 2); // fills half a step
    tap(kStep / 4);       // runs no physics step: the tap waits for the next one
    EXPECT_EQ(ln().direction, 1);
    // The three frames add up to 0.01 + 0.005 + 0.005 = 0.02 s, one full step, so the waiting tap
    // is taken here.
    frames(1, kStep / 4);
    EXPECT_EQ(ln().direction, 2) << "the next physics step turned it";
    frames(5);
    EXPECT_EQ(ln().direction, 2) << "and only once";

    // At 60 frames a second every sixth frame runs no physics step; taps on every phase of that
    // cycle each turn the line once.
    int turns = 0, taps = 0;
    // Taps fall on frames 0, 7, ..., 119, which makes 18. Seven frames are one more than the
    // six-frame cycle, so each tap moves on by one phase and each phase is hit three times. The
    // last six frames carry no tap and leave time for the final turn.
    for (int f = 0; f < 126; ++f) {
        const int before = ln().direction;
        if (f % 7 == 0 && f < 120) {
            tap(1.0f / 60);
            ++taps;
        } else {
            frames(1, 1.0f / 60);
        }
        // Compares the heading across a whole frame, so a tap that turned the line twice in one
        // frame would count as no turn and break the equality.
        if (ln().direction != before) ++turns;
    }
    EXPECT_EQ(turns, taps);
}

TEST_F(RoadLineTest, TheCameraKeepsItsFirstFrameOffsetAndFinishPullsItBackFourfoldEachTime) {
    load(roadScene("", R"(  - {name: Goal, tag: Finish, primitive: cube, position: [0, 0.5, 6]}
  - {name: Goal2, tag: Finish, primitive: cube, position: [0, 0.5, 12]}
)"));
    frames(1, kStep / 2); // no physics step yet, as on a first frame at 60 frames a second
    const Vector3 first = ln().offset;
    // Camera minus head: (-6, 9, -6) - (0, 0.5, 0).
    EXPECT_EQ(first, (Vector3{-6, 8.5f, -6}));
    // The scene asks for 0.1, yet the first frame leaves 0.03 in the field.
    EXPECT_FLOAT_EQ(ln().cameraspeed, 0.03f) << "the first frame follows slowly";
    frames(1);
    EXPECT_FLOAT_EQ(ln().cameraspeed, 0.1f) << "the shared factor comes back the next frame";
    tap();
    // 45 steps of 0.3 cover up to 13.5 units, enough to meet the goals at z 6 and z 12. Each
    // contact multiplies the offset by 4, so x goes from -6 to -24 and then to -96.
    frames(45);
    EXPECT_NEAR(ln().offset.x, first.x * 16, 1e-3f) << "two finish contacts";
    EXPECT_NEAR(ln().offset.y, first.y * 16, 1e-3f);
}

TEST_F(RoadLineTest, TheTailIsClonedAtTheHeadEveryGroundedFrame) {
    load(roadScene(""));
    frames(3);
    // One clone for each frame, with the line still waiting. The tap's frame and the four after it
    // bring the count to 3 + 5 = 8.
    EXPECT_EQ(scene().countWithTag("Tail"), 3u);
    tap();
    frames(4);
    EXPECT_EQ(scene().countWithTag("Tail"), 8u);
    // Exact equality needs the clone to be made after the head has moved in that frame. The check
    // takes the last entry of the tag list as the newest clone.
    EXPECT_EQ(scene().findWithTag("Tail").back()->transform().position(), head());
}

TEST_F(RoadLineTest, RoadMakerLaysAPairEverySixthFrameAndOneMoreOnEachTap) {
    load(roadScene(", roadmaker: true"));
    frames(1);
    EXPECT_EQ(scene().countWithTag("Road"), 2u) << "frame 1";
    std::vector<GameObject*> pair = scene().findWithTag("Road");
    // The pieces lie 3 units to either side of the head, across the diagonal between its two
    // headings.
    EXPECT_EQ(pair[0]->transform().position(), (Vector3{3, 0.5f, -3}));
    EXPECT_EQ(pair[1]->transform().position(), (Vector3{-3, 0.5f, 3}));
    frames(5);
    EXPECT_EQ(scene().countWithTag("Road"), 2u) << "frames 2 to 6";
    frames(1);
    EXPECT_EQ(scene().countWithTag("Road"), 4u) << "frame 7";
    tap();
    EXPECT_EQ(scene().countWithTag("Road"), 6u) << "the tap on frame 8 adds a pair";
    // The extra pair from the tap does not restart the count: pairs still come on frames 1, 7 and
    // 13, not six frames after the tap.
    frames(5);
    EXPECT_EQ(scene().countWithTag("Road"), 8u) << "frame 13";
    EXPECT_EQ(scene().countWithTag("Decor"), 0u) << "no decorations in road-maker mode";
}

TEST_F(RoadLineTest, DecorationsAppearBelowOnEachTapAndRiseEveryPhysicsStep) {
    load(roadScene(""));
    frames(1);
    tap();
    ASSERT_EQ(ln().go.size(), 1u);
    // The head is at (0, 0.5, 0) and heading 2 adds (-5, -9, 8). The piece is still at its
    // starting height because it was made after this frame's physics step.
    EXPECT_EQ(ln().go[0]->transform().position(), (Vector3{-5, -8.5f, 8}))
        << "the starting tap uses heading 2";
    frames(10);
    // Ten steps raise it by 2, which is 0.2 a step.
    EXPECT_NEAR(ln().go[0]->transform().position().y, -8.5f + 2.0f, 1e-4f);
    tap();
    ASSERT_EQ(ln().go.size(), 2u);
    // Read after the tap's frame, because that frame turns and moves the head before the piece is
    // placed beside it.
    const Vector3 h = head();
    EXPECT_NEAR(ln().go[1]->transform().position().x, h.x + 8, 1e-4f) << "heading 1 uses (8, -9, -5)";
    EXPECT_NEAR(ln().go[1]->transform().position().z, h.z - 5, 1e-4f);
}

TEST_F(RoadLineTest, DiamondsShrinkOnlyWithinStrictReachAndSpinAlways) {
    // The head is 1.5 below the diamonds. Near would be about 1.75 away in a straight line, so its
    // shrinking shows that height does not count towards the reach. Late stands right above the
    // head, so distance cannot be what keeps it unchanged.
    load(roadScene("", R"(  - {name: Near, tag: dia, position: [0.9, 2, 0]}
  - {name: Edge, tag: dia, position: [1, 2, 0]}
  - {name: Late, tag: dia, active: false, position: [0, 2, 0]}
)"));
    frames(1);
    at("/Late").SetActive(true); // after the start: never collected
    EXPECT_NEAR(at("/Near").transform().localScale().z, 0.7f, 1e-5f);
    EXPECT_EQ(at("/Edge").transform().localScale().z, 1.0f) << "exactly 1 unit away is out of reach";
    EXPECT_NEAR(at("/Edge").transform().localEulerAngles().y, 2.0f, 1e-3f);
    frames(5);
    EXPECT_EQ(at("/Late").transform().localScale().z, 1.0f);
    // The size loses 0.3 a step: 0.7, 0.4, 0.1, -0.2. The test for more than 0 comes before the
    // subtraction, so it ends below zero and the last two frames leave it there.
    EXPECT_NEAR(at("/Near").transform().localScale().z, -0.2f, 1e-5f)
        << "stops at the first step at or below 0";
}

TEST_F(RoadLineTest, ACollectedCrownLightsUpAndWandersAfterTheSharedTarget) {
    // Taken is far from the head, so its z scale of 0 is what marks it as collected, not the
    // reach.
    load(roadScene("", R"(  - name: Taken
    tag: crown
    position: [50, 1, 50]
    scale: [1, 1, 0]
    components: [{type: Light, enabled: false}]
  - {name: Edge, tag: crown, position: [2, 1, 0], components: [{type: Light, enabled: false}]}
)"));
    frames(1);
    EXPECT_TRUE(comp<Light>("/Taken").enabled);
    // Pins only that the crown has left its place, not the path it takes.
    EXPECT_NE(positionOf("/Taken"), (Vector3{50, 1, 50})) << "drifts towards the target from the first step";
    EXPECT_EQ(at("/Edge").transform().localScale().z, 1.0f) << "exactly 2 units away is out of reach";
    EXPECT_FALSE(comp<Light>("/Edge").enabled);
}

TEST_F(RoadLineTest, TouchingAWallKillsWithEffectAndSoundButTheTailGoesOn) {
    load(roadScene("", R"(  - {name: Wall, tag: wall, primitive: cube, position: [0, 0.5, 3]}
)"));
    frames(1);
    tap();
    frames(20);
    EXPECT_FALSE(ln().alive);
    EXPECT_TRUE(at("/Burst").activeSelf());
    EXPECT_TRUE(comp<AudioSource>("/Camera").enabled());
    // The position and tail count are taken after the death, so the checks below measure just the
    // six frames that follow: the tap's own and five more.
    const Vector3 stopped = head();
    const std::size_t tails = scene().countWithTag("Tail");
    tap();
    frames(5);
    // The tolerance allows a small push from the contact but is well under one step of 0.3, so a
    // single further move would fail.
    EXPECT_NEAR(head().z, stopped.z, 0.05f) << "a dead line neither moves nor turns";
    EXPECT_EQ(ln().direction, 2);
    EXPECT_EQ(scene().countWithTag("Tail"), tails + 6);
}

TEST_F(RoadLineTest, AirKillsWithoutEffectAndAHeadOffTheGroundDriftsAlongItsHeading) {
    load(roadScene("", R"(  - {name: Gap, tag: air, primitive: cube, position: [0, 0.5, 3]}
)"));
    frames(1);
    tap();
    frames(20);
    EXPECT_FALSE(ln().alive);
    EXPECT_FALSE(at("/Burst").activeSelf());
    EXPECT_FALSE(comp<AudioSource>("/Camera").enabled());

    // A fresh scene with a living line, lifted to y 5. With gravity off it stays up there, and no
    // tap is given, so the drift comes without a start.
    load(roadScene("", ""));
    at("/Head").transform().setPosition({0, 5, 0});
    frames(3);
    EXPECT_FALSE(ln().onGround);
    EXPECT_GT(head().x, 0.5f) << "waiting in the air drifts along +x";
}

TEST_F(RoadLineTest, AUturnPieceShiftsTheHeadAlongXOnContact) {
    // The piece's top is at -0.35 + 0.5 = 0.15, just above the head's underside at 0.1, so the
    // head touches it while running over the floor. It reaches 1.5 to either side, so the head is
    // still over it after the shift of 0.9, and a second shift would show as 1.8.
    load(roadScene("",
                   R"(  - {name: Turn, tag: uturn, primitive: cube, position: [0, -0.35, 3], scale: [3, 1, 1]}
)"));
    frames(1);
    tap();
    frames(20);
    EXPECT_NEAR(head().x, 0.9f, 0.02f);
    EXPECT_GT(head().z, 5.0f) << "and it runs on";
}

TEST_F(RoadLineTest, AnOwnUturnTagShiftsTheHeadOnEnteringATriggerWithAPointerPressOnly) {
    struct Case {
        bool pointer;
        float shift;
    };
    // Space turns only as a bound turn key; unbound, it starts the line and nothing more.
    PrefStore::instance().setInt(kTurnKey1, 0);
    for (Case c : {Case{true, 0.9f}, Case{false, 0.0f}}) {
        SCOPED_TRACE(c.pointer ? "pointer" : "Space");
        load(roadScene("", R"(  - name: Zone
    position: [0, 0.5, 20]
    components: [{type: BoxCollider, isTrigger: true, size: [2, 2, 2]}]
)"));
        // The handler compares the head's own tag, so the head is retagged and the zone has none.
        at("/Head").setTag("uturn");
        frames(1);
        // No frame runs between this move and the press, so the entry and the press fall in the
        // same frame.
        at("/Head").transform().setPosition({0, 0.5f, 20});
        if (c.pointer)
            tap();
        else
            key(Key::Space);
        // Holds in both cases, which shows that Space did arrive and that the missing shift is not
        // a lost key.
        EXPECT_TRUE(ln().start);
        EXPECT_NEAR(head().x, c.shift, 1e-4f);
    }
}

TEST_F(RoadLineTest, TheCameraSpeedIsSharedByEveryLineInTheProcess) {
    load(roadScene(""));
    // Two frames get past the first one, which has a slow factor of its own.
    frames(2);
    line::camspeed = 0.5f;
    // The field and the shared value are set apart to show which one wins: the shared 0.5 is
    // written over the 0.9.
    ln().cameraspeed = 0.9f;
    frames(1);
    EXPECT_FLOAT_EQ(ln().cameraspeed, 0.5f);
}

} // namespace lr::test
