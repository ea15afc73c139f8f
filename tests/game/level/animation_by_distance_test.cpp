// Growing scenery: when it is set off, how it grows, and how it drops back at a crown restart.
#include "distance_scenery_fixture.h"
#include "game/level/animation_by_distance.h"

namespace lr::test {
using game::AnimationByDistance;

class AnimationByDistanceTest : public DistanceSceneryFixture {
  protected:
    // The scale is set before the component is added, because the first step records it as
    // starterScale and then hides the object.
    AnimationByDistance& grower(Vector3 at, Vector3 authored = {2, 2, 2}) {
        GameObject& o = scene().createObject("Tree");
        o.transform().setPosition(at);
        o.transform().setLocalScale(authored);
        return o.addComponent<AnimationByDistance>();
    }
};

TEST_F(AnimationByDistanceTest, IsSetOffStrictlyInsideItsDistanceWhichCanIncludeItsDepth) {
    struct Case {
        float lineDistance;
        bool withZScale;
        bool setOff;
    } cases[] = {
        {2.9f, false, true}, {3.0f, false, false}, {6.9f, true, true},
        {7.0f, true, false}, {4.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lineDistance << (c.withZScale ? " with z scale" : ""));
        // A new scene for each case keeps an earlier grower or line from taking part.
        engine->setScene(std::make_unique<Scene>("level", 8));
        buildLevel();
        AnimationByDistance& g = grower({0, 0, 10}, {1, 1, 4});
        g.withZScale = c.withZScale;
        // Lets the grower start before the line is moved to the distance under test.
        step();
        // The line is straight above the grower, so the whole distance is in y; measured on the
        // ground alone it would be 0 and set off every case.
        lineAt({0, c.lineDistance, 10}); // the distance is three-dimensional
        step();
        EXPECT_EQ(g.animate, c.setOff);
        EXPECT_EQ(g.hasAnimate, c.setOff);
    }
}

TEST_F(AnimationByDistanceTest, StartsHiddenAndGrowsToItsAuthoredSizeAtItsRate) {
    AnimationByDistance& g = grower({0, 0, 10});
    step();
    EXPECT_EQ(g.starterScale, (Vector3{2, 2, 2}));
    EXPECT_EQ(g.transform().localScale(), Vector3::zero());
    EXPECT_EQ(g.mov.get(), line);
    EXPECT_EQ(g.core.get(), session);

    lineAt({0, 0, 8});
    step();
    // Growth starts from zero, so the first gap is the full 2; each later frame closes the same
    // share of what is left, which is why the size nears 2 and is compared with a tolerance.
    EXPECT_NEAR(g.transform().localScale().x, 2 * 5 * kDt, 1e-5f) << "speed x frame time of the gap";
    lineAt({0, 0, -100}); // the line moving on does not stop the growth
    step(120);
    EXPECT_NEAR(g.transform().localScale().y, 2, 1e-3f);
    EXPECT_TRUE(g.animate);
}

TEST_F(AnimationByDistanceTest, WithoutScaleKeepsItsSizeButRecordsTheCrownCount) {
    AnimationByDistance& g = grower({0, 0, 10});
    // Set before the first step, which would otherwise hide the object.
    g.scale = false;
    session->CheckpointGot = 2;
    step();
    EXPECT_EQ(g.transform().localScale(), (Vector3{2, 2, 2}));
    lineAt({0, 0, 9});
    step(10);
    EXPECT_EQ(g.transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(g.CheckpointSort, 2);
    session->CheckpointGot = 3;
    step();
    EXPECT_EQ(g.CheckpointSort, 2) << "recorded once, when first set off";
}

TEST_F(AnimationByDistanceTest, DropsBackOnceAtEachRestartFromACrownReachedBeforeItWasSetOff) {
    session->CheckpointGot = 1;
    AnimationByDistance& after = grower({0, 0, 10});
    GameObject& earlyObject = scene().createObject("Early");
    earlyObject.transform().setLocalScale({1, 1, 1});
    AnimationByDistance& before = earlyObject.addComponent<AnimationByDistance>();
    // Setting the flags by hand skips the moment of being set off, which is when the crown count
    // is recorded; CheckpointSort therefore stays 0 although one crown is already held.
    before.hasAnimate = true; // set off before the crown
    before.animate = true;
    step(200);
    EXPECT_EQ(before.CheckpointSort, 0);
    lineAt({0, 0, 9});
    step(200);
    ASSERT_NEAR(after.transform().localScale().x, 2, 1e-3f);
    ASSERT_EQ(after.CheckpointSort, 1);

    // Reset alone must not drop the size, as the scenery would be seen vanishing before the screen
    // is covered.
    session->Reset = true; // fading in: not yet covered
    step();
    EXPECT_NEAR(after.transform().localScale().x, 2, 1e-3f);

    coverForRestart(); // the line stands at the spawn point, still near
    step();
    EXPECT_TRUE(after.hasBeenResetted);
    EXPECT_NEAR(after.transform().localScale().x, 2 * 5 * kDt, 1e-5f) << "hidden, then one frame of growth";
    // The restart is still covered during these steps; hasBeenResetted keeps the size from being
    // set to zero again in each of them.
    step(3);
    EXPECT_GT(after.transform().localScale().x, 2 * 5 * kDt) << "reset once per restart";
    EXPECT_NEAR(before.transform().localScale().x, 1, 1e-3f) << "set off before the crown: untouched";
    EXPECT_TRUE(after.animate);
    EXPECT_EQ(after.CheckpointSort, 1);

    // The step after the restart ends clears hasBeenResetted; without that the next restart would
    // not drop the scenery.
    endRestart();
    step();
    EXPECT_FALSE(after.hasBeenResetted);
    lineAt({0, 0, -100}); // a later restart with the line away: it still grows again at once
    step(200);
    coverForRestart();
    step();
    EXPECT_NEAR(after.transform().localScale().x, 2 * 5 * kDt, 1e-5f);

    endRestart();
    // The recorded count is 1 and the session now holds 2, so the restart point lies after this
    // scenery was set off and it keeps its full size.
    session->CheckpointGot = 2; // a later crown was reached after it: no more resets
    step(200);
    coverForRestart();
    step();
    EXPECT_NEAR(after.transform().localScale().x, 2, 1e-3f);
}

} // namespace lr::test
