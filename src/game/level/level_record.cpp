/*
 * Keeps a level's best percentage, crowns and attempts in the preference store and shows the
 * current run against them. The component reads the record once in Start; each Update then brings
 * the run's state up to date, stores it once the run is over, and rewrites the labels. Where a
 * session is set, progress and crowns come from it and storing the best is left to it; otherwise
 * the song's time and the two panels decide.
 */
#include "game/level/level_record.h"

#include <fmt/format.h>

#include "game/level/game_editor.h"
#include "game/level/main_line.h"
#include "game/level/ui_show.h"
#include "game/vocabulary/keys.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/math.h"
#include "platform/prefs/pref_store.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(LevelRecord)

StoredRecord readRecord(int levelId) {
    return {PlayerPrefs::GetFloat(levelKey(keys::Percentage, levelId), 0),
            PlayerPrefs::GetInt(levelKey(keys::Crowns, levelId), 0),
            PlayerPrefs::GetInt(levelKey(keys::Attempts, levelId), 0)};
}

void storeBetter(int levelId, float percentage, int crowns) {
    // Each value is judged on its own and a tie writes nothing: against a record of 61% and 1
    // crown, a run of 45% with 2 crowns changes the crowns only.
    const StoredRecord now = readRecord(levelId);
    if (percentage > now.best) PlayerPrefs::SetFloat(levelKey(keys::Percentage, levelId), percentage);
    if (crowns > now.crowns) PlayerPrefs::SetInt(levelKey(keys::Crowns, levelId), crowns);
}

void countAttempt(int levelId) {
    // A level with no stored count reads as 0, so its first attempt writes 1.
    PlayerPrefs::SetInt(levelKey(keys::Attempts, levelId), readRecord(levelId).attempts + 1);
}

std::string runAgainstBest(float run, float best) {
    return fmt::format("This run {}%  ·  Best {}%", wholePercentage(run), wholePercentage(best));
}

void LevelRecord::describe(TypeBuilder<LevelRecord>& t) {
    t.field(LR_FIELD(LevelID))
        .means("The level's number; the record is stored under it")
        .field(LR_FIELD(session))
        .means("An editor-built level's session, which stores the best itself; empty for other levels")
        .field(LR_FIELD(song))
        .means("The level's song (levels without a session): a run starts with it and is as far as it got")
        .field(LR_FIELD(DiePanel))
        .means("Levels without a session: on when the run has crashed")
        .field(LR_FIELD(FinishPanel))
        .means("Levels without a session: on when the run has reached the finish")
        .field(LR_FIELD(Autoplay))
        .means(
            "The level's autoplay, if it has one: a run begun while it is on is autoplay's, not the player's")
        .field(LR_FIELD(crownTag))
        .means("Tag of the level's crowns, which count when shrunk to nothing; empty when it has none")
        .field(LR_FIELD(labels))
        .means("Labels that show this run against the best")
        .field(LR_FIELD(run))
        .means("This run's percentage")
        .field(LR_FIELD(started))
        .means("The run has started")
        .field(LR_FIELD(autoplayed))
        .means("Autoplay plays this run: it is not stored");
}

void LevelRecord::Start() { stored_ = readRecord(LevelID); }

bool LevelRecord::runStarted() const {
    if (session) return session->LineScript && session->LineScript->started;
    return song && song->isPlaying();
}

bool LevelRecord::runOver() const {
    if (session) {
        const MainLine* line = session->LineScript.get();
        return line && (!line->isAlive || line->Finished);
    }
    return (DiePanel && DiePanel->activeInHierarchy()) || (FinishPanel && FinishPanel->activeInHierarchy());
}

int LevelRecord::crownsTaken() const {
    if (session) return session->CheckpointPoint;
    if (crownTag.empty()) return 0;
    int taken = 0;
    for (const GameObject* crown : scene().findWithTag(crownTag))
        if (crown->transform().localScale().z <= 0) ++taken;
    return taken;
}

// A crown restart starts the line again within the same attempt; a new attempt reloads the scene.
void LevelRecord::follow() {
    // The flag is not cleared in this class, so a song or line that starts again counts no second
    // attempt. Autoplay is looked at in this one moment: switching it later does not change whose
    // run it is.
    if (!started && runStarted()) {
        started = true;
        const GameObject* autoplay = session ? session->Autoplay.get() : Autoplay.get();
        autoplayed = autoplay && autoplay->activeInHierarchy();
        if (!autoplayed) countAttempt(LevelID);
    }
    if (!started) return;
    if (session) {
        run = session->Percentage;
        return;
    }
    // Tested first because the finish panel also makes runOver() true, which would leave the run
    // at the song's last reading instead of 100.
    if (FinishPanel && FinishPanel->activeInHierarchy()) {
        run = 100;
    } else if (!runOver() && song && song->isPlaying() && song->clip() && song->clip()->length() > 0) {
        // 54 s into a 120 s song gives 45%. The max keeps that figure when the song goes back to
        // an earlier time.
        run = std::max(run, clampf(100 * song->time() / song->clip()->length(), 0, 100));
    }
}

void LevelRecord::Update() {
    follow();
    // follow() has to come first, so that a finish is stored as 100 in the frame its panel
    // appears.
    if (started && runOver()) storeRun();
    const float best = autoplayed ? stored_.best : std::max(stored_.best, run);
    const std::string line = autoplayed
                                 ? fmt::format("Autoplay played this run: it is not your record  ·  Best {}%",
                                               wholePercentage(best))
                                 : runAgainstBest(run, best);
    for (const Ref<Text>& label : labels)
        if (label) label->text = line;
}

// The session stores an editor-built level's best; the other levels' bests are kept here.
void LevelRecord::storeRun() {
    // Update asks for this on each frame after the end and onDestroy asks once more; kept_ lets
    // only the first call store.
    if (kept_ || autoplayed || session) return;
    storeBetter(LevelID, run, crownsTaken());
    kept_ = true;
}

void LevelRecord::onDestroy() {
    // A run left before its end still goes to the record.
    if (started) storeRun();
}

} // namespace lr::game
