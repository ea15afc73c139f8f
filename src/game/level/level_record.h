#pragma once
// Every level's record in the store: the best percentage, the most crowns and the number of runs
// the player started, under the level's number. A run that autoplay plays is not the player's:
// it counts no attempt and betters no record, and its panels say so.
//
// `LevelRecord` keeps the record of one level scene. In an editor-built level it follows the
// session, which stores the best itself; in any other level it watches the song (a run begins
// when the song starts and is as far as the song has got), the death panel and the finish panel,
// and stores the best when the run ends or the scene is left. Its labels show this run against
// the best.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class AudioSource;
class Text;
} // namespace lr

namespace lr::game {

class GameEditor;

struct StoredRecord {
    float best = 0;
    int crowns = 0;
    int attempts = 0;
};

StoredRecord readRecord(int levelId);
// Stores the run's percentage and crowns where they better the record.
void storeBetter(int levelId, float percentage, int crowns);
void countAttempt(int levelId);
// "This run 45%  ·  Best 61%", the line the level's panels show.
std::string runAgainstBest(float run, float best);

class LevelRecord : public Behaviour {
    LR_COMPONENT(LevelRecord, Behaviour)

  public:
    int LevelID = 0;
    Ref<GameEditor> session;       // an editor-built level's session; else the fields below
    Ref<AudioSource> song;         // the level's song: its time is the run's progress
    Ref<GameObject> DiePanel;      // on when the run has ended in a crash
    Ref<GameObject> FinishPanel;   // on when the run has reached the finish
    Ref<GameObject> Autoplay;      // the level's autoplay, when it has one: on means autoplay plays
    std::string crownTag;          // crowns of the level, collected when shrunk to nothing
    std::vector<Ref<Text>> labels; // show this run against the best
    float run = 0;                 // this run's percentage
    bool started = false;
    bool autoplayed = false;

    void Start() override;
    void Update() override;
    void onDestroy() override;

  private:
    bool runStarted() const;
    bool runOver() const;
    void follow();
    int crownsTaken() const;
    void storeRun();

    StoredRecord stored_;
    bool kept_ = false;
};

} // namespace lr::game
