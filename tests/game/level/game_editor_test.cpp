// The session: stored results under the level's keys, pause and resume, focus loss, the die
// panel with and without a crown, the crown indicators and the song's pitch.
#include "game/level/trig.h"
#include "main_line_fixture.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/application.h"

namespace lr::test {

// Adds just a handle on the session object's own AudioSource. That source is separate from song(),
// the level's music, so a test can check one while the other is playing or silent.
class GameEditorTest : public LevelFixture {
  protected:
    AudioSource* crownSound() { return object("/Session").getComponent<AudioSource>(); }
};

// Plays the level twice within one test, so the second session starts from the results the first
// one stored. The crowns are counted by calling the session directly, since the course holds
// nothing but the goal: two in the first run, one in the second.
TEST_F(GameEditorTest, AFinishStores100AndABetterCrownCountUnderTheLevelsKeys) {
    const std::string goal = across("Goal", "Finish", 6, true);
    play(LevelParts::withObjects(goal));
    EXPECT_EQ(session().lastPercentage, 0);
    EXPECT_EQ(session().lastGems, 0);
    EXPECT_EQ(session().lastCrowns, 0);
    session().GotCheckpoint();
    session().GotCheckpoint();
    press(Key::Space);
    ASSERT_TRUE(stepUntil([&] { return line().Finished; }, 120));
    // stepUntil returns on the frame that sets Finished; one more frame lets the session run with
    // the flag set before the stored values are read.
    step();
    EXPECT_FLOAT_EQ(prefFloat("Percentage7"), 100);
    EXPECT_EQ(prefInt("Crowns7"), 2);
    EXPECT_EQ(prefInt("Gems7"), -1) << "gems are never stored";

    play(LevelParts::withObjects(goal));
    EXPECT_FLOAT_EQ(session().lastPercentage, 100);
    EXPECT_EQ(session().lastCrowns, 2);
    session().GotCheckpoint();
    press(Key::Space);
    ASSERT_TRUE(stepUntil([&] { return line().Finished; }, 120));
    // Several frames instead of one, so that a lower count written a little after the finish would
    // be noticed too.
    step(5);
    EXPECT_EQ(prefInt("Crowns7"), 2) << "a later finish with fewer crowns keeps the better count";
}

TEST_F(GameEditorTest, StartRecordsThePitchResetsTheClockAndHidesZoneMeshes) {
    // The time scale is global and outlives a scene, so it has to be set before play(); the 1
    // expected below can then come only from the level's start.
    Time::setTimeScale(0); // as a paused scene that was reloaded leaves it
    play(LevelParts::withObjects(
        "  - {name: Zone, position: [0, 1, 30], components: [{type: BoxCollider, isTrigger: true}, "
        "{type: MeshRenderer}, {type: Trig, TriggerTypes: Speed}]}\n"
        "  - {name: Scenery, primitive: cube, position: [5, 1, 30]}\n"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(session().pitchStarter, 1);
    EXPECT_EQ(session().GameAudio.get(), &song());
    // Zone and Scenery both have a MeshRenderer, but only Zone has a Trig. One entry here,
    // together with the two enabled checks, shows that zones are picked out and ordinary scenery
    // stays visible.
    ASSERT_EQ(session().OnlyEditor.size(), 1u);
    EXPECT_FALSE(object("/Zone").getComponent<MeshRenderer>()->enabled);
    EXPECT_TRUE(object("/Scenery").getComponent<MeshRenderer>()->enabled);
    EXPECT_FALSE(active("/UI/Die"));
    EXPECT_FALSE(active("/UI/Fade"));
    EXPECT_EQ(alphaOf("/UI/Die"), 0);
}

TEST_F(GameEditorTest, EscapePausesWhileWaitingAndReloadsWhenPressedAgain) {
    play();
    press(Key::Escape);
    EXPECT_TRUE(session().Paused);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(active("/UI/Pause"));
    EXPECT_EQ(line().loopCount, 1) << "a waiting line has no heading to keep";
    press(Key::Escape);
    // The reload shows after a step. From here session() and line() have to be asked for again,
    // because references taken before the reload belong to the old scene.
    step();
    EXPECT_FALSE(session().Paused) << "a fresh scene";
    EXPECT_EQ(line().loopCount, 1);
    EXPECT_EQ(Time::timeScale(), 1) << "the reloaded session resets the time scale";

    // A dead line: Escape reloads at once.
    play(LevelParts::withObjects(across("Wall", "Obstacle", 3)));
    press(Key::Space);
    ASSERT_TRUE(stepUntil([&] { return !line().isAlive; }, 60));
    press(Key::Escape);
    step();
    // Alive but not started tells a reloaded level, waiting for its first press, from a line that
    // was merely revived.
    EXPECT_TRUE(line().isAlive);
    EXPECT_FALSE(line().started);
}

// ChangeTime sets the time scale and the song's pitch together, here both to 0.5. Resuming brings
// back only the time scale, to 1, so the two differ afterwards.
TEST_F(GameEditorTest, TheTurnKeyResumesAtFullSpeedButTheSongKeepsItsChangedPitch) {
    play();
    press(Key::Space);
    call("/Session", "GameEditor.ChangeTime", {"0.5"});
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(song().pitch(), 0.5f);
    pointer(); // heading 90
    // Taken after the turn and before the pause. Pausing takes one turn off and the resuming press
    // adds it again, so the count at the end must equal this one and the heading must still be 90.
    const int turns = line().loopCount;
    press(Key::Escape);
    EXPECT_FALSE(song().isPlaying());
    const Vector3 p = linePos();
    step(30);
    EXPECT_EQ(linePos(), p) << "nothing moves while paused";
    press(Key::Space);
    EXPECT_FALSE(session().Paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(song().pitch(), 0.5f);
    EXPECT_TRUE(song().isPlaying());
    EXPECT_FALSE(active("/UI/Pause"));
    // Heading 90 runs along x, so x is the coordinate that would show a jump caused by the pause.
    EXPECT_NEAR(linePos().x, p.x, 1e-4);
    EXPECT_NEAR(yaw(), 90, 1e-3) << "the resuming press re-applies the heading";
    EXPECT_EQ(line().loopCount, turns);
}

TEST_F(GameEditorTest, LeavingTheApplicationPausesARunningLineOnce) {
    play();
    press(Key::Space);
    app(false, true); // focus lost and sent to the background in one go
    EXPECT_TRUE(session().Paused) << "the scene heard at its start that the window had focus";
    EXPECT_EQ(line().loopCount, 2);
    // Reports only the move to the background and says nothing about focus. A second pause would
    // take another turn off, so an unchanged count shows that the event was ignored.
    app(std::nullopt, true);
    EXPECT_EQ(line().loopCount, 2);

    // Paused by Escape, then leaving: one pause, one turn taken off.
    play();
    press(Key::Space);
    press(Key::Escape);
    app(false);
    EXPECT_EQ(line().loopCount, 2);

    play();
    app(false);
    EXPECT_FALSE(session().Paused) << "a waiting line is not paused by leaving";

    // A scene loaded while the window has no focus waits for it to come back.
    Application::setFocused(false);
    // The focus state must be false before play(), because the session takes it over at its start.
    // The first app(false) then changes nothing; it takes app(true) to make the next loss of focus
    // count.
    play();
    press(Key::Space);
    app(false);
    EXPECT_FALSE(session().Paused) << "no focus was reported since the scene loaded";
    app(true);
    app(false);
    EXPECT_TRUE(session().Paused);
}

TEST_F(GameEditorTest, LeavingPausesEveryTimeAfterARestartOrACrownRetry) {
    // The crown at z 4 puts the line back at z 2; the wall at z 12 ends each try.
    play(LevelParts::withObjects(across("Wall", "Obstacle", 12) +
                                 "  - {name: Spawn, position: [0, 1, 2]}\n"
                                 "  - {name: Crown, position: [0, 1, 4], scale: [2, 1, 1], components: "
                                 "[{type: BoxCollider, isTrigger: true}, "
                                 "{type: Checkpoint, SpawnPoint: /Spawn, TargetTurn: 2}]}\n"));
    press(Key::Space);
    app(false);
    ASSERT_TRUE(session().Paused);
    app(true);
    // Regaining focus does not lift the pause, so this press resumes the run; the line then goes
    // on through the crown to the wall.
    press(Key::Space);
    ASSERT_TRUE(stepUntil([&] { return !line().isAlive; }, 120));
    call("/Session", "GameEditor.TryCheckpoint");
    // Reset stays true while the restart is under way. The next press waits for it to clear, and
    // the check on started confirms that the retry is running before focus is lost again.
    ASSERT_TRUE(stepUntil([&] { return !session().Reset; }, 120));
    press(Key::Space);
    ASSERT_TRUE(line().started);
    app(false);
    EXPECT_TRUE(session().Paused) << "after a retry from the crown";

    app(true);          // back in the game, the old scene hears it
    press(Key::Escape); // and Escape while paused reloads the level
    step();
    ASSERT_FALSE(session().Paused);
    press(Key::Space);
    app(false);
    EXPECT_TRUE(session().Paused) << "after a restart, with no new focus event";
}

// Sets the crown count directly and gives the session one frame to recolour the indicators. Counts
// above three light no more than the three there are.
TEST_F(GameEditorTest, CrownIndicatorsFollowTheCountedCrowns) {
    play();
    auto colours = [&] {
        std::vector<Color> out;
        for (const char* p : {"/UI/Crown1", "/UI/Crown2", "/UI/Crown3"})
            out.push_back(object(p).getComponent<RawImage>()->color);
        return out;
    };
    const Color g = Color::green(), o = Color::grey();
    struct Case {
        int point;
        std::vector<Color> expected;
    };
    // The cases share one scene and run in this order. The case for -1 follows 4, when all three
    // indicators are already green, so its expected colours hold for that starting state; moving
    // it may change the result.
    for (const Case& c : {Case{0, {o, o, o}}, Case{1, {g, o, o}}, Case{2, {g, g, o}}, Case{3, {g, g, g}},
                          Case{4, {g, g, g}}, Case{-1, {g, g, g}}}) {
        session().CheckpointPoint = c.point;
        step();
        EXPECT_EQ(colours(), c.expected) << "CheckpointPoint " << c.point;
    }
}

TEST_F(GameEditorTest, ADeathWithoutACrownFadesInTheDiePanelAndStoresABetterPercentage) {
    play(LevelParts::withObjects(across("Wall", "Obstacle", 10)));
    EXPECT_FALSE(active("/UI/Die"));
    EXPECT_FALSE(active("/UI/Fade"));
    press(Key::Space);
    ASSERT_TRUE(stepUntil([&] { return !line().isAlive; }, 120));
    step();
    const float died = session().audioTimeGet;
    EXPECT_GT(died, 0.5f);
    EXPECT_TRUE(active("/UI/Die"));
    EXPECT_FALSE(active("/UI/Offer"));
    // The share is the song time at death over 150 seconds, in percent. A death at 3.9 s gives 100
    // * 3.9 / 150 = 2.6: the stored value keeps the fraction, while the label drops it and reads
    // 2%.
    EXPECT_NEAR(prefFloat("Percentage7"), 100 * died / 150, 0.1);
    step(30);
    EXPECT_EQ(object("/UI/Die/Percent").getComponent<Text>()->text,
              std::to_string(static_cast<int>(100 * died / 150)) + "%")
        << "the run's share beside the slider, in whole numbers";
    // The fade takes about 60 frames, so some 30 frames after the death it is half way. The 40
    // frames that follow carry it past the end, where it stays at 1.
    EXPECT_NEAR(alphaOf("/UI/Die"), 0.5f, 0.02);
    EXPECT_TRUE(session().PanelHasSpawned);
    EXPECT_EQ(crownSound()->clip(), nullptr) << "no crown, no crown sound";
    step(40);
    EXPECT_FLOAT_EQ(alphaOf("/UI/Die"), 1);
    const float slider = object("/UI/Die/Progress").getComponent<Slider>()->value();
    // The slider holds a fraction from 0 to 1, not a percentage. It is still climbing towards the
    // run's share here, so it lies strictly between the two bounds.
    EXPECT_GT(slider, 0);
    EXPECT_LT(slider, died / 150);

    // A shorter run of a later scene does not lower it.
    PlayerPrefs::SetFloat("Percentage7", 90);
    play(LevelParts::withObjects(across("Wall", "Obstacle", 10)));
    press(Key::Space);
    ASSERT_TRUE(stepUntil([&] { return !line().isAlive; }, 120));
    step(3);
    EXPECT_FLOAT_EQ(prefFloat("Percentage7"), 90);
}

TEST_F(GameEditorTest, ASongThatRanOutBeforeTheDeathKeepsTheRunsPercentage) {
    play(LevelParts::withObjects(across("Wall", "Obstacle", 30)));
    song().setClip(session().Got2Checkpoint); // a 2 s song, over long before the wall
    // Has to match the length of the 2 s clip, so that the end of the song counts as the whole
    // level. Measured against 150 s, the same run would come to only 100 * 2 / 150, about 1.3
    // percent.
    line().theEndOfLevelDuration = 2;
    press(Key::Space);
    ASSERT_TRUE(stepUntil([&] { return !line().isAlive; }, 200));
    step();
    EXPECT_FALSE(song().isPlaying());
    EXPECT_GT(session().Percentage, 99);
    EXPECT_GT(prefFloat("Percentage7"), 99);
    step(2);
    EXPECT_EQ(object("/UI/Die/Percent").getComponent<Text>()->text, "99%") << "a broken run never reads 100";
}

// Both deaths happen in one scene with no reload between them, so the better value has to survive
// in a session that has already stored a result. The side wall covers z 1 to 3 at x 4: clear of
// the first run along x 0, but in the way of the second from z 2.
TEST_F(GameEditorTest, AShorterRunAfterACrownRestartKeepsTheBetterPercentage) {
    // The crown at z 4 restarts the line at z 2 heading +x, into the side wall at x 4.
    play(LevelParts::withObjects(
        across("Wall", "Obstacle", 12) +
        "  - {name: Side, tag: Obstacle, position: [4, 1, 2], scale: [1, 1, 2], primitive: cube}\n"
        "  - {name: Spawn, position: [0, 1, 2]}\n"
        "  - {name: Crown, position: [0, 1, 4], scale: [2, 1, 1], components: [{type: BoxCollider, "
        "isTrigger: true}, "
        "{type: Checkpoint, TargetTurn: 2, SpawnPoint: /Spawn}]}\n"));
    press(Key::Space);
    ASSERT_TRUE(stepUntil([&] { return !line().isAlive; }, 200));
    step();
    const float best = prefFloat("Percentage7");
    EXPECT_GT(best, 0.5f);
    call("/Session", "GameEditor.TryCheckpoint");
    ASSERT_TRUE(stepUntil([&] { return !session().Reset; }, 80));
    press(Key::Space);
    // Confirms that the crown's TargetTurn of 2 is in force. With heading 0 the line would run to
    // the far wall again and the second run would not be the shorter one.
    EXPECT_NEAR(yaw(), 90, 1e-3);
    ASSERT_TRUE(stepUntil([&] { return !line().isAlive; }, 200));
    step();
    EXPECT_LT(session().Percentage, best);
    EXPECT_FLOAT_EQ(prefFloat("Percentage7"), best);
}

TEST_F(GameEditorTest, ADeathAfterACrownOffersTheRestartInsteadOfTheDiePanel) {
    play(LevelParts::withObjects(across("Wall", "Obstacle", 10)));
    press(Key::Space);
    session().GotCheckpoint();
    ASSERT_TRUE(stepUntil([&] { return !line().isAlive; }, 120));
    // Longer than the die panel's fade of about 60 frames, so an alpha of 0 means the fade never
    // began. The panel is active all the same, just fully transparent.
    step(90);
    EXPECT_TRUE(active("/UI/Die"));
    EXPECT_EQ(alphaOf("/UI/Die"), 0);
    EXPECT_TRUE(active("/UI/Offer"));
    EXPECT_FALSE(session().PanelHasSpawned) << "no sound with the offer";
    call("/Session", "GameEditor.CancelCheckpoint");
    object("/UI/Offer").SetActive(false); // what the panel's decline control does
    step(10);
    EXPECT_FALSE(active("/UI/Offer"));
    EXPECT_EQ(alphaOf("/UI/Die"), 0) << "declining changes nothing else";
}

// The line keeps running after the goal at z 3 and dies at the wall at z 9. The three counted
// crowns would otherwise bring up the restart offer; having finished leads to the die panel
// instead.
TEST_F(GameEditorTest, ADeathAfterTheFinishPlaysTheCrownSoundWithTheFade) {
    play(LevelParts::withObjects(across("Goal", "Finish", 3, true) + across("Wall", "Obstacle", 9)));
    for (int i = 0; i < 3; ++i)
        session().GotCheckpoint();
    press(Key::Space);
    ASSERT_TRUE(stepUntil([&] { return !line().isAlive; }, 200));
    EXPECT_TRUE(line().Finished);
    // Checked on the very frame of the death, before the extra step, to pin the order: first the
    // death, then on the next frame the fade and its sound.
    EXPECT_FALSE(session().PanelHasSpawned);
    step();
    EXPECT_TRUE(session().PanelHasSpawned) << "the sound starts with the first frame of the fade";
    EXPECT_TRUE(crownSound()->isPlaying());
    // The clip is recognised by its length: 3 s is the one for three crowns, while Got2Checkpoint
    // lasts 2 s.
    EXPECT_EQ(crownSound()->clip()->length(), 3.0f) << "the sound for three crowns";
    EXPECT_FALSE(active("/UI/Offer"));
    step(60);
    EXPECT_FLOAT_EQ(alphaOf("/UI/Die"), 1);
    EXPECT_FLOAT_EQ(song().volume(), 1) << "a finished song is not faded out";
    EXPECT_FLOAT_EQ(prefFloat("Percentage7"), 100);
    EXPECT_EQ(prefInt("Crowns7"), 3);
}

} // namespace lr::test
