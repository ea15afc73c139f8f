/*
 * Pauses a level by setting the time scale to 0, and remembers what was going on so that resuming
 * restores just that. Update turns Escape into Pause or Restart depending on `Paused`, while the
 * focus and background callbacks reach Pause through pauseOnLeaving. Pause and Resume are a pair:
 * the first records whether the song was playing and the start prompt was up, the second acts on
 * those records.
 */
#include "game/frontend/level_pause.h"

#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/runtime/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(LevelPause)

void LevelPause::describe(TypeBuilder<LevelPause>& t) {
    t.field(LR_FIELD(PausePanel))
        .means("Panel shown while paused")
        .field(LR_FIELD(StartPanel))
        .means("Start prompt, hidden while paused and shown again on resuming; may be empty")
        .field(LR_FIELD(Line))
        .means("Object carrying the line controller, held still while paused")
        .field(LR_FIELD(song))
        .means("The level's song, paused with the run")
        .field(LR_FIELD(ends))
        .means("Death and finish panels: while one is up, Escape is that panel's")
        .field(LR_FIELD(Paused))
        .means("The run is paused")
        .op("Pause", &LevelPause::Pause)
        .op("Resume", &LevelPause::Resume)
        .op("Restart", &LevelPause::Restart);
}

bool LevelPause::runOver() const {
    for (const Ref<GameObject>& end : ends)
        if (end && end->activeInHierarchy()) return true;
    return false;
}

void LevelPause::Update() {
    if (Paused) {
        if (Input::UseKeyDown(Key::Escape)) Restart();
        return;
    }
    // runOver comes first so that the key is not even asked for, let alone used up, while an end
    // panel is showing.
    if (!runOver() && Input::UseKeyDown(Key::Escape)) Pause();
}

void LevelPause::pauseOnLeaving() {
    if (!runOver() && song && song->isPlaying()) Pause();
}

void LevelPause::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) pauseOnLeaving();
}

void LevelPause::OnApplicationPause(bool hasPaused) {
    if (hasPaused) pauseOnLeaving();
}

// Its controller gets no steps while paused, so a key or a click on the panel neither starts nor
// turns the line.
void LevelPause::holdLine(bool hold) {
    if (!Line) return;
    for (Component* c : Line->getComponents<Component>())
        if (Behaviour* b = c->asBehaviour()) b->setEnabled(!hold);
}

void LevelPause::Pause() {
    // Losing the focus and going to the background can both report one departure. Without this
    // guard the second call would find the song stopped and the prompt hidden, and overwrite both
    // saved flags with false.
    if (Paused) return;
    Paused = true;
    Time::setTimeScale(0);
    songWasPlaying_ = song && song->isPlaying();
    if (songWasPlaying_) song->Pause();
    holdLine(true);
    // Has to be read before the next line hides the prompt.
    promptWasUp_ = StartPanel && StartPanel->activeSelf();
    setActive(StartPanel, false);
    setActive(PausePanel, true);
}

void LevelPause::Resume() {
    if (!Paused) return;
    Paused = false;
    Time::setTimeScale(1);
    if (songWasPlaying_) song->UnPause();
    holdLine(false);
    setActive(PausePanel, false);
    if (promptWasUp_) setActive(StartPanel, true);
}

void LevelPause::Restart() {
    // The time scale is not part of the scene, so without this a restart from the pause would load
    // the level with its clock still at 0.
    Time::setTimeScale(1);
    SceneManager::LoadScene(scene().buildIndex());
}

} // namespace lr::game
