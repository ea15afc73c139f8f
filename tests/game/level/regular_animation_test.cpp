// Keyed animations: targets fixed at start, the approach at its rate until endTime, and the
// put-back of animations set off after the crown that a restart resumes from.
#include "game/level/regular_animation.h"

#include "game/level/checkpoint.h"
#include "game/level/game_editor.h"
#include "game/level/main_line.h"
#include "platform/ui/ui_element.h"
#include "trig_fixture.h"

namespace lr::test {
using game::Checkpoint;
using game::GameEditor;
using game::MainLine;
using game::RegularAnimation;

class RegularAnimationTest : public TrigFixture {
  protected:
    // A trigger at `at` that animates a separate cube placed at `objectAt`.
    RegularAnimation& animation(Vector3 at, Vector3 objectAt) {
        GameObject& moved = cube("Moved", objectAt);
        auto& a = zone("Key", at).addComponent<RegularAnimation>();
        a.Object = &moved;
        return a;
    }
    static Transform& placed(const RegularAnimation& a) { return a.Object->transform(); }
};

TEST_F(RegularAnimationTest, DefaultsLowerTheObjectToYZeroAtRateFiveUntilEndTime) {
    RegularAnimation& a = animation({0, 0, 0}, {3, 10, 4});
    a.endTime = 1;
    GameObject& line = walker();
    // The walker is still far from the zone during this frame, so the targets checked next come
    // from the start and not from an entry.
    step(1, kStep);
    EXPECT_EQ(a.TargetPos, (Vector3{3, 0, 4}));
    EXPECT_EQ(a.StarterPosition, (Vector3{3, 10, 4}));

    enter(line, a.gameObject());
    EXPECT_TRUE(a.isMoving);
    EXPECT_NEAR(placed(a).position().y, 9, 1e-4f) << "rate 5 over 0.02 s closes a tenth of the gap";
    step(47, kStep); // 0.96 s after the entry
    EXPECT_TRUE(a.isMoving);
    step(4, kStep);
    EXPECT_FALSE(a.isMoving);
    Vector3 stopped = placed(a).position();
    EXPECT_GT(stopped.y, 0);
    // A tenth closed per frame for about 50 frames leaves 10 × 0.9^50, roughly 0.05, so the object
    // stops just short of 0.
    EXPECT_LT(stopped.y, 0.1f);
    EXPECT_FLOAT_EQ(stopped.x, 3);
    EXPECT_FLOAT_EQ(stopped.z, 4);
    step(20, kStep);
    EXPECT_EQ(placed(a).position(), stopped) << "a stopped animation leaves the object where it got to";
}

TEST_F(RegularAnimationTest, OnlyTheFlaggedAxesApproachTheirTargets) {
    struct Case {
        bool x, y, z;
        Vector3 expected;
    };
    // An axis without its flag keeps the object's own starting coordinate, even though PositionX,
    // PositionY and PositionZ are set in every case.
    const Case cases[] = {
        {false, true, false, {3, 1, 4}},
        {true, false, true, {7, 10, -2}},
        {true, true, true, {7, 1, -2}},
        {false, false, false, {3, 10, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << c.x << " y " << c.y << " z " << c.z);
        // Every case puts its zone at the origin, so without a fresh scene the walker would also
        // set off the animations of earlier cases.
        engine->setScene(std::make_unique<Scene>("case", 0));
        RegularAnimation& a = animation({0, 0, 0}, {3, 10, 4});
        a.PositionX = 7;
        a.PositionY = 1;
        a.PositionZ = -2;
        a.AnimatePosX = c.x;
        a.AnimatePosY = c.y;
        a.AnimatePosZ = c.z;
        enter(walker(), a.gameObject());
        // The widest gap is 9 units, on y, and falls below 1e-3 after about 87 of these 150
        // frames.
        step(150, kStep);
        Vector3 p = placed(a).position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f);
    }
}

TEST_F(RegularAnimationTest, RotationTargetsAreQuaternionComponentsWithWZero) {
    struct Case {
        float startYaw;
        bool setY;
        float endYaw;
    };
    // The target takes its x, y and z from the object's own quaternion or from the Rotation
    // fields, but its w is 0. A yaw of 90 has y = sin 45° = 0.71, and (0, 0.71, 0, 0) scaled to
    // unit length is (0, 1, 0, 0), a yaw of 180.
    const Case cases[] = {
        {0, false, 0},    // target (0, 0, 0, 0): the object keeps its rotation
        {90, false, 180}, // (0, 0.71, 0, 0) is a half turn: it turns on
        {0, true, 180},   // RotationY 1 with w 0 is a half turn about y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "from yaw " << c.startYaw << (c.setY ? " with RotationY 1" : ""));
        engine->setScene(std::make_unique<Scene>("case", 0));
        RegularAnimation& a = animation({0, 0, 0}, {0, 10, 0});
        placed(a).setEulerAngles({0, c.startYaw, 0});
        // Set in every case, so the rows with AnimateRotY off also show that the value is ignored
        // without its flag.
        a.RotationY = 1;
        a.AnimateRotY = c.setY;
        // The position on y is animated by default, so it is switched off to leave rotation as the
        // only motion.
        a.AnimatePosY = false;
        enter(walker(), a.gameObject());
        EXPECT_FLOAT_EQ(a.TargetRot.w, 0);
        step(150, kStep);
        Vector3 e = placed(a).eulerAngles();
        EXPECT_NEAR(e.y, c.endYaw, 0.5f);
        EXPECT_NEAR(e.x, 0, 1e-3f);
        EXPECT_NEAR(e.z, 0, 1e-3f);
    }
}

TEST_F(RegularAnimationTest, ScaleComesFromTheTargetScaleObjectWhenAsked) {
    GameObject& model = cube("Model", {50, 0, 0});
    model.transform().setLocalScale({2, 4, 6});
    RegularAnimation& grows = animation({0, 0, 0}, {0, 10, 0});
    grows.TargetScaleObject = &model;
    grows.AnimateScale = true;
    RegularAnimation& keeps = animation({0, 0, 0}, {5, 10, 0});
    keeps.TargetScaleObject = &model; // ignored without AnimateScale
    // Both zones lie at the origin, so this one entry sets off both animations. The unchanged
    // scale of the second is therefore not just the result of never being triggered.
    enter(walker(), grows.gameObject());
    step(150, kStep);
    Vector3 s = placed(grows).localScale();
    EXPECT_NEAR(s.x, 2, 1e-3f);
    EXPECT_NEAR(s.y, 4, 1e-3f);
    EXPECT_NEAR(s.z, 6, 1e-3f);
    EXPECT_EQ(placed(keeps).localScale(), Vector3::one());
}

TEST_F(RegularAnimationTest, EachEntryRecordsTheCrownsAndTheFirstStopEndsTheMotion) {
    auto& core = scene().createObject("Session").addComponent<GameEditor>(); // no line: inert
    RegularAnimation& a = animation({0, 0, 0}, {0, 10, 0});
    a.endTime = 1;
    GameObject& line = walker();
    enter(line, a.gameObject());
    // The test never assigns core: the animation has found the session by itself by the time it is
    // entered.
    EXPECT_EQ(a.core.get(), &core);
    EXPECT_EQ(a.CheckpointSort, 0);
    step(20, kStep);
    core.CheckpointGot = 2;
    leave(line);
    enter(line, a.gameObject());
    // The second entry overwrites the crown count recorded by the first, so the animation now
    // counts as set off after crown 2.
    EXPECT_EQ(a.CheckpointSort, 2);
    step(26, kStep); // 0.96 s after the first entry
    EXPECT_TRUE(a.isMoving);
    // These frames reach 1.04 s after the first entry but only about 0.6 s after the second, whose
    // own stop is not yet due.
    step(4, kStep);
    EXPECT_FALSE(a.isMoving) << "the first entry's stop runs first";
}

TEST_F(RegularAnimationTest, ResetObjectPutsTheObjectBackAndDropsThePendingStop) {
    RegularAnimation& a = animation({0, 0, 0}, {0, 10, 0});
    a.endTime = 1;
    // Rotation and scale start away from identity and one, so putting back plain defaults instead
    // of the recorded start would fail below.
    placed(a).setEulerAngles({0, 30, 0});
    placed(a).setLocalScale({1, 2, 1});
    GameObject& line = walker();
    enter(line, a.gameObject());
    step(10, kStep);
    a.ResetObject();
    EXPECT_FALSE(a.isMoving);
    EXPECT_EQ(placed(a).position(), (Vector3{0, 10, 0}));
    EXPECT_NEAR(placed(a).eulerAngles().y, 30, 1e-3f);
    EXPECT_EQ(placed(a).localScale(), (Vector3{1, 2, 1}));

    step(20, kStep); // 0.62 s after the first entry
    leave(line);
    enter(line, a.gameObject());
    // This ends 1.14 s after the first entry and 0.5 s after the second. With endTime 1, only a
    // stop left over from the first could have ended the motion by now.
    step(25, kStep); // past where the first entry's stop would have run
    EXPECT_TRUE(a.isMoving) << "the stop of the animation that was put back must not end the new one";
}

TEST_F(RegularAnimationTest, ARestartPutsBackOnlyWhatWasSetOffSinceTheResumedCrown) {
    struct Case {
        int sortAtEntry, crownsAtRestart;
        bool putBack;
    };
    // An animation is put back when the crown count recorded at its entry equals the count at the
    // restart. A lower recorded count means it ran before that crown was taken, so its result
    // belongs to the state being resumed.
    const Case cases[] = {
        {1, 1, true},  // set off after crown 1, restart from crown 1
        {1, 2, false}, // set off before crown 2: stays
        {0, 1, false}, // set off before any crown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "set off at " << c.sortAtEntry << ", restart at " << c.crownsAtRestart);
        engine->setScene(std::make_unique<Scene>("case", 0));
        auto& core = scene().createObject("Session").addComponent<GameEditor>();
        RegularAnimation& a = animation({0, 0, 0}, {0, 10, 0});
        RegularAnimation& idle = animation({0, 0, 20}, {0, 10, 0}); // never set off
        core.CheckpointGot = c.sortAtEntry;
        enter(walker(), a.gameObject());
        step(10, kStep);
        core.CheckpointGot = c.crownsAtRestart;
        // This session has no line to drive a restart, so the test raises Reset and then
        // fadeInFinished by hand, one frame apart, to show that the put-back waits for the second.
        core.Reset = true;
        step(1, kStep);
        EXPECT_TRUE(a.isMoving) << "nothing happens before the cover is complete";
        core.fadeInFinished = true;
        step(1, kStep);
        EXPECT_EQ(!a.isMoving, c.putBack);
        // After ten frames the object is well below y 10, so it can equal its start only if it was
        // put back.
        EXPECT_EQ(placed(a).position() == (Vector3{0, 10, 0}), c.putBack);
        EXPECT_EQ(placed(idle).position(), (Vector3{0, 10, 0}));
    }
}

// The whole restart through the session: crown, animation set off after it, death, fade.
TEST_F(RegularAnimationTest, SessionRestartFromACrownPutsTheAnimationBackWhileCovered) {
    GameObject& lineObject = walker();
    auto& line = lineObject.addComponent<MainLine>();
    GameObject& fade = scene().createObject("Fade");
    fade.addComponent<CanvasGroup>();
    GameObject& die = scene().createObject("Die");
    die.addComponent<CanvasGroup>();
    auto& core = scene().createObject("Session").addComponent<GameEditor>();
    core.LineScript = &line;
    core.FadePanel = &fade;
    core.DiePanel = &die;
    GameObject& spawn = scene().createObject("Spawn");
    // The spawn point is ten units from the nearest zone, so moving the line back to it sets off
    // no trigger.
    spawn.transform().setPosition({0, 0, -20});
    auto& crown = zone("Crown", {0, 0, 0}).addComponent<Checkpoint>();
    crown.SpawnPoint = &spawn.transform();
    RegularAnimation& before = animation({0, 0, -30}, {10, 10, 0});
    RegularAnimation& after = animation({0, 0, 30}, {20, 10, 0});
    step(1, kStep);

    line.StartGame();
    enter(lineObject, before.gameObject());
    enter(lineObject, crown.gameObject());
    ASSERT_EQ(core.CheckpointGot, 1);
    enter(lineObject, after.gameObject());
    step(10, kStep);
    line.isAlive = false;
    step(5, kStep);

    core.TryCheckpoint();
    bool sawCover = false;
    // Runs until the cover has been seen and Reset has dropped again. The limit of 80 frames, 1.6
    // s, keeps a fade that never completes from hanging the test; the assertions after the loop
    // then fail.
    for (int i = 0; i < 80 && (core.Reset || !sawCover); ++i) {
        step(1, kStep);
        if (core.fadeInFinished) {
            sawCover = true;
            EXPECT_EQ(placed(after).position(), (Vector3{20, 10, 0})) << "back at its start while covered";
        }
    }
    ASSERT_TRUE(sawCover);
    EXPECT_FALSE(core.Reset);
    EXPECT_FALSE(after.isMoving);
    EXPECT_EQ(placed(after).position(), (Vector3{20, 10, 0}));
    EXPECT_TRUE(before.isMoving) << "set off before the crown: it keeps going";
    // The 18 frames before TryCheckpoint can bring y down only to 10 × 0.9^18, about 1.5, so a
    // value under 1 means the object kept moving during the restart.
    EXPECT_LT(placed(before).position().y, 1);
    EXPECT_EQ(lineObject.transform().position(), (Vector3{0, 0, -20}));
}

} // namespace lr::test
