// Colour fades set off by the line: how far they get in their time, what they recolour, and
// that they work on the renderer's own material.
#include "game/level/player_color.h"
#include "trig_fixture.h"

namespace lr::test {
using game::PlayerColor;

class PlayerColorTest : public TrigFixture {};

TEST_F(PlayerColorTest, FadesItsObjectForOneOverTheRateAndStopsAboutTwoThirdsOfTheWay) {
    auto shared = Material::makeDefault(); // white, shared by the target and a bystander
    GameObject& target = cube("Target", {10, 0, 0});
    target.getComponent<MeshRenderer>()->setSharedMaterial(shared);
    GameObject& bystander = cube("Bystander", {20, 0, 0});
    bystander.getComponent<MeshRenderer>()->setSharedMaterial(shared);
    GameObject& z = zone("Zone", {0, 0, 0});
    auto& fade = z.addComponent<PlayerColor>();
    fade.TargetObject = &target;
    fade.targetColor = Color::black();
    fade.lerpSpeed = 2; // stops after 0.5 s
    GameObject& line = walker();

    enter(line, z);
    EXPECT_TRUE(fade.isChanging);
    step(40, kStep);
    EXPECT_FALSE(fade.isChanging);
    Color reached = colorOf(target);
    EXPECT_NEAR(reached.r, 0.36f, 0.03f) << "1 - 1/e of the way from white to black";
    EXPECT_NEAR(reached.g, reached.r, 1e-6f);
    EXPECT_FLOAT_EQ(reached.a, 1);
    EXPECT_EQ(fade.color, reached);
    EXPECT_EQ(fade.meshRenderer.get(), target.getComponent<MeshRenderer>());
    EXPECT_EQ(colorOf(bystander), Color::white()) << "the fade changes the target's own material only";

    step(30, kStep);
    EXPECT_EQ(colorOf(target), reached) << "a finished fade leaves the colour where it got to";
}

TEST_F(PlayerColorTest, OnlyThePlayerSetsItOff) {
    GameObject& target = cube("Target", {10, 0, 0});
    GameObject& z = zone("Zone", {0, 0, 0});
    auto& fade = z.addComponent<PlayerColor>();
    fade.TargetObject = &target;
    fade.lerpSpeed = 2;
    GameObject& other = walker("player");
    enter(other, z);
    step(10, kStep);
    EXPECT_FALSE(fade.isChanging);
    EXPECT_EQ(colorOf(target), Color::white());
}

TEST_F(PlayerColorTest, ARateOfZeroOrBelowChangesNothing) {
    for (float rate : {0.0f, -1.0f}) {
        SCOPED_TRACE(::testing::Message() << "lerpSpeed " << rate);
        engine->setScene(std::make_unique<Scene>("case", 0));
        GameObject& target = cube("Target", {10, 0, 0});
        GameObject& z = zone("Zone", {0, 0, 0});
        auto& fade = z.addComponent<PlayerColor>();
        fade.TargetObject = &target;
        fade.targetColor = Color::black();
        fade.lerpSpeed = rate; // 1 / 0 is an endless wait; a negative wait ends at once
        enter(walker(), z);
        step(30, kStep);
        EXPECT_EQ(fade.isChanging, rate == 0);
        EXPECT_EQ(colorOf(target), Color::white());
    }
}

TEST_F(PlayerColorTest, RecoloursTheTargetAndEveryTaggedObjectInTheSameFrameFoundAnewEachFrame) {
    GameObject& target = cube("Target", {10, 0, 0});
    GameObject& a = cube("A", {12, 0, 0});
    a.setTag("Paint");
    GameObject& late = cube("Late", {14, 0, 0});
    GameObject& z = zone("Zone", {0, 0, 0});
    auto& fade = z.addComponent<PlayerColor>();
    fade.TargetObject = &target;
    fade.Tags = true;
    fade.WhatTag = "Paint";
    fade.targetColor = Color{1, 0, 0, 1};
    fade.lerpSpeed = 0.5f; // two seconds
    GameObject& line = walker();

    enter(line, z);
    Color first = colorOf(target);
    EXPECT_LT(first.g, 1);
    EXPECT_EQ(colorOf(a), first);
    EXPECT_EQ(colorOf(late), Color::white());
    ASSERT_EQ(fade.collection.size(), 1u);

    late.setTag("Paint"); // tagged after the entry: picked up on the next frame
    step(1, kStep);
    EXPECT_LT(colorOf(late).g, 1);
    EXPECT_LT(colorOf(a).g, first.g);
    EXPECT_EQ(fade.collection.size(), 2u);
}

TEST_F(PlayerColorTest, EachEntrySchedulesAnEndAndTheFirstToRunEndsTheFade) {
    GameObject& target = cube("Target", {10, 0, 0});
    GameObject& z = zone("Zone", {0, 0, 0});
    auto& fade = z.addComponent<PlayerColor>();
    fade.TargetObject = &target;
    fade.lerpSpeed = 2;
    GameObject& line = walker();
    enter(line, z);
    step(10, kStep); // 0.2 s in
    leave(line);
    enter(line, z);  // second end due at 0.7 s after the first entry
    step(17, kStep); // past the first end at 0.5 s
    EXPECT_FALSE(fade.isChanging);
}

} // namespace lr::test
