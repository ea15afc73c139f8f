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
    t.field("pitchStarter", &GameEditor::pitchStarter)
        .field("audioTimeGet", &GameEditor::audioTimeGet)
        .field("LineScript", &GameEditor::LineScript)
        .field("GameAudio", &GameEditor::GameAudio)
        .field("Got1Checkpoint", &GameEditor::Got1Checkpoint)
        .field("Got2Checkpoint", &GameEditor::Got2Checkpoint)
        .field("Got3Checkpoint", &GameEditor::Got3Checkpoint)
        .field("DiedHasCalled", &GameEditor::DiedHasCalled)
        .field("PanelHasSpawned", &GameEditor::PanelHasSpawned)
        .field("onPanelFadingProgress", &GameEditor::onPanelFadingProgress)
        .field("fadeInFinished", &GameEditor::fadeInFinished)
        .field("fadeOutFinished", &GameEditor::fadeOutFinished)
        .field("fadedThingFinished", &GameEditor::fadedThingFinished)
        .field("Paused", &GameEditor::Paused)
        .field("Reset", &GameEditor::Reset)
        .field("OnlyEditor", &GameEditor::OnlyEditor)
        .field("lastPercentage", &GameEditor::lastPercentage)
        .field("lastGems", &GameEditor::lastGems)
        .field("lastCrowns", &GameEditor::lastCrowns)
        .field("Percentage", &GameEditor::Percentage)
        .field("Gems", &GameEditor::Gems)
        .field("LevelID", &GameEditor::LevelID)
        .field("CheckpointGot", &GameEditor::CheckpointGot)
        .field("CheckpointPoint", &GameEditor::CheckpointPoint)
        .field("LastChekpointHitted", &GameEditor::LastChekpointHitted)
        .field("CheckpointImage1", &GameEditor::CheckpointImage1)
        .field("CheckpointImage2", &GameEditor::CheckpointImage2)
        .field("CheckpointImage3", &GameEditor::CheckpointImage3)
        .field("StopSpawningCheckpoint", &GameEditor::StopSpawningCheckpoint)
        .field("DiePanel", &GameEditor::DiePanel)
        .field("PausePanel", &GameEditor::PausePanel)
        .field("StarterPanel", &GameEditor::StarterPanel)
        .field("FadePanel", &GameEditor::FadePanel)
        .field("AudioSlider", &GameEditor::AudioSlider)
        .field("CheckpointPanel", &GameEditor::CheckpointPanel)
        .field("hasTriedToFocus", &GameEditor::hasTriedToFocus)
        .op("ChangeTime", &GameEditor::ChangeTime)
        .op("GotCheckpoint", &GameEditor::GotCheckpoint)
        .op("ArrivedAgain", &GameEditor::ArrivedAgain)
        .op("TryCheckpoint", &GameEditor::TryCheckpoint)
        .op("CancelCheckpoint", &GameEditor::CancelCheckpoint)
        .op("UnPauseGame", &GameEditor::UnPauseGame)
        .op("RestartGame", &GameEditor::RestartGame);
}

namespace {

CanvasGroup* groupOf(const Ref<GameObject>& panel) { return panel ? panel->getComponent<CanvasGroup>() : nullptr; }

}  // namespace

void GameEditor::Start() {
    lastPercentage = PlayerPrefs::GetFloat(levelKey(keys::Percentage, LevelID), 0);
    lastGems = PlayerPrefs::GetInt(levelKey(keys::Gems, LevelID), 0);
    lastCrowns = PlayerPrefs::GetInt(levelKey(keys::Crowns, LevelID), 0);
    setActive(DiePanel, false);
    setActive(FadePanel, false);
    GameAudio = song();
    if (CanvasGroup* die = groupOf(DiePanel)) die->alpha = 0;
    if (GameAudio) pitchStarter = GameAudio->pitch();
    // Process-wide: a paused scene that was reloaded may have left it at 0.
    Time::setTimeScale(1);
    OnlyEditor.clear();
    for (Trig* zone : scene().findObjectsOfType<Trig>()) {
        OnlyEditor.emplace_back(zone);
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
    if (StarterPanel && line->started) StarterPanel->SetActive(false);
    if (Input::GetKeyDown(Key::Escape)) {
        if (Paused || !line->isAlive || line->Finished) {
            RestartGame();
        } else {
            pauseRun();
        }
    }
    trackPercentage(*line);
    if (line->Finished) {
        PlayerPrefs::SetFloat(levelKey(keys::Percentage, LevelID), 100);
        if (lastCrowns < CheckpointPoint) PlayerPrefs::SetInt(levelKey(keys::Crowns, LevelID), CheckpointPoint);
    }
    if (Input::GetKeyDown(line->TurnKey) && Paused) UnPauseGame();
    if (!line->isAlive && DiePanel) handleDeath(*line);
}

void GameEditor::runRestartFade() {
    if (!Reset || !onPanelFadingProgress || fadedThingFinished) return;
    setActive(FadePanel, true);
    CanvasGroup* cover = groupOf(FadePanel);
    const float step = 2 * Time::deltaTime();
    bool cleared = false;
    if (cover && !fadeInFinished && !fadeOutFinished) {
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
    if (!cleared && onPanelFadingProgress && Reset && fadeInFinished) {
        setActive(StarterPanel, true);
        setActive(CheckpointPanel, false);
        if (LastChekpointHitted) LastChekpointHitted->RestartHere();
    }
    if (Reset && fadedThingFinished) {
        fadedThingFinished = false;
        fadeInFinished = false;
        fadeOutFinished = false;
        Reset = false;
    }
}

void GameEditor::showCrowns() {
    if (CheckpointPoint < 0 || CheckpointPoint > 3) return;
    const Ref<RawImage>* images[3] = {&CheckpointImage1, &CheckpointImage2, &CheckpointImage3};
    for (int i = 0; i < 3; ++i)
        if (RawImage* image = images[i]->get()) image->color = i < CheckpointPoint ? Color::green() : Color::grey();
}

void GameEditor::trackPercentage(const MainLine& line) {
    // The run's share of the level, from the song's clock; a finished run counts in full. It is
    // read only while the song plays: a song that ran out rewinds to 0, and the run keeps its share.
    if (line.Finished) {
        Percentage = 100;
    } else if (line.started && line.isAlive && GameAudio && GameAudio->isPlaying() &&
               line.theEndOfLevelDuration > 0) {
        Percentage = clampf(100 * GameAudio->time() / line.theEndOfLevelDuration, 0, 100);
    }
}

void GameEditor::handleDeath(MainLine& line) {
    DiePanel->SetActive(true);
    if (CheckpointGot >= 1 && !line.Finished && !StopSpawningCheckpoint) setActive(CheckpointPanel, true);
    CanvasGroup* panel = groupOf(DiePanel);
    if (!DiedHasCalled) {
        if (Percentage > lastPercentage) {
            PlayerPrefs::SetFloat(levelKey(keys::Percentage, LevelID), Percentage);
            // Keeps a later, shorter run of this scene from writing over the better result.
            lastPercentage = Percentage;
        }
        prepareCrownSound();
        audioTimeGet = GameAudio ? GameAudio->time() : 0;
        DiedHasCalled = true;
    } else if (CheckpointGot == 0 || line.Finished) {
        playCrownSound();
        if (AudioSlider && line.theEndOfLevelDuration > 0)
            AudioSlider->setValue(lerp(AudioSlider->value(), audioTimeGet / line.theEndOfLevelDuration, Time::deltaTime()));
        if (panel) panel->alpha = clamp01(panel->alpha + Time::deltaTime());
    }
    if (panel && panel->alpha == 1) playCrownSound();
}

void GameEditor::prepareCrownSound() {
    AudioSource& added = static_cast<AudioSource&>(gameObject().addComponent(
        AudioSource::staticType(), [](Component& c) { static_cast<AudioSource&>(c).playOnAwake = false; }));
    if (!crownSound) crownSound = &added;
    switch (CheckpointPoint) {
        case 0: crownSound->setClip(nullptr); break;
        case 1: crownSound->setClip(Got1Checkpoint); break;
        case 2: crownSound->setClip(Got2Checkpoint); break;
        case 3: crownSound->setClip(Got3Checkpoint); break;
        default: break;
    }
}

void GameEditor::playCrownSound() {
    if (PanelHasSpawned) return;
    if (crownSound) crownSound->Play();
    PanelHasSpawned = true;
}

void GameEditor::pauseRun() {
    Paused = true;
    Time::setTimeScale(0);
    if (GameAudio) GameAudio->Pause();
    setActive(PausePanel, true);
    // Offsets the turn that the resuming press performs, so it re-applies the current heading.
    // A waiting line has no heading to keep: its resuming press is its start, which turns as usual.
    if (LineScript && LineScript->started) LineScript->loopCount -= 1;
}

void GameEditor::pauseOnLeaving() {
    MainLine* line = LineScript.get();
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
    if (AudioSource* audio = song()) audio->setPitch(pitchStarter * ChangeTimeTo);
}

void GameEditor::GotCheckpoint() {
    CheckpointGot += 1;
    CheckpointPoint += 1;
}

void GameEditor::ArrivedAgain() { CheckpointPoint -= 1; }

void GameEditor::TryCheckpoint() {
    setActive(FadePanel, true);
    if (CanvasGroup* cover = groupOf(FadePanel)) cover->alpha = 0;
    Reset = true;
    DiedHasCalled = false;
    PanelHasSpawned = false;
    onPanelFadingProgress = true;
}

void GameEditor::CancelCheckpoint() { StopSpawningCheckpoint = true; }

void GameEditor::UnPauseGame() {
    // The song of a waiting line stays where it is (0, or a crown's time) until the line starts.
    if (GameAudio && LineScript && LineScript->started) GameAudio->UnPause();
    Paused = false;
    Time::setTimeScale(1);
    setActive(PausePanel, false);
}

void GameEditor::RestartGame() { SceneManager::LoadScene(scene().buildIndex()); }

}  // namespace lr::game
