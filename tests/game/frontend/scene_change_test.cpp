// The start gate, the first-run button and the timed scene change.
#include "frontend_fixture.h"
#include "game/frontend/scene_change.h"

namespace lr::test {
using game::firstcheck;
using game::gotoscene;

class SceneChangeTest : public FrontendFixture {
  protected:
    // Scenes 1 and 5 are the two targets the cases tell apart, and the wait of 2 s sets the step
    // counts used below.
    firstcheck& gate(bool reset) {
        auto& g = add<firstcheck>("Gate");
        g.reset = reset;
        g.scene = 1;
        g.scene1 = 5;
        g.wait = 2;
        return g;
    }
};

TEST_F(SceneChangeTest, TheGateWaitsThenSendsANewPlayerToTheFirstRunScreenAndEveryoneElseOn) {
    struct Case {
        int stored; // -1: no key
        bool reset;
        int expected;
    };
    // A stored 0 counts like a missing key, and reset wins over a stored 1, so only {1, false}
    // goes on to scene 5.
    const Case cases[] = {{-1, false, 1}, {1, false, 5}, {1, true, 1}, {0, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored << " reset " << c.reset);
        PlayerPrefs::DeleteAll();
        if (c.stored >= 0) PlayerPrefs::SetInt("first", c.stored);
        // Index 7 matches neither target, so reading 7 later means that no change has happened
        // yet.
        engine->setScene(std::make_unique<Scene>("start", 7));
        gate(c.reset);
        step(119); // 2 s at 60 frames a second: not yet
        EXPECT_EQ(activeIndex(), 7);
        step(2);
        EXPECT_EQ(activeIndex(), c.expected);
        // check is static and outlives each case's scene, so every case has to leave it right
        // whatever the case before it left there.
        EXPECT_EQ(firstcheck::check, c.stored == 1 && !c.reset ? 1 : 0);
        // With reset the stored key itself is deleted, while a stored 0 without reset stays.
        EXPECT_EQ(PlayerPrefs::HasKey("first"), c.stored >= 0 && !c.reset);
    }
}

TEST_F(SceneChangeTest, PassingTheFirstRunScreenIsRememberedByTheNextStart) {
    add<game::check>("Go on").checkfirst();
    EXPECT_EQ(firstcheck::check, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("first"), 1);
    // Clearing the static leaves the stored "first" as the only thing that can send the gate to
    // scene 5.
    firstcheck::check = 0; // a new process
    gate(false);
    step(122);
    EXPECT_EQ(activeIndex(), 5);
}

TEST_F(SceneChangeTest, AButtonLoadsItsSceneInTheBackgroundAfterItsWait) {
    auto& go = add<gotoscene>();
    go.scene = 3;
    go.wait = 0.5f;
    step();
    go.goscene();
    step(30); // the wait runs out in the thirtieth frame; the load switches a frame later
    EXPECT_EQ(activeIndex(), 7);
    step(3);
    EXPECT_EQ(activeIndex(), 3);
}

TEST_F(SceneChangeTest, AnAutoSceneChangeHappensInTheFirstFrame) {
    auto& go = add<gotoscene>();
    go.scene = 4;
    go.autoLoad = true;
    step();
    EXPECT_EQ(activeIndex(), 4);
}

} // namespace lr::test
