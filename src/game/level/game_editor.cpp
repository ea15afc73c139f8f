/*
 * Runs one play of a level: stored results, pause, death, and the restart from a crown. Update
 * drives it as a set of flags, first advancing the restart fade, then handling Escape, progress,
 * the finish and death. TryCheckpoint only raises flags; the fade in Update later calls the last
 * crown's RestartHere under cover and drops Reset when it has cleared. CheckpointGot decides
 * whether a restart is offered, while CheckpointPoint is the count shown and stored. Pausing works
 * through the process-wide time scale and the song, and must be undone by UnPauseGame or a reload.
 */
#include "game/level/game_editor.h"

#include "game/level/checkpoint.h"
#include "game/level/main_line.h"
#include "game/level/trig.h"
#include "game/vocabulary/keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(GameEditor)

void GameEditor::describe(TypeBuilder<GameEditor>& t) {
    t.field(LR_FIELD(pitchStarter))
        .means("Pitch of the song's audio source when the scene started")
        .field(LR_FIELD(audioTimeGet))
        .means("Song time (seconds) at the moment the session handled the line's death")
        .field(LR_FIELD(LineScript))
        .means("The player's line")
        .field(LR_FIELD(GameAudio))
        .means("The song: the audio source on the line's object, found at start")
        .field(LR_FIELD(Got1Checkpoint))
        .means("Sound played with the death panel when the run counted 1 crown")
        .field(LR_FIELD(Got2Checkpoint))
        .means("Sound played with the death panel when the run counted 2 crowns")
        .field(LR_FIELD(Got3Checkpoint))
        .means("Sound played with the death panel when the run counted 3 crowns")
        .field(LR_FIELD(DiedHasCalled))
        .means("The one-time work of a death has been done")
        .field(LR_FIELD(PanelHasSpawned))
        .means("The crown-count sound of the die panel has been started")
        .field(LR_FIELD(onPanelFadingProgress))
        .means("The restart fade is running")
        .field(LR_FIELD(fadeInFinished))
        .means("The fade panel has reached full cover")
        .field(LR_FIELD(fadeOutFinished))
        .means("The fade panel has cleared again")
        .field(LR_FIELD(fadedThingFinished))
        .means("The whole fade (in and out) is over")
        .field(LR_FIELD(Paused))
        .means("The run is paused")
        .field(LR_FIELD(Reset))
        .means(
            "A restart from a crown is under way, until the fade has cleared; lines and scenery wait for it")
        .field(LR_FIELD(OnlyEditor))
        .means("Every trigger zone of the scene, found at start")
        .field(LR_FIELD(lastPercentage))
        .means("Stored best percentage of this level, read at start")
        .field(LR_FIELD(lastGems))
        .means("Stored gem count of this level, read at start")
        .field(LR_FIELD(lastCrowns))
        .means("Stored crown count of this level, read at start")
        .field(LR_FIELD(Percentage))
        .means("How far the run got, 0 to 100")
        .field(LR_FIELD(Gems))
        .means("Gems collected in this run")
        .field(LR_FIELD(LevelID))
        .means("The level's number; the stored results are kept under it")
        .field(LR_FIELD(CheckpointGot))
        .means("Number of crowns reached for the first time in this scene; never decreases")
        .field(LR_FIELD(CheckpointPoint))
        .means(
            "Crowns counted for the result: +1 at each first arrival at a crown, −1 at each second arrival")
        .field(LR_FIELD(LastChekpointHitted))
        .means("The crown most recently reached for the first time; the restart point")
        .field(LR_FIELD(CheckpointImage1))
        .means("Indicator of the first crown")
        .field(LR_FIELD(CheckpointImage2))
        .means("Indicator of the second crown")
        .field(LR_FIELD(CheckpointImage3))
        .means("Indicator of the third crown")
        .field(LR_FIELD(StopSpawningCheckpoint))
        .means("The player has declined the offer to restart from a crown")
        .field(LR_FIELD(DiePanel))
        .means("Panel shown when the line is dead; its canvas group's alpha is faded")
        .field(LR_FIELD(PausePanel))
        .means("Panel shown while paused")
        .field(LR_FIELD(StarterPanel))
        .means("Panel shown while the line waits for its first tap; may be absent")
        .field(LR_FIELD(FadePanel))
        .means("Full-screen cover used by the restart fade")
        .field(LR_FIELD(AudioSlider))
        .means("Song progress shown on the die panel")
        .field(LR_FIELD(CheckpointPanel))
        .means("Panel that offers the restart from a crown")
        .field(LR_FIELD(hasTriedToFocus))
        .means("The application has had focus since the last focus-loss pause")
        .field(LR_FIELD(Autoplay))
        .means("The level's autoplay; a run begun while it is on is autoplay's and stores no best")
        .op("ChangeTime", &GameEditor::ChangeTime)
        .op("GotCheckpoint", &GameEditor::GotCheckpoint)
        .op("ArrivedAgain", &GameEditor::ArrivedAgain)
        .op("TryCheckpoint", &GameEditor::TryCheckpoint)
        .op("CancelCheckpoint", &GameEditor::CancelCheckpoint)
        .op("UnPauseGame", &GameEditor::UnPauseGame)
        .op("RestartGame", &GameEditor::RestartGame);
}

namespace {

// Null for an unset panel as well as for one without a canvas group, so callers test once and skip
// the fading.
CanvasGroup* groupOf(const Ref<GameObject>& panel) {
    return panel ? panel->getComponent<CanvasGroup>() : nullptr;
}

} // namespace

void GameEditor::Start() {
    // A level with no stored results reads as 0 in all three, so any progress counts as better.
    lastPercentage = PlayerPrefs::GetFloat(levelKey(keys::Percentage, LevelID), 0);
    lastGems = PlayerPrefs::GetInt(levelKey(keys::Gems, LevelID), 0);
    lastCrowns = PlayerPrefs::GetInt(levelKey(keys::Crowns, LevelID), 0);
    setActive(DiePanel, false);
    setActive(FadePanel, false);
    // Must come before the pitch is read below. Without a line or an audio source it stays null
    // and the song steps are skipped.
    GameAudio = song();
    // handleDeath raises the alpha from here, so the panel has to begin fully transparent.
    if (CanvasGroup* die = groupOf(DiePanel)) die->alpha = 0;
    if (GameAudio) pitchStarter = GameAudio->pitch();
    // Process-wide: a paused scene that was reloaded may have left it at 0.
    Time::setTimeScale(1);
    OnlyEditor.clear();
    for (Trig* zone : scene().findObjectsOfType<Trig>()) {
        OnlyEditor.emplace_back(zone);
        // Hides the zone in play by its renderer alone; the zone itself stays active.
        if (MeshRenderer* mesh = zone->gameObject().getComponent<MeshRenderer>()) mesh->enabled = false;
    }
}

AudioSource* GameEditor::song() const {
    return LineScript ? LineScript->gameObject().getComponent<AudioSource>() : nullptr;
}

void GameEditor::Update() {
    MainLine* line = LineScript.get();
    if (!line) return;
    runRestartFade();
    showCrowns();
    // Keyed to the line having started, so the prompt that a crown restart brings back stays up
    // until the next press.
    if (StarterPanel && line->started) StarterPanel->SetActive(false);
    if (Input::UseKeyDown(Key::Escape)) {
        // Escape pauses a live run, and a second Escape reloads the level. After a death or a
        // finish the first press already reloads.
        if (Paused || !line->isAlive || line->Finished) {
            RestartGame();
        } else {
            pauseRun();
        }
    }
    trackPercentage(*line);
    // Whether the run is autoplay's is settled once, when the line first starts. Switching
    // autoplay later changes nothing, and a restart from a crown keeps the first answer.
    if (!runBegun_ && line->started) {
        runBegun_ = true;
        autoplayed_ = Autoplay && Autoplay->activeInHierarchy();
    }
    if (line->Finished && !autoplayed_) {
        PlayerPrefs::SetFloat(levelKey(keys::Percentage, LevelID), 100);
        // Compared with the count read at start, so a stored 3 survives a finish with 2.
        if (lastCrowns < CheckpointPoint)
            PlayerPrefs::SetInt(levelKey(keys::Crowns, LevelID), CheckpointPoint);
    }
    // The same press also turns the line, which is what the loopCount offset in pauseRun makes up
    // for.
    if (Input::GetKeyDown(line->TurnKey) && Paused) UnPauseGame();
    // handleDeath uses DiePanel without testing it, so the test belongs here. It is called in each
    // frame while the line is dead.
    if (!line->isAlive && DiePanel) handleDeath(*line);
}

// Raises the cover to full, then lowers it to clear, and runs the crown restart while it is
// lowering. TryCheckpoint starts it; without a canvas group on FadePanel neither half advances.
void GameEditor::runRestartFade() {
    if (!Reset || !onPanelFadingProgress || fadedThingFinished) return;
    setActive(FadePanel, true);
    CanvasGroup* cover = groupOf(FadePanel);
    // Two units of alpha per second, so covering and clearing take about half a second each.
    const float step = 2 * Time::deltaTime();
    bool cleared = false;
    if (cover && !fadeInFinished && !fadeOutFinished) {
        // The clamp makes the cover land on exactly 1, which the equality test below relies on.
        // From 0.98 with a step of 0.04 it becomes 1, and the clearing block then takes it to 0.96
        // in the same frame.
        cover->alpha = clamp01(cover->alpha + step);
        if (cover->alpha == 1) fadeInFinished = true;
    }
    // The frame that reaches full cover already starts clearing it.
    if (cover && fadeInFinished && !fadeOutFinished) {
        cover->alpha = clamp01(cover->alpha - step);
        if (cover->alpha == 0) {
            fadedThingFinished = true;
            fadeOutFinished = true;
            onPanelFadingProgress = false;
            cleared = true;
        }
    }
    // Holds from the frame of full cover until the one before the cover is gone, so RestartHere is
    // repeated and keeps the line waiting at the crown. The frame that finishes clearing is left
    // out.
    if (!cleared && onPanelFadingProgress && Reset && fadeInFinished) {
        setActive(StarterPanel, true);
        setActive(CheckpointPanel, false);
        if (LastChekpointHitted) LastChekpointHitted->RestartHere();
    }
    // Returns the flags to their idle state for the next TryCheckpoint. Dropping Reset tells the
    // scenery that the restart is over, which rearms its one reset per restart.
    if (Reset && fadedThingFinished) {
        fadedThingFinished = false;
        fadeInFinished = false;
        fadeOutFinished = false;
        Reset = false;
    }
}

void GameEditor::showCrowns() {
    // A count the three indicators cannot show leaves their colours as they were.
    if (CheckpointPoint < 0 || CheckpointPoint > 3) return;
    const Ref<RawImage>* images[3] = {&CheckpointImage1, &CheckpointImage2, &CheckpointImage3};
    // A count of 2 turns the first two green and the third grey.
    for (int i = 0; i < 3; ++i)
        if (RawImage* image = images[i]->get())
            image->color = i < CheckpointPoint ? Color::green() : Color::grey();
}

void GameEditor::trackPercentage(const MainLine& line) {
    // The run's share of the level, from the song's clock; a finished run counts in full. It is
    // read only while the song plays: a song that ran out rewinds to 0, and the run keeps its share.
    if (line.Finished) {
        Percentage = 100;
    } else if (line.started && line.isAlive && GameAudio && GameAudio->isPlaying() &&
               line.theEndOfLevelDuration > 0) {
        // At 30 s of a 120 s level this gives 25. The test for a positive duration above keeps the
        // division valid, and a dead line keeps its last share for handleDeath to store.
        Percentage = clampf(100 * GameAudio->time() / line.theEndOfLevelDuration, 0, 100);
    }
}

// The first frame of a death does the one-time work: best result, crown sound and song time. Later
// frames fade the panel in, provided no crown was reached or the line has finished.
void GameEditor::handleDeath(MainLine& line) {
    DiePanel->SetActive(true);
    // Offered only if there is a crown to go back to, the level is not finished and the player has
    // not declined before.
    if (CheckpointGot >= 1 && !line.Finished && !StopSpawningCheckpoint) setActive(CheckpointPanel, true);
    CanvasGroup* panel = groupOf(DiePanel);
    if (!DiedHasCalled) {
        if (Percentage > lastPercentage && !autoplayed_) {
            PlayerPrefs::SetFloat(levelKey(keys::Percentage, LevelID), Percentage);
            // Keeps a later, shorter run of this scene from writing over the better result.
            lastPercentage = Percentage;
        }
        prepareCrownSound();
        // Kept as the slider's target, so the slider shows where the song stood at death whatever
        // the song does afterwards.
        audioTimeGet = GameAudio ? GameAudio->time() : 0;
        DiedHasCalled = true;
    } else if (CheckpointGot == 0 || line.Finished) {
        playCrownSound();
        // The slider eases towards the share of the level reached: a death at 30 s of 120 s heads
        // for 0.25.
        if (AudioSlider && line.theEndOfLevelDuration > 0)
            AudioSlider->setValue(
                lerp(AudioSlider->value(), audioTimeGet / line.theEndOfLevelDuration, Time::deltaTime()));
        if (panel) panel->alpha = clamp01(panel->alpha + Time::deltaTime());
    }
    // Also starts the sound when the panel became opaque by some way other than the fade above; a
    // sound already started is not repeated.
    if (panel && panel->alpha == 1) playCrownSound();
}

void GameEditor::prepareCrownSound() {
    AudioSource& added = static_cast<AudioSource&>(gameObject().addComponent(
        AudioSource::staticType(), [](Component& c) { static_cast<AudioSource&>(c).playOnAwake = false; }));
    if (!crownSound) crownSound = &added;
    // Chosen by the count that second passes lower: two crowns reached with one passed again plays
    // Got1Checkpoint. At 0 the clip is cleared, so one left from an earlier death is not heard.
    switch (CheckpointPoint) {
    case 0:
        crownSound->setClip(nullptr);
        break;
    case 1:
        crownSound->setClip(Got1Checkpoint);
        break;
    case 2:
        crownSound->setClip(Got2Checkpoint);
        break;
    case 3:
        crownSound->setClip(Got3Checkpoint);
        break;
    default:
        break;
    }
}

void GameEditor::playCrownSound() {
    // Allows one start per death; TryCheckpoint lowers the flag again for the next one.
    if (PanelHasSpawned) return;
    if (crownSound) crownSound->Play();
    PanelHasSpawned = true;
}

void GameEditor::pauseRun() {
    Paused = true;
    // Outlives this scene, so both UnPauseGame and Start put it back to 1.
    Time::setTimeScale(0);
    if (GameAudio) GameAudio->Pause();
    setActive(PausePanel, true);
    // The pause panel stands in for the start prompt while it is up; resuming brings it back.
    setActive(StarterPanel, false);
    // Offsets the turn that the resuming press performs, so it re-applies the current heading.
    // A waiting line has no heading to keep: its resuming press is its start, which turns as usual.
    if (LineScript && LineScript->started) LineScript->loopCount -= 1;
}

void GameEditor::pauseOnLeaving() {
    MainLine* line = LineScript.get();
    // One departure can report both a lost focus and an application pause. The first report lowers
    // hasTriedToFocus and the second stops here, until a return raises it again. A dead, finished
    // or waiting line needs no pause.
    if (!hasTriedToFocus || !line || !line->isAlive || line->Finished || !line->started) return;
    // Already paused (by Escape or a control): a second pause would take one more turn off the line.
    if (!Paused) pauseRun();
    hasTriedToFocus = false;
}

void GameEditor::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        hasTriedToFocus = true;
    else
        pauseOnLeaving();
}

void GameEditor::OnApplicationPause(bool hasPaused) {
    if (hasPaused)
        pauseOnLeaving();
    else
        hasTriedToFocus = true;
}

void GameEditor::ChangeTime(float ChangeTimeTo) {
    Time::setTimeScale(ChangeTimeTo);
    // Scaled from the starting pitch, not the current one, so calls do not add up: 0.5 twice from
    // a pitch of 1 gives 0.5, not 0.25.
    if (AudioSource* audio = song()) audio->setPitch(pitchStarter * ChangeTimeTo);
}

// Raises the counts as a first arrival at a crown does, but leaves the restart point unchanged.
void GameEditor::GotCheckpoint() {
    CheckpointGot += 1;
    CheckpointPoint += 1;
}

void GameEditor::ArrivedAgain() { CheckpointPoint -= 1; }

// Only prepares the restart; Update moves the line once the cover is full. Lowering the two death
// flags lets the next death do its one-time work and play its sound again.
void GameEditor::TryCheckpoint() {
    setActive(FadePanel, true);
    // A cover left opaque would skip the fade-in, so it starts from clear.
    if (CanvasGroup* cover = groupOf(FadePanel)) cover->alpha = 0;
    Reset = true;
    DiedHasCalled = false;
    PanelHasSpawned = false;
    onPanelFadingProgress = true;
}

// Nothing here lowers the flag again, so later deaths in this scene do not open the offer either.
void GameEditor::CancelCheckpoint() { StopSpawningCheckpoint = true; }

void GameEditor::UnPauseGame() {
    // The song of a waiting line stays where it is (0, or a crown's time) until the line starts.
    if (GameAudio && LineScript && LineScript->started) GameAudio->UnPause();
    Paused = false;
    Time::setTimeScale(1);
    setActive(PausePanel, false);
    // During a restart the fade shows the start prompt itself at full cover, so it is not brought
    // up early here.
    if (LineScript && !LineScript->started && !Reset) setActive(StarterPanel, true);
}

// Loads the level anew, so crowns and progress of this run start over, unlike the restart through
// TryCheckpoint, which keeps them.
void GameEditor::RestartGame() { SceneManager::LoadScene(scene().buildIndex()); }

} // namespace lr::game
