#pragma once
// The session of an editor-built level: it watches the line's flags every frame, pauses and
// resumes, shows the die panel, stores the level's results, colours the crown indicators and
// runs the restart from the last crown behind a full-screen fade.
#include <memory>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class AudioSource;
class AudioClip;
class RawImage;
class Slider;
} // namespace lr

namespace lr::game {

class MainLine;
class Checkpoint;
class Trig;

class GameEditor : public Behaviour {
    LR_COMPONENT(GameEditor, Behaviour)

  public:
    float pitchStarter = 0;
    float audioTimeGet = 0;
    Ref<MainLine> LineScript;
    Ref<AudioSource> GameAudio;
    std::shared_ptr<AudioClip> Got1Checkpoint;
    std::shared_ptr<AudioClip> Got2Checkpoint;
    std::shared_ptr<AudioClip> Got3Checkpoint;
    bool DiedHasCalled = false;
    bool PanelHasSpawned = false;
    bool onPanelFadingProgress = false;
    bool fadeInFinished = false;
    bool fadeOutFinished = false;
    bool fadedThingFinished = false;
    bool Paused = false;
    bool Reset = false;
    std::vector<Ref<Trig>> OnlyEditor;
    float lastPercentage = 0;
    int lastGems = 0;
    int lastCrowns = 0;
    float Percentage = 0;
    int Gems = 0;
    int LevelID = 0;
    int CheckpointGot = 0;
    int CheckpointPoint = 0;
    Ref<Checkpoint> LastChekpointHitted;
    Ref<RawImage> CheckpointImage1;
    Ref<RawImage> CheckpointImage2;
    Ref<RawImage> CheckpointImage3;
    bool StopSpawningCheckpoint = false;
    Ref<GameObject> DiePanel;
    Ref<GameObject> PausePanel;
    Ref<GameObject> StarterPanel;
    Ref<GameObject> FadePanel;
    Ref<Slider> AudioSlider;
    Ref<GameObject> CheckpointPanel;
    bool hasTriedToFocus = false;
    Ref<GameObject> Autoplay; // the level's autoplay: a run begun while it is on stores no best

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool hasPaused) override;

    void ChangeTime(float ChangeTimeTo);
    void GotCheckpoint();
    void ArrivedAgain();
    void TryCheckpoint();
    void CancelCheckpoint();
    void UnPauseGame();
    void RestartGame();

    // Autoplay plays this run (its markers were on when the line set off): not the player's record.
    bool autoplayed() const { return autoplayed_; }

  private:
    AudioSource* song() const;
    void runRestartFade();
    void showCrowns();
    void trackPercentage(const MainLine& line);
    void handleDeath(MainLine& line);
    void prepareCrownSound();
    void playCrownSound();
    void pauseRun();
    void pauseOnLeaving();

    Ref<AudioSource> crownSound; // the first sound player this session added to its object
    bool runBegun_ = false;
    bool autoplayed_ = false;
};

} // namespace lr::game
