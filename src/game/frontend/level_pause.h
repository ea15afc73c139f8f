#pragma once
// Pause for a level without a session of its own (the classic levels and the line controllers):
// Escape stops the clock and the song, holds the line still and shows the pause panel in place
// of the start prompt; Resume sets everything going again, and Escape on the pause panel starts
// the level over, as in the editor-built levels. While a death or finish panel is up, Escape is
// that panel's. A run under way (its song playing) pauses too when the window loses the focus or
// the game goes to the background.
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class AudioSource;
}

namespace lr::game {

class LevelPause : public Behaviour {
    LR_COMPONENT(LevelPause, Behaviour)

  public:
    Ref<GameObject> PausePanel;
    Ref<GameObject> StartPanel;        // the start prompt, hidden while paused; may be empty
    Ref<GameObject> Line;              // the object whose line controller is held while paused
    Ref<AudioSource> song;             // paused with the run
    std::vector<Ref<GameObject>> ends; // death and finish panels: while one is up there is no pause
    bool Paused = false;

    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool hasPaused) override;
    void Pause();
    void Resume();
    void Restart();

  private:
    bool runOver() const;
    void holdLine(bool hold);
    void pauseOnLeaving();

    bool songWasPlaying_ = false;
    bool promptWasUp_ = false;
};

} // namespace lr::game
